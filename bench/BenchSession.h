// The stand-in host with the plug-in started in it, as the benchmark cases use it: one host at a
// time (the host allows no more), the documents of each size built once, and the host's suites
// acquired once for the floors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "BenchDocuments.h"
#include "DynamicLibrary.h"
#include "Floors.h"
#include "HostApp.h"
#include "UserActions.h"

namespace bench {

class BenchSession {
  public:
    // Loads the plug-in library with the host's loader, as users run it, and starts it.
    BenchSession();
    ~BenchSession();
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    host::HostApp& app() { return *app_; }
    host::UserActions actions() { return host::UserActions(*app_); }
    const HostSuites& suites() const { return suites_; }

    // The document of that many arts (one in ten a frame, or none when withFrames is false),
    // built on first use and made current. Cases that change their document take a copy of
    // their own, so the others keep finding what they built.
    BenchDocument& Document(size_t arts, bool withFrames = true, int copy = 0, size_t selected = 0);
    // A selection-changed notification, as the host sends after the user changed the selection.
    AIErr NotifySelectionChanged();
    // Host calls of one suite function so far.
    int64_t Calls(const char* suite, const char* function) const;

  private:
    std::unique_ptr<host::HostApp> app_;
    // The bridge library the plug-in loaded, opened again for the floors' dispatch.
    host::os::DynamicLibrary bridge_;
    HostSuites suites_;
    std::map<std::tuple<size_t, bool, int, size_t>, BenchDocument> documents_;
};

// The live session, started on first use.
BenchSession& Session();
// Shuts the live session down, if any.
void EndSession();

// Where the build put the plug-in, the bridge and this program.
std::string BinFolder();

}  // namespace bench
