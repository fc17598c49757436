// SP Basic Suite and SP Blocks Suite.
#include <cstdlib>
#include <cstring>

#include "ReleaseMarks.h"
#include "SPBlocksSuite.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

AIErr AIAPI AcquireSuite(const char* name, int32_t version, const void** suite) {
    SUITE_CALL(kSPBasicSuite, "AcquireSuite", [&](HostApp& app) -> AIErr {
        RequireArguments(name, suite);
        const void* table = nullptr;
        const void* identity = nullptr;
        if (AIErr error = app.suites().Find(name, version, &table, &identity)) return error;
        *suite = table;
        app.ledger().OpenNamed(LedgerKind::kSuite, identity, name);
        return kNoErr;
    });
}

const ReleaseMark kReleaseSuiteReleases{kSPBasicSuite, "ReleaseSuite", {LedgerKind::kSuite}};
AIErr AIAPI ReleaseSuite(const char* name, int32_t version) {
    SUITE_CALL(kSPBasicSuite, "ReleaseSuite", [&](HostApp& app) -> AIErr {
        RequireArguments(name);
        const void* table = nullptr;
        const void* identity = nullptr;
        // The lookup is repeated to get the identity under which AcquireSuite opened the entry; if
        // it fails, the ledger is left alone.
        if (AIErr error = app.suites().Find(name, version, &table, &identity)) return error;
        // Releasing more often than acquiring is the plug-in's fault, and is refused.
        if (!app.ledger().Close(LedgerKind::kSuite, identity)) return kBadParameterErr;
        return kNoErr;
    });
}

AIBoolean AIAPI IsEqual(const char* token1, const char* token2) {
    // Two nulls are equal and a null never equals a text. This also keeps null away from strcmp.
    if (!token1 || !token2) return token1 == token2;
    return std::strcmp(token1, token2) == 0;
}

AIErr AllocateHostBlock(HostApp& app, size_t size, void** block) {
    RequireArguments(block);
    // At least one byte, so that every block has an address of its own; zeroed, so that a
    // caller that reads before it writes sees the same bytes on every run.
    void* memory = std::calloc(size == 0 ? 1 : size, 1);
    if (!memory) return kOutOfMemoryErr;
    app.ledger().Open(LedgerKind::kBlock, memory, "block");
    *block = memory;
    return kNoErr;
}

AIErr FreeHostBlock(HostApp& app, void* block) {
    if (!block) return kNoErr;
    // The ledger is asked before free is called, so an address it does not hold as an open block
    // is refused and never reaches the allocator.
    if (!app.ledger().Close(LedgerKind::kBlock, block)) return kBadHandleErr;
    std::free(block);
    return kNoErr;
}

// A null block makes this a plain allocation, as with realloc. An unknown address is refused
// before anything is changed.
AIErr ReallocateHostBlock(HostApp& app, void* block, size_t newSize, void** newBlock) {
    RequireArguments(newBlock);
    if (!block) return AllocateHostBlock(app, newSize, newBlock);
    if (!app.ledger().IsOpen(LedgerKind::kBlock, block)) return kBadHandleErr;
    // The ledger lets go of the old address first: realloc may hand it to the new block.
    app.ledger().Close(LedgerKind::kBlock, block);
    // A size of 0 becomes 1, because realloc with 0 may free the block instead of resizing it.
    void* memory = std::realloc(block, newSize == 0 ? 1 : newSize);
    if (!memory) {
        // When realloc fails the old block is still allocated, so its entry is opened again; the
        // caller keeps the block and newBlock is not written.
        app.ledger().Open(LedgerKind::kBlock, block, "block");
        return kOutOfMemoryErr;
    }
    app.ledger().Open(LedgerKind::kBlock, memory, "block");
    *newBlock = memory;
    return kNoErr;
}

AIErr AIAPI BasicAllocateBlock(size_t size, void** block) {
    SUITE_CALL(kSPBasicSuite, "AllocateBlock",
               [&](HostApp& app) { return AllocateHostBlock(app, size, block); });
}
const ReleaseMark kBasicFreeBlockReleases{kSPBasicSuite, "FreeBlock", {LedgerKind::kBlock}};
AIErr AIAPI BasicFreeBlock(void* block) {
    SUITE_CALL(kSPBasicSuite, "FreeBlock", [&](HostApp& app) { return FreeHostBlock(app, block); });
}
AIErr AIAPI BasicReallocateBlock(void* block, size_t newSize, void** newBlock) {
    SUITE_CALL(kSPBasicSuite, "ReallocateBlock",
               [&](HostApp& app) { return ReallocateHostBlock(app, block, newSize, newBlock); });
}
AIErr AIAPI Undefined() { return kCantHappenErr; }

AIErr AIAPI BlocksAllocate(size_t size, void** block) {
    SUITE_CALL(kSPBlocksSuite, "AllocateBlock",
               [&](HostApp& app) { return AllocateHostBlock(app, size, block); });
}
const ReleaseMark kBlocksFreeReleases{kSPBlocksSuite, "FreeBlock", {LedgerKind::kBlock}};
AIErr AIAPI BlocksFree(void* block) {
    SUITE_CALL(kSPBlocksSuite, "FreeBlock",
               [&](HostApp& app) { return FreeHostBlock(app, block); });
}
AIErr AIAPI BlocksReallocate(void* block, size_t newSize, void** newBlock) {
    SUITE_CALL(kSPBlocksSuite, "ReallocateBlock",
               [&](HostApp& app) { return ReallocateHostBlock(app, block, newSize, newBlock); });
}

const SPBlocksSuite kBlocksSuite = {BlocksAllocate, BlocksFree, BlocksReallocate};

}  // namespace

// Returned by value, so the caller owns the table and must keep it alive while plug-ins use it.
// The order has to match the fields of SPBasicSuite.
SPBasicSuite MakeBasicSuite() {
    return SPBasicSuite{AcquireSuite,   ReleaseSuite,         IsEqual,  BasicAllocateBlock,
                        BasicFreeBlock, BasicReallocateBlock, Undefined};
}

void RegisterBasicServices(SuiteRegistry& registry) {
    // Only the Blocks suite is registered here; the Basic suite, through which others are
    // acquired, comes from MakeBasicSuite.
    registry.Add(kSPBlocksSuite, kSPBlocksSuiteVersion, &kBlocksSuite);
}

}  // namespace host
