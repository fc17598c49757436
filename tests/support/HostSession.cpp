#include "HostSession.h"

#include <cstdlib>
#include <stdexcept>

#include "DynamicLibrary.h"
#include "StandInSuites.h"

namespace zorlat_test {

std::filesystem::path BinFolder() {
    if (const char* folder = std::getenv("ZORLAT_BIN_DIR")) return folder;
    return host::os::ExecutableFolder();
}

std::filesystem::path PluginFile() { return BinFolder() / host::os::PluginFileName(); }

namespace {
host::HostOptions Options(host::os::CodePage codePage) {
    host::HostOptions options;
    options.applicationFolder = BinFolder();
    options.codePage = codePage;
    return options;
}
}  // namespace

HostSession::HostSession(host::os::CodePage codePage)
    : app_(std::make_unique<host::HostApp>(Options(codePage), host::StandInSuites())) {
    plugin_ = &app_->LoadPlugin(PluginFile());
}

HostSession::HostSession(const std::filesystem::path& preferencesFolder) {
    host::HostOptions options = Options(host::os::CodePage::kUtf8);
    options.preferencesFolder = preferencesFolder;
    // Built here and not in the initializer list, because the preferences folder has to be in the
    // options first.
    app_ = std::make_unique<host::HostApp>(options, host::StandInSuites());
    plugin_ = &app_->LoadPlugin(PluginFile());
}

HostSession::HostSession(SPPluginMainProc main, host::os::CodePage codePage)
    : app_(std::make_unique<host::HostApp>(Options(codePage), host::StandInSuites())) {
    plugin_ = &app_->AddInProcessPlugin(PluginFile(), main);
}

void HostSession::Launch() {
    // Any code but zero throws, so the application-started notification is not sent to a plug-in
    // that failed to start.
    if (AIErr error = Startup()) throw std::runtime_error("start-up failed: " + CodeText(error));
    if (AIErr error = AppStarted())
        throw std::runtime_error("application-started failed: " + CodeText(error));
}

AIErr HostSession::Quit() {
    // The notification goes first, and its code is dropped: the caller gets that of the shutdown
    // message.
    AppShutdown();
    return Shutdown();
}

std::string CodeText(AIErr code) {
    char text[12];
    AIErrToText(code, text);
    return text;
}

}  // namespace zorlat_test
