// The entry point: the only export of the library. The plug-in object lives in the host's
// globals slot between messages; nothing thrown leaves this function.
#include <cstring>
#include <memory>
#include <new>

#include "SPCallers.h"
#include "hostcall/Errors.h"
#include "hostcall/SuitePointers.h"
#include "plugin/ZorlatPlugin.h"

using namespace zorlat;

namespace {

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// Turns "not handled" into 0, so a message the plug-in has no answer for is no failure to the
// host. Another code goes through ReportFailure, yet reaches the host unchanged.
AIErr Finish(Plugin* plugin, AIErr result, const char* caller, const char* selector,
             void* message) {
    if (result == kUnhandledMsgErr || result == kNoErr) return kNoErr;
    plugin->ReportFailure(result, caller, selector, message);
    return result;
}

AIErr HandleMessage(const char* caller, const char* selector, SPMessageData* message) {
    // Comes before all else because creating a SuiteSet fails with kCantHappenErr while no basic
    // suite is held.
    BasicCalls::Take(message->basic);
    auto* plugin = static_cast<Plugin*>(message->globals);

    // A start-up message that finds an object already in the slot makes no second one; it falls
    // through to the ordinary dispatch.
    if (Is(caller, kSPInterfaceCaller) && Is(selector, kSPInterfaceStartupSelector) && !plugin) {
        std::unique_ptr<ZorlatPlugin> created(new (std::nothrow) ZorlatPlugin(message->self));
        if (!created) {
            AlertFailure(kOutOfMemoryErr);
            return kOutOfMemoryErr;
        }
        message->globals = created.get();
        // On failure the object goes and the slot is emptied, so later messages find null and get
        // 0, and another start-up begins afresh.
        if (AIErr error = created->OnStartup(message)) {
            created.reset();
            message->globals = nullptr;
            AlertFailure(error);
            return error;
        }
        // From here on the host's globals slot holds the object, until shut-down.
        plugin = created.release();
    } else if (Is(caller, kSPInterfaceCaller) && Is(selector, kSPInterfaceShutdownSelector)) {
        if (!plugin) return kNoErr;
        // The slot is cleared first: whatever happens below, it names no destroyed object.
        std::unique_ptr<Plugin> owned(plugin);
        message->globals = nullptr;
        AIErr result = owned->OnShutdown(message);
        owned.reset();
        // The object is gone by now, so the alert is raised directly and not through its
        // ReportFailure.
        if (result != kNoErr) AlertFailure(result);
        return result;
    } else if (!plugin) {
        return kNoErr;
    } else if (Is(caller, kSPAccessCaller) && Is(selector, kSPAccessReloadSelector)) {
        // Rebinding has to precede the virtual OnReload call, whose table would otherwise still
        // point into unloaded code. The branch stands ahead of the suites check, so an object
        // holding no suites still gets its reload.
        plugin = ZorlatPlugin::RebindOperations(plugin);
        return Finish(plugin, plugin->OnReload(message), caller, selector, message);
    }

    // A successful start-up arrives here too, so the same message is also dispatched.
    if (!plugin->HoldsSuites()) return kNoErr;
    return Finish(plugin, plugin->Dispatch(caller, selector, message), caller, selector, message);
}

}  // namespace

AI_EXPORT AIErr PluginMain(const char* caller, const char* selector, void* message) noexcept {
    if (!caller || !selector || !message) return kBadParameterErr;
    auto* head = static_cast<SPMessageData*>(message);
    // The check word is tested before any other field is used.
    if (head->checkWord != kSPValidSPMessageData || !head->basic) return kBadParameterErr;
    try {
        return HandleMessage(caller, selector, head);
    } catch (...) {
        return CodeOfCurrentException(kCantHappenErr);
    }
}
