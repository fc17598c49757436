#include "hostcall/HostRefs.h"

#include "hostcall/Errors.h"

namespace zorlat {

bool MatchingArtList::Query(std::span<const AIMatchingArtSpec> specs) {
    try {
        return CheckedQuery(specs);
    } catch (const ai::Error&) {
        // A missing suite also ends here, since CheckedQuery throws for it.
        return false;
    }
}

bool MatchingArtList::CheckedQuery(std::span<const AIMatchingArtSpec> specs) {
    Reset();
    const AIMatchingArtSuite* suite = sAIMatchingArt();
    AIArtHandle** block = nullptr;
    int32_t count = 0;
    AIErr error =
        suite->GetMatchingArt(specs.data(), static_cast<int16_t>(specs.size()), &block, &count);
    if (error != kNoErr) {
        // A host that failed after filling the block still gave it away.
        block_ = block;
        Reset();
        throw ai::Error(error);
    }
    block_ = block;
    count_ = block ? count : 0;
    return block_ != nullptr;
}

std::span<AIArtHandle const> MatchingArtList::Arts() const {
    if (!block_ || !*block_ || count_ <= 0) return {};
    // The span borrows host memory and copies nothing.
    return {*block_, static_cast<size_t>(count_)};
}

void MatchingArtList::Dispose() {
    if (!block_) return;
    // Detached before the host call, so when Check throws, the destructor does not dispose of the
    // block again.
    AIArtHandle** block = std::exchange(block_, nullptr);
    count_ = 0;
    ai::Check(sAIMdMemory()->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(block)));
}

void MatchingArtList::Reset() {
    if (!block_) return;
    AIArtHandle** block = std::exchange(block_, nullptr);
    count_ = 0;
    HostStatus(sAIMdMemory()->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(block)))
        .Ignore("a refused release leaves the block to the host");
}

}  // namespace zorlat
