// Routing of (caller, selector) pairs to the operations of Plugin.
#include <cstring>

#include "Plugin.h"
#include "SPCallers.h"
#include "SuitePointers.h"

using namespace zorlat;

namespace {

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

template <typename Message>
Message* As(void* message) {
    return static_cast<Message*>(message);
}

}  // namespace

AIErr Plugin::Dispatch(const char* caller, const char* selector, void* message) {
    BeforeDispatch();
    auto* basic = As<SPMessageData>(message);

    if (Is(caller, kSPAccessCaller)) {
        if (Is(selector, kSPAccessUnloadSelector)) return OnUnload(basic);
        if (Is(selector, kSPAccessReloadSelector)) return OnReload(basic);
        return kUnhandledMsgErr;
    }
    if (Is(caller, kSPInterfaceCaller)) {
        if (Is(selector, kSPInterfaceAboutSelector)) return kNoErr;
        if (Is(selector, kSPInterfaceStartupSelector)) return kNoErr;
        return kUnhandledMsgErr;
    }
    if (Is(caller, kSPCacheCaller)) {
        if (Is(selector, kSPPluginPurgeCachesSelector))
            return OnPurge() ? kSPPluginCachesFlushResponse : kNoErr;
        return kUnhandledMsgErr;
    }
    if (Is(caller, kSPPropertiesCaller)) {
        if (Is(selector, kSPPropertiesAcquireSelector)) return OnPropertyAcquire(basic);
        if (Is(selector, kSPPropertiesReleaseSelector)) return OnPropertyRelease(basic);
        return kUnhandledMsgErr;
    }
    if (Is(caller, kCallerAINotifier)) {
        auto* notifier = As<AINotifierMessage>(message);
        AIAppContextHandle context = nullptr;
        const AIContextSuite* contexts = sAIContext();
        bool entered = contexts && contexts->PushAppContext(pluginRef, &context) == kNoErr;
        auto leave = [&] {
            if (entered && sAIContext()) sAIContext()->PopAppContext(context);
        };
        AIErr result = kUnhandledMsgErr;
        if (notifier->type && Is(notifier->type, kAIApplicationStartedNotifier)) {
            result = OnAppStarted();
            if (result != kNoErr && result != kUnhandledMsgErr) {
                leave();
                return result;
            }
        }
        if (Is(selector, kSelectorAINotify)) result = OnNotify(notifier);
        leave();
        return result;
    }
    if (Is(caller, kActionCaller)) {
        if (Is(selector, kDoActionSelector)) return OnAction(basic);
        return kUnhandledMsgErr;
    }
    if (Is(caller, kCallerAIMenu)) {
        if (Is(selector, kSelectorAIGoMenuItem)) return OnMenuGo(As<AIMenuMessage>(message));
        if (Is(selector, kSelectorAIUpdateMenuItem)) return OnMenuUpdate(As<AIMenuMessage>(message));
        return kUnhandledMsgErr;
    }
    if (Is(caller, kCallerAIFilter)) {
        if (Is(selector, kSelectorAIGetFilterParameters)) return OnFilterParameters(basic);
        if (Is(selector, kSelectorAIGoFilter)) return OnFilterGo(basic);
        return kUnhandledMsgErr;
    }
    if (Is(caller, kCallerAIPluginGroup)) {
        if (Is(selector, kSelectorAINotifyEdits)) return OnGroupNotifyEdits(basic);
        if (Is(selector, kSelectorAIUpdateArt)) return OnGroupUpdate(basic);
        return kUnhandledMsgErr;
    }
    if (Is(caller, kCallerAIFileFormat)) {
        if (Is(selector, kSelectorAIGetFileFormatParameters)) return OnFormatParameters(basic);
        if (Is(selector, kSelectorAIGoFileFormat)) return OnFormatGo(basic);
        if (Is(selector, kSelectorAICheckFileFormat)) return OnFormatCheck(basic);
        if (Is(selector, kSelectorAIUpdateFileFormat)) return OnFormatUpdate(basic);
        if (Is(selector, kDoActionFileFormatSelector)) return OnFormatAction(basic);
        return kUnhandledMsgErr;
    }
    if (Is(caller, kCallerAITool)) {
        auto* tool = As<AIToolMessage>(message);
        if (Is(selector, kSelectorAIEditToolOptions)) return OnToolEditOptions(tool);
        if (Is(selector, kSelectorAITrackToolCursor)) return OnToolTrackCursor(tool);
        if (Is(selector, kSelectorAIToolMouseDown)) return OnToolMouseDown(tool);
        if (Is(selector, kSelectorAIToolMouseDrag)) return OnToolMouseDrag(tool);
        if (Is(selector, kSelectorAIToolMouseUp)) return OnToolMouseUp(tool);
        if (Is(selector, kSelectorAISelectTool)) return OnToolSelect(tool);
        if (Is(selector, kSelectorAIDeselectTool)) return OnToolDeselect(tool);
        if (Is(selector, kSelectorAIReselectTool)) return OnToolReselect(tool);
        if (Is(selector, kSelectorAIToolDecreaseDiameter)) return OnToolDiameterDown(tool);
        if (Is(selector, kSelectorAIToolIncreaseDiameter)) return OnToolDiameterUp(tool);
        return kUnhandledMsgErr;
    }
    if (Is(caller, kCallerAILiveEffect)) {
        if (Is(selector, kSelectorAIEditLiveEffectParameters)) return OnEffectEditParameters(basic);
        if (Is(selector, kSelectorAIGoLiveEffect)) return OnEffectGoLive(basic);
        if (Is(selector, kSelectorAILiveEffectInterpolate)) return OnEffectInterpolate(basic);
        if (Is(selector, kSelectorAILiveEffectInputType)) return OnEffectInputType(basic);
        if (Is(selector, kSelectorAILiveEffectScaleParameters)) return OnEffectScaleParameters(basic);
        if (Is(selector, kSelectorAILiveEffectConvertColorSpace)) return OnEffectConvertColorSpace(basic);
        if (Is(selector, kSelectorAILiveEffectAdjustColors)) return OnEffectAdjustColors(basic);
        if (Is(selector, kSelectorAILiveEffectHandleMerge)) return OnEffectHandleMerge(basic);
        return kUnhandledMsgErr;
    }
    if (Is(caller, kCallerAITimer)) {
        if (Is(selector, kSelectorAIGoTimer)) return OnTimer(As<AITimerMessage>(message));
        return kUnhandledMsgErr;
    }
    if (Is(caller, kCallerAIClipboard)) {
        if (Is(selector, kSelectorAIGoClipboard)) return OnClipboardGo(basic);
        if (Is(selector, kSelectorAICanCopyClipboard)) return OnClipboardCanCopy(basic);
        if (Is(selector, kSelectorAICloneClipboard)) return OnClipboardClone(basic);
        if (Is(selector, kSelectorAIDisposeClipboard)) return OnClipboardDispose(basic);
        return kUnhandledMsgErr;
    }
    if (Is(caller, kCallerAIWorkspace)) {
        if (Is(selector, kSelectorAIWriteWorkspace)) return OnWorkspaceWrite(basic);
        if (Is(selector, kSelectorAIRestoreWorkspace)) return OnWorkspaceRestore(basic);
        if (Is(selector, kSelectorAIDefaultWorkspace)) return OnWorkspaceDefault(basic);
        return kUnhandledMsgErr;
    }
    return kUnhandledMsgErr;
}
