/*
 * Takes and gives back two kinds of hold on the plug-in: the host's access reference, and tokens
 * that call SetLocked(true) when made and SetLocked(false) once when released.
 */
#include "plugin/SelfLock.h"

#include "hostcall/SuitePointers.h"
#include "plugin/Plugin.h"

using namespace zorlat;

PluginAccess& PluginAccess::operator=(PluginAccess&& other) noexcept {
    if (this != &other) {
        Release();
        ref_ = other.ref_;
        other.ref_ = nullptr;
    }
    return *this;
}

AIErr PluginAccess::Acquire(SPPluginRef plugin) {
    // One holder keeps at most one reference, so repeated calls need only one Release.
    if (ref_) return kNoErr;
    const SPAccessSuite* access = sSPAccess();
    if (!access) return kNoErr;
    return access->AcquirePlugin(plugin, &ref_);
}

void PluginAccess::Release() {
    if (!ref_) return;
    // Without the suite the reference cannot be given back; the host's ledger shows it.
    if (const SPAccessSuite* access = sSPAccess()) access->ReleasePlugin(ref_);
    ref_ = nullptr;
}

SelfLockToken::SelfLockToken(Plugin& plugin) : plugin_(&plugin) { plugin.SetLocked(true); }

SelfLockToken& SelfLockToken::operator=(SelfLockToken&& other) noexcept {
    if (this != &other) {
        Release();
        plugin_ = other.plugin_;
        other.plugin_ = nullptr;
    }
    return *this;
}

void SelfLockToken::Release() {
    if (!plugin_) return;
    Plugin* plugin = plugin_;
    // Cleared before the call, so a Release reached again from inside SetLocked does nothing.
    plugin_ = nullptr;
    plugin->SetLocked(false);
}
