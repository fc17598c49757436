// AI Matching Art Suite and AI MdMemory Suite: art queries whose results are relocatable memory
// handles, and the handles themselves.
//
// A memory handle points at its master pointer, the first member of a MemoryBlock, so that
// *handle is the data as the interface promises. Query results are counted in the ledger as
// matching-art blocks, handles a plug-in makes itself as memory handles; disposing takes either.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "AIArtSuite.h"
#include "AIMatchingArtSuite.h"
#include "AIMdMemorySuite.h"
#include "DocumentHandles.h"
#include "ReleaseMarks.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

struct MemoryBlock {
    void* data = nullptr;  // the master pointer; must stay first
    size_t size = 0;
    std::vector<std::max_align_t> storage;  // max_align_t: any type can live in the data
    std::vector<AIArtHandle> arts;          // instead, for a query's result: written as found
};
static_assert(offsetof(MemoryBlock, data) == 0);

MemoryBlock* NewMemoryBlock(size_t size) {
    auto* block = new MemoryBlock;
    block->size = size;
    // At least one unit, so that an empty handle still has data of its own.
    block->storage.resize(size / sizeof(std::max_align_t) + 1);
    block->data = block->storage.data();
    return block;
}

MemoryBlock* ResolveMemory(HostApp& app, AIMdMemoryHandle handle, LedgerKind* kind = nullptr) {
    auto* block = reinterpret_cast<MemoryBlock*>(handle);
    for (LedgerKind k : {LedgerKind::kMatchingArtBlock, LedgerKind::kMemoryHandle}) {
        if (handle && app.ledger().IsOpen(k, block)) {
            if (kind) *kind = k;
            return block;
        }
    }
    Fail(kBadHandleErr);
}

// Gives the query's result as the interface hands it out; null and 0 for no match. The arts go
// straight into the block, which a query that matches every art sizes for the document first.
void HandOut(HostApp& app, std::span<const model::MatchSpec> specs, AIArtHandle*** matches,
             int32_t* count) {
    const model::Document& document = CurrentDocument(app);
    *matches = nullptr;
    *count = 0;
    auto block = std::make_unique<MemoryBlock>();
    if (std::any_of(specs.begin(), specs.end(), model::matching::MatchesEverything))
        block->arts.reserve(document.artCount());
    document.ForEachMatchingArt(specs,
                                [&](model::ArtId id) { block->arts.push_back(ArtHandle(id)); });
    if (block->arts.empty()) return;
    if (block->arts.size() > static_cast<size_t>(INT32_MAX)) Fail(kOutOfMemoryErr);
    block->data = block->arts.data();
    block->size = block->arts.size() * sizeof(AIArtHandle);
    app.ledger().Open(LedgerKind::kMatchingArtBlock, block.get(), "matching art");
    *count = static_cast<int32_t>(block->arts.size());
    *matches = reinterpret_cast<AIArtHandle**>(block.release());
}

model::MatchSpec SpecOf(const AIMatchingArtSpec& spec) {
    model::MatchSpec result;
    switch (spec.type) {
        case kAnyArt:
            break;
        case kGroupArt:
            result.kind = model::ArtKind::kGroup;
            break;
        case kPathArt:
            result.kind = model::ArtKind::kPath;
            break;
        case kTextFrameArt:
            result.kind = model::ArtKind::kText;
            break;
        default:
            Fail(kBadArtTypeErr);
    }
    result.mask = static_cast<uint32_t>(spec.whichAttr);
    result.value = static_cast<uint32_t>(spec.attr);
    return result;
}

AIErr AIAPI GetSelectedArt(AIArtHandle*** matches, int32_t* count) {
    SUITE_CALL(kAIMatchingArtSuite, "GetSelectedArt", [&](HostApp& app) -> AIErr {
        RequireArguments(matches, count);
        HandOut(app, std::span(&model::kSelectedArtSpec, 1), matches, count);
        return kNoErr;
    });
}

AIErr AIAPI GetMatchingArt(const AIMatchingArtSpec* specs, int16_t specCount,
                           AIArtHandle*** matches, int32_t* count) {
    SUITE_CALL(kAIMatchingArtSuite, "GetMatchingArt", [&](HostApp& app) -> AIErr {
        RequireArguments(specs, matches, count);
        if (specCount <= 0) return kBadParameterErr;
        std::vector<model::MatchSpec> terms;
        terms.reserve(static_cast<size_t>(specCount));
        for (int16_t i = 0; i < specCount; ++i) terms.push_back(SpecOf(specs[i]));
        HandOut(app, terms, matches, count);
        return kNoErr;
    });
}

const AIMatchingArtSuite kMatchingArtSuite = {GetSelectedArt, GetMatchingArt};

#define MEMORY_CALL(function, ...) SUITE_CALL(kAIMdMemorySuite, function, __VA_ARGS__)

AIErr AIAPI MdMemoryNewHandle(size_t size, AIMdMemoryHandle* handle) {
    MEMORY_CALL("MdMemoryNewHandle", [&](HostApp& app) -> AIErr {
        RequireArguments(handle);
        MemoryBlock* block = NewMemoryBlock(size);
        app.ledger().Open(LedgerKind::kMemoryHandle, block, "memory handle");
        *handle = reinterpret_cast<AIMdMemoryHandle>(block);
        return kNoErr;
    });
}

const ReleaseMark kMdMemoryDisposeHandleReleases{
    kAIMdMemorySuite,
    "MdMemoryDisposeHandle",
    {LedgerKind::kMatchingArtBlock, LedgerKind::kMemoryHandle}};
AIErr AIAPI MdMemoryDisposeHandle(AIMdMemoryHandle handle) {
    MEMORY_CALL("MdMemoryDisposeHandle", [&](HostApp& app) -> AIErr {
        LedgerKind kind{};
        MemoryBlock* block = ResolveMemory(app, handle, &kind);
        app.ledger().Close(kind, block);
        delete block;
        return kNoErr;
    });
}

AIErr AIAPI MdMemoryGetSize(AIMdMemoryHandle handle, size_t* size) {
    MEMORY_CALL("MdMemoryGetSize", [&](HostApp& app) -> AIErr {
        RequireArguments(size);
        *size = ResolveMemory(app, handle)->size;
        return kNoErr;
    });
}

AIErr AIAPI MdMemoryLock(AIMdMemoryHandle handle, void** data) {
    MEMORY_CALL("MdMemoryLock", [&](HostApp& app) -> AIErr {
        RequireArguments(data);
        *data = ResolveMemory(app, handle)->data;
        return kNoErr;
    });
}

const AIMdMemorySuite kMdMemorySuite = {MdMemoryNewHandle, MdMemoryDisposeHandle, MdMemoryGetSize,
                                        MdMemoryLock};

}  // namespace

void RegisterMatchingArtServices(SuiteRegistry& registry) {
    registry.Add(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &kMatchingArtSuite);
    registry.Add(kAIMdMemorySuite, kAIMdMemorySuiteVersion, &kMdMemorySuite);
}

}  // namespace host
