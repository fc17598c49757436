// Which codes are reported, and the clock the repeat suppression reads.
#include "hostcall/FailureAlert.h"

#include <chrono>

#include "hostcall/SuitePointers.h"

namespace zorlat {

namespace {

// Codes that mean "cancelled", "already done" or "nothing to do" rather than a failure.
const AIErr kQuietCodes[] = {
    AI_FOURCC('F', 'M', 'T', '?'),
    AI_FOURCC('R', 'F', 'S', 'E'),
    AI_FOURCC('A', 'F', 'T', 'R'),
    AI_FOURCC('V', 'A', 'L', 'D'),
    AI_FOURCC('M', 'O', 'O', 'T'),
    AI_FOURCC('T', 'R', 'S', 'H'),
    AI_FOURCC('C', 'H', 'E', 'K'),
    AI_FOURCC('C', 'H', 'I', 'T'),
    AI_FOURCC('T', 'L', 'T', 'K'),
    AI_FOURCC('p', 'F', 'l', 's'),
    AI_FOURCC('S', '!', 'F', 'd'),
    AI_FOURCC('!', 'A', 'c', 'q'),
    AI_FOURCC('d', 's', 'R', 'P'),
    AI_FOURCC('s', 'k', 'p', 'E'),
    AI_FOURCC('D', 'O', 'N', 'E'),
    AI_FOURCC('S', 'T', 'O', 'P'),
    361,
    0,  // ends the list; never a member
};

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2 ? 1 : 0;
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

bool IsQuietCode(AIErr code) {
    for (const AIErr* quiet = kQuietCodes; *quiet != 0; ++quiet)
        if (*quiet == code) return true;
    return false;
}

namespace {
int64_t gAlertedFailures = 0;
}

void AlertFailure(AIErr code) {
    if (IsQuietCode(code)) return;
    // Deliberately silent: there are no texts for codes, and the host receives the code itself.
    // Only counted, for diagnostics.
    ++gAlertedFailures;
}

int64_t AlertedFailureCount() { return gAlertedFailures; }

int64_t CurrentTimeSeconds() {
    // The host's clock, so that the time a user sees and the time tests set are the same.
    if (const AIUserSuite* user = sAIUser()) {
        AIUserDateTime now{};
        if (user->GetDateAndTime(&now) == kNoErr)
            return DaysFromCivil(now.year, now.month, now.day) * 86400 + int64_t{now.hour} * 3600 +
                   int64_t{now.minute} * 60 + now.second;
    }
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace zorlat
