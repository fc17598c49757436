// The in-process stand-in host of the bridge tests; compiled into the programs that carry the
// plug-in's entry point.
#include "BridgeTestSupport.h"
#include "SPCallers.h"
#include "StandInSuites.h"

// Linked into the same program and handed to the host as a function pointer. Being noexcept, it
// cannot throw into the host.
extern "C" AIErr PluginMain(const char* caller, const char* selector, void* message) noexcept;

namespace bridge_test {

BridgeHost::BridgeHost(const std::filesystem::path& applicationFolder, bool resetRuntime)
    : resetRuntime_(resetRuntime) {
    host::HostOptions options;
    options.applicationFolder = applicationFolder;
    app_ = std::make_unique<host::HostApp>(options, host::StandInSuites());
    plugin_ = &app_->AddInProcessPlugin(zorlat_test::PluginFile(), PluginMain);
    // The plug-in is only registered so far; Startup or Launch starts it.
    if (resetRuntime_) runtime().Reset();
}

BridgeHost::~BridgeHost() {
    // Shutting down needs app_ and plugin_, so it happens before the members go, and before the
    // runtime is reset.
    if (started_) Quit();
    if (resetRuntime_) runtime().Reset();
}

AIErr BridgeHost::Startup() {
    AIErr result = app_->Startup(*plugin_);
    started_ = result == kNoErr;
    return result;
}

AIErr BridgeHost::Launch() {
    if (AIErr result = Startup()) return result;
    return app_->Notify(kAIApplicationStartedNotifier);
}

AIErr BridgeHost::Quit() {
    // Cleared first, so the destructor does not shut down again. The notifier's answer is dropped.
    started_ = false;
    app_->Notify(kAIApplicationShutdownNotifier);
    return app_->Shutdown(*plugin_);
}

}  // namespace bridge_test
