#include "AppContextScope.h"

#include "Errors.h"
#include "SuitePointers.h"

AppContextScope::AppContextScope(SPPluginRef plugin) {
    const AIContextSuite* contexts = zorlat::sAIContext();
    if (!contexts) throw ai::Error(kSuiteNotFoundErr);
    ai::Check(contexts->PushAppContext(plugin, &context_));
}

AppContextScope::~AppContextScope() {
    // A failure to leave has no one to report to here; the host's ledger shows it.
    if (const AIContextSuite* contexts = zorlat::sAIContext()) contexts->PopAppContext(context_);
}
