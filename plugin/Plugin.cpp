/*
 * Carries a plug-in through start-up, shut-down, unload and reload, and supplies the default
 * answers to host messages. Start-up and reload publish the instance, then see that the suite set
 * exists before the suite tables are loaded; unload clears the tables before the suites go. The
 * self-lock is counted, so nested requests share one host reference. Failure alerts pass through a
 * filter that holds back quiet codes and quick repeats.
 */
#include "plugin/Plugin.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "SPCallers.h"
#include "hostcall/ApplicationCalls.h"
#include "hostcall/InteractionCalls.h"
#include "plugin/SuiteSet.h"

using namespace zorlat;

namespace {
const char kAppStartedNotifierFormat[] = "%s App Started Notifier";
}

Plugin::Plugin(SPPluginRef ref)
    : pluginRef(ref),
      pluginName{},
      lockCount(0),
      lastError(kNoErr),
      errorTimeout(5),
      suppressRepeats(1),
      lastErrorTime(0) {
    std::snprintf(pluginName, sizeof(pluginName), "%s", "Plugin");
}

// A regular shut-down has released everything already; an object destroyed after a failed
// start-up still holds its suites and self-lock, which its members give back.
Plugin::~Plugin() = default;

Plugin::Plugin(Plugin&& other) noexcept = default;

// May be called with no suites held and then answers kNoErr, so a second call does no harm. The
// release code is read before the reset, which destroys the object that gives it.
AIErr Plugin::DestroySuites() {
    const AIErr released = suites ? suites->Release() : kNoErr;
    suites.reset();
    return released;
}

AIErr Plugin::CreateSuites() {
    // The non-throwing new turns a lack of memory into an error code for the host.
    suites.reset(new (std::nothrow) SuiteSet());
    if (!suites) return kOutOfMemoryErr;
    gSuiteReferenceCount = 1;
    // A set that failed to acquire is dropped at once, so a non-null suites pointer means a usable
    // set and OnReload tries again after a failure.
    if (AIErr error = suites->Result()) {
        zorlat::HostStatus(DestroySuites())
            .Ignore("the acquisition's failure is the one to report");
        return error;
    }
    return kNoErr;
}

// Only the change from 0 to 1 acquires and only the change from 1 to 0 releases: lock, lock,
// unlock, unlock counts 1, 2, 1, 0 with one Acquire and one Release.
AIErr Plugin::SetLocked(bool lock) {
    if (lock) {
        // The lock counts whether or not the host gave a reference; the result stays 0.
        if (++lockCount == 1)
            access.Acquire(pluginRef).Ignore(
                "without the lock the host may unload the plug-in between messages, which the "
                "unload and reload messages provide for");
    } else {
        if (--lockCount == 0) access.Release();
        // An unlock too many reaches -1 without a release; back at 0, the next lock acquires
        // again.
        if (lockCount < 0) lockCount = 0;
    }
    return kNoErr;
}

// The first failing step ends start-up with its code, and what was set up before it stays in place
// for the destructor to give back.
AIErr Plugin::OnStartup(SPMessageData*) {
    SetInstance(this);
    if (AIErr error = CreateSuites()) return error;
    if (AIErr error = PluginCalls::SetName(pluginRef, pluginName).Code()) return error;
    char notifierName[300];
    std::snprintf(notifierName, sizeof(notifierName), kAppStartedNotifierFormat, pluginName);
    if (AIErr error =
            NotifierCalls::Add(pluginRef, notifierName, kAIApplicationStartedNotifier).Code())
        return error;
    if (AIErr error = PrepareSuiteTables()) return error;
    LoadSuiteTables();
    // Taken last, so that no failed start-up above leaves this token holding a lock.
    startupLock = SelfLockToken(*this);
    return kNoErr;
}

AIErr Plugin::OnShutdown(SPMessageData*) {
    zorlat::HostStatus(DestroySuites()).Ignore("shut-down answers 0; the ledger shows what stayed");
    SetInstance(nullptr);
    return kNoErr;
}

// Unlike shut-down, unload hands the release code to the host. It leaves suites null, which is how
// OnReload knows that it must create them anew.
AIErr Plugin::OnUnload(SPMessageData*) {
    ClearSuiteTables();
    SetInstance(nullptr);
    return DestroySuites();
}

AIErr Plugin::OnReload(SPMessageData*) {
    SetInstance(this);
    if (!suites) {
        if (AIErr error = CreateSuites()) return error;
    } else {
        // The set is still held, so only the count is put back to the value CreateSuites gives it.
        gSuiteReferenceCount = 1;
    }
    LoadSuiteTables();
    return kNoErr;
}

// Returns the full length of the name even when the copy is cut, so a result of capacity or more
// tells the caller about truncation. With the name "Plugin" and capacity 4 the buffer gets "Plu"
// and the result is 6. A null buffer or zero capacity just asks for the length.
size_t Plugin::CopyName(char* buffer, size_t capacity) {
    size_t length = std::strlen(pluginName);
    if (buffer && capacity > 0) {
        size_t copied = length < capacity ? length : capacity - 1;
        std::memcpy(buffer, pluginName, copied);
        buffer[copied] = '\0';
    }
    return length;
}

void Plugin::ReportFailure(AIErr code, const char*, const char*, void*) {
    if (IsQuietCode(code)) return;
    int64_t now = CurrentTimeSeconds();
    // The window runs from the last alert shown, as a dropped repeat does not move lastErrorTime.
    // With the timeout of 5, a code shown at second 100 is dropped at 104 and shown again at 105.
    // A different code is shown at once and becomes the one compared against.
    if (code == lastError && suppressRepeats && now < lastErrorTime + errorTimeout) return;
    lastError = code;
    lastErrorTime = now;
    AlertFailure(code);
}

// --- base answers ---
AIErr Plugin::OnAppStarted() { return kNoErr; }
// Here and below, kUnhandledMsgErr tells the caller that nobody took the message, while kNoErr
// accepts it without doing anything.
AIErr Plugin::OnPropertyAcquire(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnPropertyRelease(SPMessageData*) { return kUnhandledMsgErr; }
bool Plugin::OnPurge() { return false; }
void Plugin::SetInstance(Plugin*) {}
// The table hooks succeed by default, so a plug-in without tables of its own still passes the
// check in OnStartup.
AIErr Plugin::PrepareSuiteTables() { return kNoErr; }
AIErr Plugin::LoadSuiteTables() { return kNoErr; }
AIErr Plugin::ClearSuiteTables() { return kNoErr; }
AIErr Plugin::BeforeDispatch() { return kNoErr; }
AIErr Plugin::OnNotify(AINotifierMessage*) { return kNoErr; }
AIErr Plugin::OnAction(SPMessageData*) { return kNoErr; }
AIErr Plugin::OnMenuGo(AIMenuMessage*) { return kUnhandledMsgErr; }
AIErr Plugin::OnMenuUpdate(AIMenuMessage*) { return kUnhandledMsgErr; }
AIErr Plugin::OnFilterParameters(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnFilterGo(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnGroupNotifyEdits(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnGroupUpdate(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnFormatParameters(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnFormatGo(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnFormatCheck(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnFormatUpdate(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnFormatAction(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnToolEditOptions(AIToolMessage*) { return kUnhandledMsgErr; }
AIErr Plugin::OnToolTrackCursor(AIToolMessage*) { return kUnhandledMsgErr; }
AIErr Plugin::OnToolMouseDown(AIToolMessage*) { return kUnhandledMsgErr; }
AIErr Plugin::OnToolMouseDrag(AIToolMessage*) { return kUnhandledMsgErr; }
AIErr Plugin::OnToolMouseUp(AIToolMessage*) { return kUnhandledMsgErr; }
AIErr Plugin::OnToolSelect(AIToolMessage*) { return kUnhandledMsgErr; }
AIErr Plugin::OnToolDeselect(AIToolMessage*) { return kUnhandledMsgErr; }
// Reselect and the two diameter messages answer kNoErr, unlike the other tool messages, so
// ignoring them is not reported as an error.
AIErr Plugin::OnToolReselect(AIToolMessage*) { return kNoErr; }
AIErr Plugin::OnToolDiameterDown(AIToolMessage*) { return kNoErr; }
AIErr Plugin::OnToolDiameterUp(AIToolMessage*) { return kNoErr; }
AIErr Plugin::OnEffectEditParameters(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnEffectGoLive(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnEffectInterpolate(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnEffectInputType(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnEffectConvertColorSpace(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnEffectScaleParameters(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnEffectAdjustColors(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnEffectHandleMerge(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnTimer(AITimerMessage*) { return kUnhandledMsgErr; }
AIErr Plugin::OnClipboardGo(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnClipboardCanCopy(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnClipboardClone(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnClipboardDispose(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnWorkspaceWrite(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnWorkspaceRestore(SPMessageData*) { return kUnhandledMsgErr; }
AIErr Plugin::OnWorkspaceDefault(SPMessageData*) { return kUnhandledMsgErr; }
