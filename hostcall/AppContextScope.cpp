#include "hostcall/AppContextScope.h"

#include "hostcall/Errors.h"
#include "hostcall/SuitePointers.h"

AppContextScope::AppContextScope(SPPluginRef plugin) {
    const AIContextSuite* contexts = zorlat::sAIContext();
    if (!contexts) throw ai::Error(kSuiteNotFoundErr);
    ai::Check(contexts->PushAppContext(plugin, &context_));
    entered_ = true;
}

AppContextScope::AppContextScope(SPPluginRef plugin, std::nothrow_t) {
    const AIContextSuite* contexts = zorlat::sAIContext();
    entered_ = contexts && contexts->PushAppContext(plugin, &context_) == kNoErr;
}

AppContextScope::~AppContextScope() {
    if (!entered_) return;
    // A failure to leave has no one to report to here; the host's ledger shows it.
    if (const AIContextSuite* contexts = zorlat::sAIContext())
        zorlat::HostStatus(contexts->PopAppContext(context_))
            .Ignore("a scope's end has no one to tell");
}
