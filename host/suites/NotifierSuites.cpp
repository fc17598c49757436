// AI Notifier Suite and AI Context Suite.
#include "AIContextSuite.h"
#include "AINotifierSuite.h"
#include "HostHandles.h"
#include "ReleaseMarks.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

// Serves two separate services: notifiers, whose records the application creates and finds by
// handle, and application contexts, which are heap records on a shared stack. A notifier handle is
// the record's address, looked up through the application on each use. A context handle is issued
// by the ledger, and the same record sits on the stack until it is popped. Contexts must therefore
// be popped in the reverse order of their pushes.
NotifierRecord& ResolveNotifier(HostApp& app, AINotifierHandle handle) {
    NotifierRecord* notifier = app.FindNotifier(handle);
    if (!notifier) Fail(kBadHandleErr);
    return *notifier;
}

AIErr AIAPI AddNotifier(SPPluginRef plugin, const char* name, const char* type,
                        AINotifierHandle* notifier) {
    SUITE_CALL(kAINotifierSuite, "AddNotifier", [&](HostApp& app) -> AIErr {
        RequireArguments(name, type);
        // The plug-in is resolved while the arguments are evaluated, so a bad reference fails
        // before a notifier is added.
        NotifierRecord* record = app.AddNotifier(ResolvePlugin(app, plugin), name, type);
        // The output is optional: with null the notifier is still added, but the caller gets no
        // handle to it.
        if (notifier) *notifier = reinterpret_cast<AINotifierHandle>(record);
        return kNoErr;
    });
}

// Only the type is required; data is handed on as it came, null included.
AIErr AIAPI Notify(const char* type, void* data) {
    SUITE_CALL(kAINotifierSuite, "Notify", [&](HostApp& app) -> AIErr {
        RequireArguments(type);
        // Delivery results belong to the receivers; the sender learns only that it was sent.
        app.Notify(type, data);
        return kNoErr;
    });
}

// The pointer leads into the record's own string, so the caller must not free it and can rely on
// it only while that string is unchanged.
AIErr AIAPI GetNotifierName(AINotifierHandle notifier, const char** name) {
    SUITE_CALL(kAINotifierSuite, "GetNotifierName", [&](HostApp& app) -> AIErr {
        RequireArguments(name);
        *name = ResolveNotifier(app, notifier).name.c_str();
        return kNoErr;
    });
}

AIErr AIAPI GetNotifierType(AINotifierHandle notifier, const char** type) {
    SUITE_CALL(kAINotifierSuite, "GetNotifierType", [&](HostApp& app) -> AIErr {
        RequireArguments(type);
        *type = ResolveNotifier(app, notifier).type.c_str();
        return kNoErr;
    });
}

AIErr AIAPI GetNotifierActive(AINotifierHandle notifier, AIBoolean* active) {
    SUITE_CALL(kAINotifierSuite, "GetNotifierActive", [&](HostApp& app) -> AIErr {
        RequireArguments(active);
        *active = ResolveNotifier(app, notifier).active;
        return kNoErr;
    });
}

AIErr AIAPI SetNotifierActive(AINotifierHandle notifier, AIBoolean active) {
    SUITE_CALL(kAINotifierSuite, "SetNotifierActive", [&](HostApp& app) -> AIErr {
        // Any nonzero value is stored as true.
        ResolveNotifier(app, notifier).active = active != 0;
        return kNoErr;
    });
}

AIErr AIAPI GetNotifierPlugin(AINotifierHandle notifier, SPPluginRef* plugin) {
    SUITE_CALL(kAINotifierSuite, "GetNotifierPlugin", [&](HostApp& app) -> AIErr {
        RequireArguments(plugin);
        *plugin = ResolveNotifier(app, notifier).plugin->Ref();
        return kNoErr;
    });
}

AIErr AIAPI PushAppContext(SPPluginRef plugin, AIAppContextHandle* context) {
    SUITE_CALL(kAIContextSuite, "PushAppContext", [&](HostApp& app) -> AIErr {
        RequireArguments(context);
        auto& stack = app.contextStack();
        // The depth is the stack's size before the push: the outermost context gets 0, one nested
        // in it gets 1. The stack keeps a bare pointer, so the record must stay allocated until it
        // is popped.
        auto* record =
            new AppContextRecord{&ResolvePlugin(app, plugin), static_cast<int>(stack.size())};
        stack.push_back(record);
        *context = IssueHandle<AIAppContextHandle>(app, LedgerKind::kAppContext, record,
                                                   "application context");
        return kNoErr;
    });
}

const ReleaseMark kPopAppContextReleases{
    kAIContextSuite, "PopAppContext", {LedgerKind::kAppContext}};
AIErr AIAPI PopAppContext(AIAppContextHandle context) {
    SUITE_CALL(kAIContextSuite, "PopAppContext", [&](HostApp& app) -> AIErr {
        // A stale handle ends here with kBadHandleErr, while a live one that is not innermost gets
        // kBadParameterErr below. With A pushed before B, popping A is refused and changes nothing
        // until B has gone.
        auto* record = Resolve<AppContextRecord>(app, LedgerKind::kAppContext, context);
        auto& stack = app.contextStack();
        // Contexts nest: only the innermost may be left.
        if (stack.empty() || stack.back() != record) return kBadParameterErr;
        // The record leaves the stack and its handle goes stale before the delete, so neither
        // still leads to freed memory.
        stack.pop_back();
        // The answer is not needed: a push issues the handle with one acquisition and this suite
        // has no call to add another.
        CloseHandle(app, LedgerKind::kAppContext, context);
        delete record;
        return kNoErr;
    });
}

const AINotifierSuite kNotifierSuite = {
    AddNotifier,       Notify,           GetNotifierName, GetNotifierType, GetNotifierActive,
    SetNotifierActive, GetNotifierPlugin};
const AIContextSuite kContextSuite = {PushAppContext, PopAppContext};

}  // namespace

void RegisterNotifierServices(SuiteRegistry& registry) {
    registry.Add(kAINotifierSuite, kAINotifierSuiteVersion, &kNotifierSuite);
    registry.Add(kAIContextSuite, kAIContextSuiteVersion, &kContextSuite);
}

}  // namespace host
