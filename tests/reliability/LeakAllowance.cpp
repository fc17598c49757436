#include "LeakAllowance.h"

#include <limits>

#include "ReleaseMarks.h"

namespace zorlat_reliability {

namespace {

using host::LedgerKind;

// Whether a failed release leaves more than its own object.
enum class Leaves {
    ItsObject,
    TheObjectsAround,  // the nested ones around it too
};

// Which functions release what is the host's to say (ReleaseMarks.h); these are the releases
// whose failure leaves more than their own object.
struct WiderRelease {
    const char* call;  // "suite/function"
    Leaves leaves;
};

const WiderRelease kWiderReleases[] = {
    // Contexts nest (a dialog listener's context around the notification it posts): the host
    // pops only the innermost, so a failed pop leaves the contexts around it as well.
    {"AI Context Suite/PopAppContext", Leaves::TheObjectsAround},
};

Leaves LeavesOf(const std::string& call) {
    for (const WiderRelease& release : kWiderReleases)
        if (call == release.call) return release.leaves;
    return Leaves::ItsObject;
}

}  // namespace

LeakVerdict JudgeLeaks(const std::map<LedgerKind, int64_t>& outstanding,
                       const std::vector<std::string>& failedCalls, bool /*shutDownInside*/) {
    struct Allowance {
        int64_t count = 0;
        std::string name;
    };
    std::map<LedgerKind, Allowance> allowed;
    for (const std::string& call : failedCalls) {
        const Leaves leaves = LeavesOf(call);
        for (const LedgerKind kind : host::KindsReleasedBy(call)) {
            Allowance& allowance = allowed[kind];
            allowance.name = "failed release (" + call + ")";
            if (leaves == Leaves::TheObjectsAround)
                allowance.count = std::numeric_limits<int64_t>::max();
            else if (allowance.count != std::numeric_limits<int64_t>::max())
                ++allowance.count;
        }
    }
    LeakVerdict verdict;
    for (const auto& [kind, count] : outstanding) {
        if (count == 0) continue;
        std::string what = std::to_string(count) + " " + host::LedgerKindName(kind) +
                           (count == 1 ? "" : " (count)") + " outstanding after shut-down";
        auto found = allowed.find(kind);
        if (found != allowed.end() && count <= found->second.count)
            verdict.benign.push_back(found->second.name + ": " + what);
        else
            verdict.unexpected.push_back("leak: " + what);
    }
    return verdict;
}

}  // namespace zorlat_reliability
