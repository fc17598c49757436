#include "hostcall/CursorResources.h"

#include "hostcall/SuitePointers.h"

using namespace zorlat;

AIErr CursorResources::Create(SPPluginRef plugin) {
    if (handle_) return kNoErr;
    const AIUserSuite* user = sAIUser();
    if (!user) return kSuiteNotFoundErr;
    return user->CreateCursorResources(plugin, &handle_);
}

zorlat::HostStatus CursorResources::Dispose() {
    if (!handle_) return HostStatus(kNoErr);
    AICursorResourcesHandle handle = handle_;
    handle_ = nullptr;
    const AIUserSuite* user = sAIUser();
    if (!user) return HostStatus(kSuiteNotFoundErr);
    return HostStatus(user->DisposeCursorResources(handle));
}
