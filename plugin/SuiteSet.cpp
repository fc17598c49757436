#include "plugin/SuiteSet.h"

#include "hostcall/SuitePointers.h"

namespace zorlat {

uint16_t gSuiteReferenceCount = 0;

namespace {

// Walks base then own rows; stops at the first failure and gives its code.
template <typename Step>
AIErr WalkRequiredRows(Step step) {
    for (const SuiteEntry& entry : kBaseSuites) {
        if (AIErr error = step(entry)) return error;
    }
    for (const SuiteEntry* entry = kOwnSuites.data(); entry->name; ++entry) {
        if (AIErr error = step(*entry)) return error;
    }
    return kNoErr;
}

AIErr AcquireRow(const SuiteEntry& entry) {
    if (!entry.suite) return kNoErr;
    return BasicCalls::AcquireSuite(entry.name, entry.version, entry.suite).Code();
}

AIErr ReleaseRow(const SuiteEntry& entry) {
    if (!entry.suite || !*entry.suite) return kNoErr;
    const AIErr error = BasicCalls::ReleaseSuite(entry.name, entry.version).Code();
    *entry.suite = nullptr;
    return error;
}

}  // namespace
}  // namespace zorlat

using namespace zorlat;

SuiteSet::SuiteSet() {
    if (gSuiteReferenceCount != 0) {
        ++gSuiteReferenceCount;
        return;
    }
    if (!BasicCalls::Held()) {
        result_ = kCantHappenErr;
        return;
    }
    result_ = WalkRequiredRows(AcquireRow);
    if (result_ == kNoErr) ++gSuiteReferenceCount;
}

SuiteSet::~SuiteSet() {
    // The owner sets the count to 1 after creating a set, so a failed set also releases what it
    // acquired before the failure.
    if (gSuiteReferenceCount > 0 && --gSuiteReferenceCount != 0) return;
    if (!BasicCalls::Held()) return;
    WalkRequiredRows(ReleaseRow);
}

namespace zorlat {

AIErr AcquireLateSuites() {
    AIErr first = kNoErr;
    for (const SuiteEntry* entry = kLateSuites.data(); entry->name; ++entry) {
        // A row already held stays held once: a second acquisition would never be released.
        if (!entry->suite || *entry->suite) continue;
        const AIErr error =
            BasicCalls::AcquireSuite(entry->name, entry->version, entry->suite).Code();
        if (error != kNoErr) *entry->suite = nullptr;
        if (first == kNoErr) first = error;
    }
    return first;
}

AIErr ReleaseLateSuites() {
    AIErr first = kNoErr;
    for (const SuiteEntry* entry = kLateSuites.data(); entry->name; ++entry) {
        if (!entry->suite || !*entry->suite) continue;
        const AIErr error = BasicCalls::ReleaseSuite(entry->name, entry->version).Code();
        *entry->suite = nullptr;
        if (first == kNoErr) first = error;
    }
    return first;
}

}  // namespace zorlat
