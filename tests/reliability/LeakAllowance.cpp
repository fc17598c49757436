#include "LeakAllowance.h"

#include <limits>

namespace zorlat_reliability {

namespace {

using host::LedgerKind;

// Whether a failed release leaves more than its own object.
enum class Leaves {
    ItsObject,
    TheObjectsAround,  // the nested ones around it too
};

struct ReleaseCall {
    const char* call;  // "suite/function"
    LedgerKind kind;
    Leaves leaves;
    const char* name;  // the benign fault's name
};

const ReleaseCall kReleaseCalls[] = {
    {"SP Basic Suite/ReleaseSuite", LedgerKind::kSuite, Leaves::ItsObject, "failed suite release"},
    {"SP Access Suite/ReleasePlugin", LedgerKind::kAccessRef, Leaves::ItsObject,
     "failed release of the self-lock"},
    {"SP Basic Suite/FreeBlock", LedgerKind::kBlock, Leaves::ItsObject, "failed block release"},
    {"SP Blocks Suite/FreeBlock", LedgerKind::kBlock, Leaves::ItsObject, "failed block release"},
    {"AI Unicode String Suite/Dispose", LedgerKind::kUnicodeString, Leaves::ItsObject,
     "failed string dispose"},
    {"AI File Path Suite/Delete", LedgerKind::kFilePath, Leaves::ItsObject,
     "failed file path delete"},
    {"AI Dictionary Suite/Release", LedgerKind::kDictionaryRef, Leaves::ItsObject,
     "failed dictionary release"},
    {"AI MdMemory Suite/MdMemoryDisposeHandle", LedgerKind::kMatchingArtBlock, Leaves::ItsObject,
     "failed matching-art block dispose"},
    {"AI MdMemory Suite/MdMemoryDisposeHandle", LedgerKind::kMemoryHandle, Leaves::ItsObject,
     "failed memory handle dispose"},
    // Contexts nest (a dialog listener's context around the notification it posts): the host
    // pops only the innermost, so a failed pop leaves the contexts around it as well.
    {"AI Context Suite/PopAppContext", LedgerKind::kAppContext, Leaves::TheObjectsAround,
     "failed application context pop"},
    {"AI Hit Test Suite/Release", LedgerKind::kHitRef, Leaves::ItsObject,
     "failed hit reference release"},
    {"ATE TextRange Suite/Release", LedgerKind::kTextRange, Leaves::ItsObject,
     "failed text range release"},
    {"ATE CharFeatures Suite/Release", LedgerKind::kCharFeatures, Leaves::ItsObject,
     "failed character features release"},
    {"ATE Font Suite/Release", LedgerKind::kAteFont, Leaves::ItsObject,
     "failed text-engine font release"},
    {"AI User Suite/DisposeCursorResources", LedgerKind::kCursorResources, Leaves::ItsObject,
     "failed cursor resources dispose"},
};

}  // namespace

LeakVerdict JudgeLeaks(const std::map<LedgerKind, int64_t>& outstanding,
                       const std::vector<std::string>& failedCalls, bool /*shutDownInside*/) {
    struct Allowance {
        int64_t count = 0;
        std::string name;
    };
    std::map<LedgerKind, Allowance> allowed;
    for (const std::string& call : failedCalls) {
        for (const ReleaseCall& release : kReleaseCalls) {
            if (call != release.call) continue;
            Allowance& allowance = allowed[release.kind];
            allowance.name = release.name;
            if (release.leaves == Leaves::TheObjectsAround)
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
