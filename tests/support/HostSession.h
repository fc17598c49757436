// A stand-in host with the real plug-in library loaded, as tests use it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "HostApp.h"

namespace zorlat_test {

// Where the build put the plug-in, the bridge and the programs.
std::filesystem::path BinFolder();
std::filesystem::path PluginFile();

class HostSession {
  public:
    explicit HostSession(host::os::CodePage codePage = host::os::CodePage::kUtf8);
    // Preferences read from and written back to a folder the caller keeps, as across a restart.
    explicit HostSession(const std::filesystem::path& preferencesFolder);
    // An in-process plug-in instead of the library file (tests of the plug-in's classes).
    HostSession(SPPluginMainProc main, host::os::CodePage codePage = host::os::CodePage::kUtf8);

    host::HostApp& app() { return *app_; }
    host::PluginRecord& plugin() { return *plugin_; }
    host::Ledger& ledger() { return app_->ledger(); }
    host::Faults& faults() { return app_->faults(); }

    AIErr Startup() { return app_->Startup(*plugin_); }
    AIErr Shutdown() { return app_->Shutdown(*plugin_); }
    AIErr AppStarted() { return app_->Notify(kAIApplicationStartedNotifier); }
    AIErr AppShutdown() { return app_->Notify(kAIApplicationShutdownNotifier); }
    // Start-up and the application-started notification, as the host does on launch.
    void Launch();
    // The shutdown notification and the shutdown message, as the host does on quit.
    AIErr Quit();
    AIErr Send(const char* caller, const char* selector) {
        return app_->SendBasic(*plugin_, caller, selector);
    }

  private:
    std::unique_ptr<host::HostApp> app_;
    host::PluginRecord* plugin_ = nullptr;
};

// Text of a code, for failure messages.
std::string CodeText(AIErr code);

}  // namespace zorlat_test
