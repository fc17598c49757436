// The plug-in's lock on itself: the host's access reference that keeps the plug-in loaded, and
// the token by which each holder of one self-lock gives it back.
#pragma once

#include "AITypes.h"
#include "hostcall/HostResult.h"

class Plugin;

// An access reference from the SP Access Suite, given back when the holder goes.
class PluginAccess {
  public:
    PluginAccess() = default;
    ~PluginAccess() { Release(); }
    PluginAccess(PluginAccess&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }
    PluginAccess& operator=(PluginAccess&&) = delete;
    PluginAccess(const PluginAccess&) = delete;
    PluginAccess& operator=(const PluginAccess&) = delete;

    // Takes a reference to the plug-in unless one is held; answers the host's code (0 without
    // the suite, which then holds nothing).
    zorlat::HostStatus Acquire(SPPluginRef plugin);
    // Gives the reference back, if one is held.
    void Release();

  private:
    SPAccessRef ref_ = nullptr;
};

// One self-lock (Plugin::SetLocked): taken when made with a plug-in, given back when released
// or destroyed. Moving hands the lock on; the plug-in must outlive the token.
class SelfLockToken {
  public:
    SelfLockToken() = default;
    explicit SelfLockToken(Plugin& plugin);
    ~SelfLockToken() { Release(); }
    SelfLockToken(SelfLockToken&& other) noexcept : plugin_(other.plugin_) {
        other.plugin_ = nullptr;
    }
    SelfLockToken& operator=(SelfLockToken&& other) noexcept;
    SelfLockToken(const SelfLockToken&) = delete;
    SelfLockToken& operator=(const SelfLockToken&) = delete;

    void Release();

  private:
    Plugin* plugin_ = nullptr;
};
