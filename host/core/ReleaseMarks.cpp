#include "ReleaseMarks.h"

#include <string>

namespace host {

namespace {

struct Mark {
    std::string call;  // "suite/function"
    std::vector<LedgerKind> kinds;
};

// Made on first use: marks are made during static initialisation, in no set order.
std::vector<Mark>& Marks() {
    static std::vector<Mark> marks;
    return marks;
}

}  // namespace

ReleaseMark::ReleaseMark(const char* suite, const char* function,
                         std::initializer_list<LedgerKind> kinds) {
    Marks().push_back({std::string(suite) + "/" + function, kinds});
}

std::vector<LedgerKind> KindsReleasedBy(std::string_view call) {
    for (const Mark& mark : Marks())
        if (mark.call == call) return mark.kinds;
    return {};
}

}  // namespace host
