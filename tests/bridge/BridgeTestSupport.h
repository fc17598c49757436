// What the bridge tests share: where the two builds of the bridge lie, scratch folders for the
// host's application folder, and a stand-in host with the plug-in's classes in-process.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ExtensionRuntime.h"
#include "HostApp.h"
#include "HostSession.h"

namespace bridge_test {

// The regular bridge lies next to the programs; the variant without PlugPlugDispatchEvent lies
// in its own folder under the same file name.
std::filesystem::path BridgeFolder();
std::filesystem::path BridgeWithoutDispatchFolder();

// A fresh folder, removed again on destruction; optionally holding a copy of a bridge.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::u8string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void CopyBridgeFrom(const std::filesystem::path& folder);

  private:
    std::filesystem::path path_;
};

// A stand-in host whose application folder is the given one, with the plug-in's entry point
// compiled into the test; started, and after Launch() with the late suites too. The bridge's
// state is forgotten at both ends, so that listeners of a test never outlive it.
class BridgeHost {
  public:
    // resetRuntime false leaves the bridge untouched by the host, so that only the plug-in's
    // own copies hold it (tests of when the library goes away).
    explicit BridgeHost(const std::filesystem::path& applicationFolder, bool resetRuntime = true);
    ~BridgeHost();
    host::HostApp& app() { return *app_; }
    host::ExtensionRuntime& runtime() { return app_->extensions(); }
    host::Ledger& ledger() { return app_->ledger(); }
    host::Faults& faults() { return app_->faults(); }
    AIErr Startup();
    AIErr Launch();
    AIErr Quit();

  private:
    std::unique_ptr<host::HostApp> app_;
    host::PluginRecord* plugin_ = nullptr;
    bool started_ = false;
    bool resetRuntime_ = true;
};

}  // namespace bridge_test
