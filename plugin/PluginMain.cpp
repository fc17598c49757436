// The entry point: the only export of the library. The plug-in object lives in the host's
// globals slot between messages; nothing thrown leaves this function.
#include <cstring>
#include <new>

#include "Errors.h"
#include "SPCallers.h"
#include "SuitePointers.h"
#include "ZorlatPlugin.h"

using namespace zorlat;

namespace {

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

AIErr Finish(Plugin* plugin, AIErr result, const char* caller, const char* selector, void* message) {
    if (result == kUnhandledMsgErr || result == kNoErr) return kNoErr;
    plugin->ReportFailure(result, caller, selector, message);
    return result;
}

AIErr HandleMessage(const char* caller, const char* selector, SPMessageData* message) {
    sSPBasic = message->basic;
    auto* plugin = static_cast<Plugin*>(message->globals);

    if (Is(caller, kSPInterfaceCaller) && Is(selector, kSPInterfaceStartupSelector) && !plugin) {
        plugin = new (std::nothrow) ZorlatPlugin(message->self);
        if (!plugin) {
            AlertFailure(kOutOfMemoryErr);
            return kOutOfMemoryErr;
        }
        message->globals = plugin;
        if (AIErr error = plugin->OnStartup(message)) {
            delete plugin;
            message->globals = nullptr;
            AlertFailure(error);
            return error;
        }
    } else if (Is(caller, kSPInterfaceCaller) && Is(selector, kSPInterfaceShutdownSelector)) {
        if (!plugin) return kNoErr;
        AIErr result = plugin->OnShutdown(message);
        delete plugin;
        message->globals = nullptr;
        if (result != kNoErr) AlertFailure(result);
        return result;
    } else if (!plugin) {
        return kNoErr;
    } else if (Is(caller, kSPAccessCaller) && Is(selector, kSPAccessReloadSelector)) {
        plugin = ZorlatPlugin::RebindOperations(plugin);
        return Finish(plugin, plugin->OnReload(message), caller, selector, message);
    }

    if (!plugin->HoldsSuites()) return kNoErr;
    return Finish(plugin, plugin->Dispatch(caller, selector, message), caller, selector, message);
}

}  // namespace

AI_EXPORT AIErr PluginMain(const char* caller, const char* selector, void* message) noexcept {
    if (!caller || !selector || !message) return kBadParameterErr;
    auto* head = static_cast<SPMessageData*>(message);
    if (head->checkWord != kSPValidSPMessageData || !head->basic) return kBadParameterErr;
    try {
        return HandleMessage(caller, selector, head);
    } catch (...) {
        return CodeOfCurrentException(kCantHappenErr);
    }
}
