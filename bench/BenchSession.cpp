/*
 * Holds the one live host behind Session(): the first call builds it and EndSession destroys it.
 * The constructor loads and starts the plug-in, acquires the host's suites, then takes the
 * dispatch function from the bridge library to complete the suite table the floors use. Documents
 * are built on first request and cached for the life of the session.
 */
#include "BenchSession.h"

#include <cstdlib>
#include <stdexcept>

#include "AINotifierSuite.h"
#include "DynamicLibrary.h"
#include "Interaction.h"
#include "SPCallers.h"
#include "StandInSuites.h"

namespace bench {

std::string BinFolder() {
    if (const char* folder = std::getenv("ZORLAT_BIN_DIR")) return folder;
    return host::os::ExecutableFolder().string();
}

namespace {

host::HostOptions Options() {
    host::HostOptions options;
    options.applicationFolder = BinFolder();
    return options;
}

std::unique_ptr<BenchSession> gSession;

}  // namespace

BenchSession::BenchSession()
    : app_(std::make_unique<host::HostApp>(Options(), host::StandInSuites())) {
    app_->LoadPlugin(std::filesystem::path(BinFolder()) / host::os::PluginFileName());
    app_->documents().New();
    if (AIErr error = actions().StartApplication())
        throw std::runtime_error("the plug-in did not start: " + std::to_string(error));
    suites_ = AcquireHostSuites(*app_->basicSuite());
    if (!bridge_.Load(std::filesystem::path(BinFolder()) / kZorlatBridgeFileName))
        throw std::runtime_error("cannot load the bridge library: " + bridge_.Error());
    suites_.dispatch =
        reinterpret_cast<decltype(suites_.dispatch)>(bridge_.Symbol("PlugPlugDispatchEvent"));
    if (!suites_.dispatch) throw std::runtime_error("the bridge library has no dispatch");
}

// The suites go back before the application quits. The members are destroyed after this body in
// reverse order, so app_ outlives the cache of documents that point into it.
BenchSession::~BenchSession() {
    ReleaseHostSuites(*app_->basicSuite());
    actions().QuitApplication();
}

BenchDocument& BenchSession::Document(size_t arts, bool withFrames, int copy, size_t selected) {
    const auto key = std::make_tuple(arts, withFrames, copy, selected);
    auto found = documents_.find(key);
    if (found == documents_.end())
        found = documents_.emplace(key, BuildDocument(*app_, arts, withFrames, selected)).first;
    // Needed after a cache hit too, since another case may have left a different document current.
    app_->documents().SetCurrent(found->second.document);
    // What the set-up changed is not the user's doing.
    app_->interaction().AcceptChanges(found->second.document);
    return found->second;
}

AIErr BenchSession::NotifySelectionChanged() {
    return app_->Notify(kAIArtSelectionChangedNotifier);
}

int64_t BenchSession::Calls(const char* suite, const char* function) const {
    return app_->faults().Calls(suite, function);
}

// If the constructor throws, gSession stays empty and the next call tries again.
BenchSession& Session() {
    if (!gSession) gSession = std::make_unique<BenchSession>();
    return *gSession;
}

void EndSession() { gSession.reset(); }

}  // namespace bench
