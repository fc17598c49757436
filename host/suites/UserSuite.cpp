// AI User Suite: alerts and questions the user answers, number and text conversions, the
// host's clock and cursor resources.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "AIUserSuite.h"
#include "HostHandles.h"
#include "Interaction.h"
#include "PluginResources.h"
#include "ReleaseMarks.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"
#include "core/NumberText.h"
#include "core/Utf.h"

namespace host {

namespace {

// Supplies the suite's name, so each function gives only its own; the pair forms the CallSite that
// is checked for an injected fault before the body runs.
#define USER_CALL(function, ...) SUITE_CALL(kAIUserSuite, function, __VA_ARGS__)

// The text is recorded before it is shown, and without a prompter it is only recorded and the call
// still succeeds.
AIErr AIAPI MessageAlert(AIUnicodeStringRef text) {
    USER_CALL("MessageAlert", [&](HostApp& app) -> AIErr {
        app.alerts().push_back(ResolveString(app, text).text);
        if (UserPrompter* prompter = app.prompter()) prompter->ShowAlert(app.alerts().back());
        return kNoErr;
    });
}

// Planned answers come first and are used up one per question; then the prompter is asked, and
// without one the answer is no. With yes and no planned, the third question is the first to reach
// the prompter.
AIErr AIAPI YesNoAlert(AIUnicodeStringRef text, AIBoolean* answer) {
    USER_CALL("YesNoAlert", [&](HostApp& app) -> AIErr {
        RequireArguments(answer);
        app.questions().push_back(ResolveString(app, text).text);
        bool yes = false;
        if (!app.plannedAnswers().empty()) {
            yes = app.plannedAnswers().front();
            app.plannedAnswers().pop_front();
        } else if (UserPrompter* prompter = app.prompter()) {
            yes = prompter->AskYesNo(app.questions().back());
        }
        *answer = yes;
        return kNoErr;
    });
}

AIErr AIAPI NumberToText(AIReal value, int32_t precision, AIUnicodeStringRef* text) {
    USER_CALL("NumberToText", [&](HostApp& app) -> AIErr {
        RequireArguments(text);
        NumberText number;
        if (!FormatNumber(value, precision, number)) Fail(kBadParameterErr);
        *text = NewHostStringFromAscii(app, number.view());
        return kNoErr;
    });
}

// The whole text must be one number, apart from spaces and tabs around it: " +2.5 " gives 2.5,
// while "2.5pt" and blank text are refused. The value is written only on success.
AIErr AIAPI TextToReal(AIUnicodeStringRef text, AIReal* value) {
    USER_CALL("TextToReal", [&](HostApp& app) -> AIErr {
        RequireArguments(value);
        const std::u16string& units = ResolveString(app, text).text;
        // A number is short ASCII text: read from a buffer on the stack, other text as UTF-8.
        char buffer[64];
        std::string longer;
        std::string_view bytes;
        // Exactly 64 units still fit, because the view carries its length and needs no terminator.
        // The ASCII test guarantees one byte per unit, so the narrowing loses nothing.
        if (units.size() <= sizeof(buffer) &&
            std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit < 0x80; })) {
            std::transform(units.begin(), units.end(), buffer,
                           [](char16_t unit) { return static_cast<char>(unit); });
            bytes = std::string_view(buffer, units.size());
        } else {
            longer = Utf16ToUtf8(units);
            bytes = longer;
        }
        size_t begin = bytes.find_first_not_of(" \t");
        size_t end = bytes.find_last_not_of(" \t");
        // Empty or blank text has no first character to find. The end is then equally invalid, so
        // this must return before either is used.
        if (begin == std::string::npos) return kBadParameterErr;
        const char* first = bytes.data() + begin;
        const char* last = bytes.data() + end + 1;
        if (*first == '+') ++first;  // from_chars takes no plus sign
        double parsed = 0;
        auto result = std::from_chars(first, last, parsed);
        // Catches three cases: no number or one out of range, characters left over after it, and
        // the words for infinity and NaN, which from_chars accepts.
        if (result.ec != std::errc() || result.ptr != last || !std::isfinite(parsed))
            return kBadParameterErr;
        *value = parsed;
        return kNoErr;
    });
}

// Calendar date of a day count since 1970-01-01 (proleptic Gregorian).
void CivilFromDays(int64_t days, int32_t& year, int32_t& month, int32_t& day) {
    // Moves day 0 to 0000-03-01. With years starting in March, the leap day comes last and shifts
    // no other month. Day 0 of the input becomes 719468, which gives era 4, year of era 369 and
    // day of year 306, thus 1970-01-01.
    days += 719468;
    // An era is 400 years, 146097 days. Subtracting 146096 first makes the division round down for
    // negative days, which keeps dayOfEra within 0 to 146096.
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 gives 145999 / 365 = 399, where it would otherwise give 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // The five months from March on have 153 days together, and the pattern repeats, so this maps
    // a day of the year to a month index with March as 0.
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int32_t>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int32_t>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    year = static_cast<int32_t>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

AIErr AIAPI GetDateAndTime(AIUserDateTime* now) {
    USER_CALL("GetDateAndTime", [&](HostApp& app) -> AIErr {
        RequireArguments(now);
        int64_t seconds = app.clock().Now();
        // Rounds down for times before 1970 too: second -1 gives day -1 and a rest of 86399, which
        // is 23:59:59 on 1969-12-31. Plain division would give day 0 and a negative time.
        int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
        int64_t rest = seconds - days * 86400;
        CivilFromDays(days, now->year, now->month, now->day);
        now->hour = static_cast<int32_t>(rest / 3600);
        now->minute = static_cast<int32_t>(rest / 60 % 60);
        now->second = static_cast<int32_t>(rest % 60);
        return kNoErr;
    });
}

AIErr AIAPI CreateCursorResources(SPPluginRef plugin, AICursorResourcesHandle* resources) {
    USER_CALL("CreateCursorResources", [&](HostApp& app) -> AIErr {
        RequireArguments(resources);
        // The record points to the plug-in's own record, through which SetCursor later reaches its
        // library and file.
        auto* record = new CursorResourcesRecord{&ResolvePlugin(app, plugin)};
        *resources = IssueHandle<AICursorResourcesHandle>(app, LedgerKind::kCursorResources, record,
                                                          "cursor resources");
        return kNoErr;
    });
}

// On Windows the cursor is the plug-in's image resource "PNGI" cursorID, which must be a
// well-formed 24 x 24 PNG with alpha: a missing one answers kNotFoundErr, a malformed one
// kBadParameterErr, and the cursor stays as it was. Elsewhere libraries carry no resources and
// the ID is only recorded, as the cursor shown.
AIErr AIAPI SetCursor(int32_t cursorID, AICursorResourcesHandle resources) {
    USER_CALL("SetCursor", [&](HostApp& app) -> AIErr {
        auto* record = Resolve<CursorResourcesRecord>(app, LedgerKind::kCursorResources, resources);
        if constexpr (os::kPluginsCarryResources) {
            // Must precede the cast to 16 bits, where 65536 would wrap to 0 and name another
            // image.
            if (cursorID < 0 || cursorID > 0xFFFF) return kBadParameterErr;
            const os::PluginImage image =
                os::LoadPluginImage(record->plugin->library, record->plugin->file,
                                    static_cast<uint16_t>(cursorID), os::kCursorImage);
            if (image.check.problem == os::ResourceProblem::kMissing) return kNotFoundErr;
            if (!image.ok()) return kBadParameterErr;
        }
        record->currentCursor = cursorID;
        app.interaction().cursorResource() = cursorID;
        return kNoErr;
    });
}

const ReleaseMark kDisposeCursorResourcesReleases{
    kAIUserSuite, "DisposeCursorResources", {LedgerKind::kCursorResources}};
AIErr AIAPI DisposeCursorResources(AICursorResourcesHandle resources) {
    USER_CALL("DisposeCursorResources", [&](HostApp& app) -> AIErr {
        auto* record = Resolve<CursorResourcesRecord>(app, LedgerKind::kCursorResources, resources);
        // Closed before the record is freed, so the handle is no longer open when its object goes.
        CloseHandle(app, LedgerKind::kCursorResources, resources);
        delete record;
        return kNoErr;
    });
}

const AIUserSuite kUserSuite = {
    MessageAlert,          YesNoAlert, NumberToText,          TextToReal, GetDateAndTime,
    CreateCursorResources, SetCursor,  DisposeCursorResources};

}  // namespace

void RegisterUserServices(SuiteRegistry& registry) {
    registry.Add(kAIUserSuite, kAIUserSuiteVersion, &kUserSuite);
}

}  // namespace host
