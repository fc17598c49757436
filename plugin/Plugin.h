// The plug-in base class: every host message ends in one of its virtual operations, which
// keep the slot order below. A class that does not override an operation gets the base answer.
#pragma once

#include <cstdint>
#include <memory>

#include "AITypes.h"
#include "SPMessageData.h"
#include "hostcall/FailureAlert.h"
#include "plugin/SelfLock.h"

class SuiteSet;

class Plugin {
  public:
    explicit Plugin(SPPluginRef pluginRef);

    // 0
    virtual ~Plugin();
    // 1: what a non-zero message result goes through before it reaches the host
    virtual void ReportFailure(AIErr code, const char* caller, const char* selector, void* message);
    // 2: counted self-lock; always 0
    virtual AIErr SetLocked(bool lock);
    // 3
    virtual AIErr OnStartup(SPMessageData* message);
    // 4: the host's application-started notification
    virtual AIErr OnAppStarted();
    // 5
    virtual AIErr OnShutdown(SPMessageData* message);
    // 6, 7
    virtual AIErr OnUnload(SPMessageData* message);
    virtual AIErr OnReload(SPMessageData* message);
    // 8, 9
    virtual AIErr OnPropertyAcquire(SPMessageData* message);
    virtual AIErr OnPropertyRelease(SPMessageData* message);
    // 10: copies pluginName into buffer, truncated to fit and terminated; gives the full length
    virtual size_t CopyName(char* buffer, size_t capacity);
    // 11: whether caches were flushed
    virtual bool OnPurge();
    // 12
    virtual AIErr Dispatch(const char* caller, const char* selector, void* message);
    // 13
    virtual void SetInstance(Plugin* plugin);
    // 14, 15, 16
    virtual AIErr PrepareSuiteTables();
    virtual AIErr LoadSuiteTables();
    virtual AIErr ClearSuiteTables();
    // 17
    virtual AIErr BeforeDispatch();
    // 18, 19
    virtual AIErr OnNotify(AINotifierMessage* message);
    virtual AIErr OnAction(SPMessageData* message);
    // 20, 21
    virtual AIErr OnMenuGo(AIMenuMessage* message);
    virtual AIErr OnMenuUpdate(AIMenuMessage* message);
    // 22-23
    virtual AIErr OnFilterParameters(SPMessageData* message);
    virtual AIErr OnFilterGo(SPMessageData* message);
    // 24-25
    virtual AIErr OnGroupNotifyEdits(SPMessageData* message);
    virtual AIErr OnGroupUpdate(SPMessageData* message);
    // 26-30
    virtual AIErr OnFormatParameters(SPMessageData* message);
    virtual AIErr OnFormatGo(SPMessageData* message);
    virtual AIErr OnFormatCheck(SPMessageData* message);
    virtual AIErr OnFormatUpdate(SPMessageData* message);
    virtual AIErr OnFormatAction(SPMessageData* message);
    // 31-40
    virtual AIErr OnToolEditOptions(AIToolMessage* message);
    virtual AIErr OnToolTrackCursor(AIToolMessage* message);
    virtual AIErr OnToolMouseDown(AIToolMessage* message);
    virtual AIErr OnToolMouseDrag(AIToolMessage* message);
    virtual AIErr OnToolMouseUp(AIToolMessage* message);
    virtual AIErr OnToolSelect(AIToolMessage* message);
    virtual AIErr OnToolDeselect(AIToolMessage* message);
    virtual AIErr OnToolReselect(AIToolMessage* message);
    virtual AIErr OnToolDiameterDown(AIToolMessage* message);
    virtual AIErr OnToolDiameterUp(AIToolMessage* message);
    // 41-48
    virtual AIErr OnEffectEditParameters(SPMessageData* message);
    virtual AIErr OnEffectGoLive(SPMessageData* message);
    virtual AIErr OnEffectInterpolate(SPMessageData* message);
    virtual AIErr OnEffectInputType(SPMessageData* message);
    virtual AIErr OnEffectConvertColorSpace(SPMessageData* message);
    virtual AIErr OnEffectScaleParameters(SPMessageData* message);
    virtual AIErr OnEffectAdjustColors(SPMessageData* message);
    virtual AIErr OnEffectHandleMerge(SPMessageData* message);
    // 49
    virtual AIErr OnTimer(AITimerMessage* message);
    // 50-53
    virtual AIErr OnClipboardGo(SPMessageData* message);
    virtual AIErr OnClipboardCanCopy(SPMessageData* message);
    virtual AIErr OnClipboardClone(SPMessageData* message);
    virtual AIErr OnClipboardDispose(SPMessageData* message);
    // 54-56
    virtual AIErr OnWorkspaceWrite(SPMessageData* message);
    virtual AIErr OnWorkspaceRestore(SPMessageData* message);
    virtual AIErr OnWorkspaceDefault(SPMessageData* message);

    SPPluginRef PluginRef() const { return pluginRef; }
    bool HoldsSuites() const { return suites != nullptr; }

  protected:
    // Moving exists only so that an object made by earlier-loaded code can be rebuilt by the
    // code loaded now (RebuildInPlace); it hands on everything the object holds.
    Plugin(Plugin&& other) noexcept;
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // Destroys the SuiteSet, releasing every suite it holds whatever each release answers, and
    // clears the pointer; the first failed release's code, 0 if none.
    AIErr DestroySuites();
    // Creates the SuiteSet and forces the reference count to 1; answers its acquisition code,
    // with the set destroyed again on failure.
    AIErr CreateSuites();

    SPPluginRef pluginRef;
    char pluginName[256];
    std::unique_ptr<SuiteSet> suites;
    int32_t lockCount;
    // Held while lockCount is above 0; declared after the suites, so it goes before them.
    PluginAccess access;
    // The base start-up's own self-lock.
    SelfLockToken startupLock;
    AIErr lastError;
    int32_t errorTimeout;  // seconds
    int32_t suppressRepeats;
    int64_t lastErrorTime;  // seconds since the epoch
};
