// Routing of (caller, selector) pairs to the operations of Plugin: one row per pair, tried in
// order; a pair without a row is not handled.
#include <cstring>
#include <span>

#include "SPCallers.h"
#include "hostcall/AppContextScope.h"
#include "plugin/Plugin.h"

namespace {

// Compares the characters, not the pointers, because the host's strings need not be the same
// objects as the constants in the table. Neither argument may be null, since strcmp reads both;
// callers test optional strings first.
bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

using Operation = AIErr (*)(Plugin& plugin, const char* selector, void* message);

// Holds a plain function pointer, so the wrappers generated from Call and the hand-written
// functions below fit in one table with one signature.
struct Route {
    const char* caller;
    const char* selector;  // null: every selector of the caller
    Operation operation;
};

// An operation that takes its message record as the type it declares.
template <typename Message, AIErr (Plugin::*Member)(Message*)>
AIErr Call(Plugin& plugin, const char*, void* message) {
    // The cast from void* checks nothing: the Message type named in a row must be the record the
    // host sends for that caller and selector. A wrong type in the table still compiles as long as
    // the member takes it.
    return (plugin.*Member)(static_cast<Message*>(message));
}

// Accepts the message without touching the plug-in object. The startup selector ends here, so
// Plugin::OnStartup is not entered through this table.
AIErr Answer0(Plugin&, const char*, void*) { return kNoErr; }

AIErr Purge(Plugin& plugin, const char*, void*) {
    // Translates the yes or no of OnPurge into the host's cache protocol: true becomes the flush
    // response, false a plain kNoErr, which is what the base class gives.
    return plugin.OnPurge() ? kSPPluginCachesFlushResponse : kNoErr;
}

// Every notification runs in the plug-in's application context, when the host gives one. The
// host's application-started notification reaches OnAppStarted first; its failure ends here.
AIErr Notify(Plugin& plugin, const char* selector, void* message) {
    auto* notifier = static_cast<AINotifierMessage*>(message);
    // Declared before either handler is called, so the context stays in place until the function
    // returns, on the early return as well.
    const AppContextScope context(plugin.PluginRef(), std::nothrow);
    // Stays the answer when the notification is not application-started and the selector is not
    // the notify selector, so the host learns that nobody took it.
    AIErr result = kUnhandledMsgErr;
    // The type is tested for null first because Is would read through it.
    if (notifier->type && Is(notifier->type, kAIApplicationStartedNotifier)) {
        result = plugin.OnAppStarted();
        // Only a real failure stops here. kUnhandledMsgErr merely says that OnAppStarted had
        // nothing to do, so the same notification still goes on to OnNotify.
        if (result != kNoErr && result != kUnhandledMsgErr) return result;
    }
    // Replaces the result of OnAppStarted: once both have run, the host sees the answer of
    // OnNotify alone.
    if (Is(selector, kSelectorAINotify)) result = plugin.OnNotify(notifier);
    return result;
}

using Basic = SPMessageData;

// The first matching row wins, so a row without a selector hides the rows of the same caller below
// it. A special case for one notifier selector would have to stand above the Notify row. The other
// callers list their selectors one by one, and the order among those rows does not affect the
// outcome.
const Route kRoutes[] = {
    {kSPAccessCaller, kSPAccessUnloadSelector, Call<Basic, &Plugin::OnUnload>},
    {kSPAccessCaller, kSPAccessReloadSelector, Call<Basic, &Plugin::OnReload>},
    {kSPInterfaceCaller, kSPInterfaceAboutSelector, Answer0},
    {kSPInterfaceCaller, kSPInterfaceStartupSelector, Answer0},
    {kSPCacheCaller, kSPPluginPurgeCachesSelector, Purge},
    {kSPPropertiesCaller, kSPPropertiesAcquireSelector, Call<Basic, &Plugin::OnPropertyAcquire>},
    {kSPPropertiesCaller, kSPPropertiesReleaseSelector, Call<Basic, &Plugin::OnPropertyRelease>},
    {kCallerAINotifier, nullptr, Notify},
    {kActionCaller, kDoActionSelector, Call<Basic, &Plugin::OnAction>},
    {kCallerAIMenu, kSelectorAIGoMenuItem, Call<AIMenuMessage, &Plugin::OnMenuGo>},
    {kCallerAIMenu, kSelectorAIUpdateMenuItem, Call<AIMenuMessage, &Plugin::OnMenuUpdate>},
    {kCallerAIFilter, kSelectorAIGetFilterParameters, Call<Basic, &Plugin::OnFilterParameters>},
    {kCallerAIFilter, kSelectorAIGoFilter, Call<Basic, &Plugin::OnFilterGo>},
    {kCallerAIPluginGroup, kSelectorAINotifyEdits, Call<Basic, &Plugin::OnGroupNotifyEdits>},
    {kCallerAIPluginGroup, kSelectorAIUpdateArt, Call<Basic, &Plugin::OnGroupUpdate>},
    {kCallerAIFileFormat, kSelectorAIGetFileFormatParameters,
     Call<Basic, &Plugin::OnFormatParameters>},
    {kCallerAIFileFormat, kSelectorAIGoFileFormat, Call<Basic, &Plugin::OnFormatGo>},
    {kCallerAIFileFormat, kSelectorAICheckFileFormat, Call<Basic, &Plugin::OnFormatCheck>},
    {kCallerAIFileFormat, kSelectorAIUpdateFileFormat, Call<Basic, &Plugin::OnFormatUpdate>},
    {kCallerAIFileFormat, kDoActionFileFormatSelector, Call<Basic, &Plugin::OnFormatAction>},
    {kCallerAITool, kSelectorAIEditToolOptions, Call<AIToolMessage, &Plugin::OnToolEditOptions>},
    {kCallerAITool, kSelectorAITrackToolCursor, Call<AIToolMessage, &Plugin::OnToolTrackCursor>},
    {kCallerAITool, kSelectorAIToolMouseDown, Call<AIToolMessage, &Plugin::OnToolMouseDown>},
    {kCallerAITool, kSelectorAIToolMouseDrag, Call<AIToolMessage, &Plugin::OnToolMouseDrag>},
    {kCallerAITool, kSelectorAIToolMouseUp, Call<AIToolMessage, &Plugin::OnToolMouseUp>},
    {kCallerAITool, kSelectorAISelectTool, Call<AIToolMessage, &Plugin::OnToolSelect>},
    {kCallerAITool, kSelectorAIDeselectTool, Call<AIToolMessage, &Plugin::OnToolDeselect>},
    {kCallerAITool, kSelectorAIReselectTool, Call<AIToolMessage, &Plugin::OnToolReselect>},
    {kCallerAITool, kSelectorAIToolDecreaseDiameter,
     Call<AIToolMessage, &Plugin::OnToolDiameterDown>},
    {kCallerAITool, kSelectorAIToolIncreaseDiameter,
     Call<AIToolMessage, &Plugin::OnToolDiameterUp>},
    {kCallerAILiveEffect, kSelectorAIEditLiveEffectParameters,
     Call<Basic, &Plugin::OnEffectEditParameters>},
    {kCallerAILiveEffect, kSelectorAIGoLiveEffect, Call<Basic, &Plugin::OnEffectGoLive>},
    {kCallerAILiveEffect, kSelectorAILiveEffectInterpolate,
     Call<Basic, &Plugin::OnEffectInterpolate>},
    {kCallerAILiveEffect, kSelectorAILiveEffectInputType, Call<Basic, &Plugin::OnEffectInputType>},
    {kCallerAILiveEffect, kSelectorAILiveEffectScaleParameters,
     Call<Basic, &Plugin::OnEffectScaleParameters>},
    {kCallerAILiveEffect, kSelectorAILiveEffectConvertColorSpace,
     Call<Basic, &Plugin::OnEffectConvertColorSpace>},
    {kCallerAILiveEffect, kSelectorAILiveEffectAdjustColors,
     Call<Basic, &Plugin::OnEffectAdjustColors>},
    {kCallerAILiveEffect, kSelectorAILiveEffectHandleMerge,
     Call<Basic, &Plugin::OnEffectHandleMerge>},
    {kCallerAITimer, kSelectorAIGoTimer, Call<AITimerMessage, &Plugin::OnTimer>},
    {kCallerAIClipboard, kSelectorAIGoClipboard, Call<Basic, &Plugin::OnClipboardGo>},
    {kCallerAIClipboard, kSelectorAICanCopyClipboard, Call<Basic, &Plugin::OnClipboardCanCopy>},
    {kCallerAIClipboard, kSelectorAICloneClipboard, Call<Basic, &Plugin::OnClipboardClone>},
    {kCallerAIClipboard, kSelectorAIDisposeClipboard, Call<Basic, &Plugin::OnClipboardDispose>},
    {kCallerAIWorkspace, kSelectorAIWriteWorkspace, Call<Basic, &Plugin::OnWorkspaceWrite>},
    {kCallerAIWorkspace, kSelectorAIRestoreWorkspace, Call<Basic, &Plugin::OnWorkspaceRestore>},
    {kCallerAIWorkspace, kSelectorAIDefaultWorkspace, Call<Basic, &Plugin::OnWorkspaceDefault>},
};

}  // namespace

// Finds the operation by a linear search and runs it on this object. For example, a tool message
// with a selector that has no row fails the selector test on each tool row, matches no other
// caller, and falls through to kUnhandledMsgErr.
AIErr Plugin::Dispatch(const char* caller, const char* selector, void* message) {
    // Runs for every message, before the search, and so also for pairs that turn out to have no
    // row.
    BeforeDispatch();
    for (const Route& route : kRoutes) {
        if (!Is(caller, route.caller)) continue;
        // The null test must come first: it lets a catch-all row match and keeps strcmp away from
        // a null selector.
        if (route.selector && !Is(selector, route.selector)) continue;
        // The operation's answer is final. Even kUnhandledMsgErr is returned as it is, and no
        // later row is tried.
        return route.operation(*this, selector, message);
    }
    // The same code that many base operations return, so the caller cannot tell a missing row from
    // an operation that declined.
    return kUnhandledMsgErr;
}
