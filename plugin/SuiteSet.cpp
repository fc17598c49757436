#include "plugin/SuiteSet.h"

#include "hostcall/SuitePointers.h"

namespace zorlat {

uint16_t gSuiteReferenceCount = 0;

namespace {

// Walks base then own rows; stops at the first failure and gives its code.
template <typename Step>
AIErr WalkRequiredRowsUntilFailure(Step step) {
    for (const SuiteEntry& entry : kBaseSuites) {
        if (AIErr error = step(entry)) return error;
    }
    for (const SuiteEntry* entry = kOwnSuites.data(); entry->name; ++entry) {
        if (AIErr error = step(*entry)) return error;
    }
    return kNoErr;
}

// Walks every base and own row whatever the others answer: one refused release costs that one
// suite, not the ones after it. Gives the first failure's code.
template <typename Step>
AIErr WalkEveryRequiredRow(Step step) {
    AIErr first = kNoErr;
    auto visit = [&](const SuiteEntry& entry) {
        const AIErr error = step(entry);
        if (first == kNoErr) first = error;
    };
    for (const SuiteEntry& entry : kBaseSuites) visit(entry);
    for (const SuiteEntry* entry = kOwnSuites.data(); entry->name; ++entry) visit(*entry);
    return first;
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
    result_ = WalkRequiredRowsUntilFailure(AcquireRow);
    if (result_ == kNoErr) ++gSuiteReferenceCount;
}

SuiteSet::~SuiteSet() {
    HostStatus(Release()).Ignore("a suite the host will not take back stays its own; the rest go");
}

AIErr SuiteSet::Release() {
    if (released_) return kNoErr;
    released_ = true;
    // The owner sets the count to 1 after creating a set, so a failed set also releases what it
    // acquired before the failure.
    if (gSuiteReferenceCount > 0 && --gSuiteReferenceCount != 0) return kNoErr;
    if (!BasicCalls::Held()) return kNoErr;
    return WalkEveryRequiredRow(ReleaseRow);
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
