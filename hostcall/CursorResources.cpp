/*
 * Makes the cursor resources at most once and gives them back at most once, with handle_ as the
 * only state.
 */
#include "hostcall/CursorResources.h"

#include "hostcall/SuitePointers.h"

using namespace zorlat;

AIErr CursorResources::Create(SPPluginRef plugin) {
    if (handle_) return kNoErr;
    const AIUserSuite* user = sAIUser();
    if (!user) return kSuiteNotFoundErr;
    return user->CreateCursorResources(plugin, &handle_);
}

AIErr CursorResources::Dispose() {
    if (!handle_) return kNoErr;
    AICursorResourcesHandle handle = handle_;
    // Cleared before the host is asked, so a later Dispose, such as the destructor's, does
    // nothing.
    handle_ = nullptr;
    const AIUserSuite* user = sAIUser();
    if (!user) return kSuiteNotFoundErr;
    return user->DisposeCursorResources(handle);
}
