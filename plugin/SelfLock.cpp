/*
 * Implements the two halves of the self-lock: a single host access reference, and tokens that pair
 * each SetLocked(true) with one SetLocked(false).
 */
#include "plugin/SelfLock.h"

#include "hostcall/ApplicationCalls.h"
#include "plugin/Plugin.h"

using namespace zorlat;

HostStatus PluginAccess::Acquire(SPPluginRef plugin) {
    if (ref_) return HostStatus(kNoErr);
    const HostResult<SPAccessRef> access = AccessCalls::AcquirePlugin(plugin);
    // A failed acquisition leaves null here, so the next call asks the host again.
    ref_ = access.ValueOr(nullptr);
    return access.Status();
}

void PluginAccess::Release() {
    if (!ref_) return;
    AccessCalls::ReleasePlugin(ref_).Ignore(
        "a reference the host will not take back is its own; the plug-in holds nothing more");
    ref_ = nullptr;
}

SelfLockToken::SelfLockToken(Plugin& plugin) : plugin_(&plugin) { plugin.SetLocked(true); }

SelfLockToken& SelfLockToken::operator=(SelfLockToken&& other) noexcept {
    if (this != &other) {
        // The lock held so far is given back before the other's is taken over.
        Release();
        plugin_ = other.plugin_;
        other.plugin_ = nullptr;
    }
    return *this;
}

void SelfLockToken::Release() {
    if (!plugin_) return;
    Plugin* plugin = plugin_;
    // Cleared before the unlock, so a repeated Release or the destructor cannot unlock twice.
    plugin_ = nullptr;
    plugin->SetLocked(false);
}
