#include "hostcall/SuiteWrapper.h"

#include "hostcall/Errors.h"
#include "hostcall/SuitePointers.h"

using namespace zorlat;

// suitePlace starts out aimed at the wrapper's own suitePointer; acquiring and releasing go
// through it.
SuiteWrapper::SuiteWrapper(const char* name, int32_t version)
    : suiteName(name), suiteVersion(version), suitePlace(&suitePointer), suitePointer(nullptr) {}

const void* SuiteWrapper::Acquire() {
    if (!*suitePlace) {
        if (!sSPBasic) throw ai::Error(kCantHappenErr);
        // Fetched into a local, so a failed attempt leaves *suitePlace null and the next call
        // tries again.
        const void* suite = nullptr;
        ai::Check(sSPBasic->AcquireSuite(suiteName, suiteVersion, &suite));
        if (!suite) throw ai::Error(kSuiteNotFoundErr);
        *suitePlace = suite;
    }
    return *suitePlace;
}

void SuiteWrapper::ReleaseAcquired() noexcept {
    // Makes a second call harmless and skips suites that were never acquired.
    if (!*suitePlace) return;
    if (sSPBasic) sSPBasic->ReleaseSuite(suiteName, suiteVersion);
    *suitePlace = nullptr;
}

IAIDocumentView::IAIDocumentView()
    : SuiteWrapper(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion) {}

IAIDocumentView::~IAIDocumentView() { ReleaseAcquired(); }

AIDocumentViewHandle IAIDocumentView::FirstView() {
    const auto* suite = static_cast<const AIDocumentViewSuite*>(Acquire());
    AIDocumentViewHandle view = nullptr;
    // A host failure reads as "no view", but a suite that cannot be acquired still throws from
    // Acquire.
    if (suite->GetNthDocumentView(0, &view) != kNoErr) return nullptr;
    return view;
}

IAICursorSnapSuite::IAICursorSnapSuite()
    : SuiteWrapper(kAICursorSnapSuite, kAICursorSnapSuiteVersion) {}

IAICursorSnapSuite::~IAICursorSnapSuite() { ReleaseAcquired(); }

const AICursorSnapSuite* IAICursorSnapSuite::Suite() {
    return static_cast<const AICursorSnapSuite*>(Acquire());
}

zorlat::HostResult<AIRealPoint> IAICursorSnapSuite::Snap(AIDocumentViewHandle view,
                                                         AIRealPoint source, const AIEvent* event,
                                                         const char* control) {
    AIRealPoint snapped = source;
    const AIErr code = Suite()->Track(view, source, event, control, &snapped);
    return {code, code == kNoErr ? snapped : source};
}

zorlat::HostResult<AIRealPoint> IAICursorSnapSuite::SnapWithFlags(AIDocumentViewHandle view,
                                                                  AIRealPoint source,
                                                                  const AIEvent* event,
                                                                  const char* control,
                                                                  int32_t flags) {
    AIRealPoint snapped = source;
    const AIErr code = Suite()->TrackWithFlags(view, source, event, control, &snapped, flags);
    return {code, code == kNoErr ? snapped : source};
}
