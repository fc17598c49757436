// Suites the tool handlers acquire for one message only: a wrapper is a local object of a
// handler, acquires its suite through the host's basic suite the first time one of its
// operations is used, and releases it when it goes out of scope. Nothing is cached between
// messages.
#pragma once

#include <cstdint>

#include "AICursorSnapSuite.h"
#include "AIDocumentViewSuite.h"
#include "AITypes.h"
#include "hostcall/HostResult.h"

class SuiteWrapper {
  public:
    virtual ~SuiteWrapper() = default;
    SuiteWrapper(const SuiteWrapper&) = delete;
    SuiteWrapper& operator=(const SuiteWrapper&) = delete;

  protected:
    SuiteWrapper(const char* name, int32_t version);

    // The suite, acquired on first use. Throws ai::Error with the host's code when the
    // acquisition fails.
    const void* Acquire();
    // Gives the suite back through the basic suite when, and only when, it was acquired; the
    // stored pointer is null afterwards. Release failures cannot be acted on and are dropped.
    void ReleaseAcquired() noexcept;

  private:
    const char* suiteName;  // not owned
    int32_t suiteVersion;
    const void** suitePlace;  // where the acquired pointer is kept: suitePointer below
    const void* suitePointer;
};

// "AI Document View Suite" 14.
class IAIDocumentView : public SuiteWrapper {
  public:
    IAIDocumentView();
    ~IAIDocumentView() override;

    // The front-most view of the current document (index 0), or null when the host has none.
    // Throws ai::Error when the suite cannot be acquired.
    AIDocumentViewHandle FirstView();
};

// "AI Cursor Snap Suite" 16.
class IAICursorSnapSuite : public SuiteWrapper {
  public:
    IAICursorSnapSuite();
    ~IAICursorSnapSuite() override;

    // The host's snapping of source (artwork coordinates, with the tool message's event
    // record) under the control string: the snapped point, or source with the host's code.
    // Throws ai::Error when the suite cannot be acquired.
    zorlat::HostResult<AIRealPoint> Snap(AIDocumentViewHandle view, AIRealPoint source,
                                         const AIEvent* event, const char* control);
    // The same with the host's snap flags.
    zorlat::HostResult<AIRealPoint> SnapWithFlags(AIDocumentViewHandle view, AIRealPoint source,
                                                  const AIEvent* event, const char* control,
                                                  int32_t flags);

  private:
    const AICursorSnapSuite* Suite();
};
