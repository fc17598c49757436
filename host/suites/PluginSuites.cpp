// SP Access Suite and SP Plug-ins Suite.
#include <cstring>

#include "HostHandles.h"
#include "ReleaseMarks.h"
#include "SPAccessSuite.h"
#include "SPPluginsSuite.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

// An access reference is a token of its own per acquisition, so each release is checked.
struct AccessToken {
    // Not owned: releasing the token frees the token alone, never the plug-in record.
    PluginRecord* plugin;
};

AIErr AIAPI AcquirePlugin(SPPluginRef plugin, SPAccessRef* access) {
    SUITE_CALL(kSPAccessSuite, "AcquirePlugin", [&](HostApp& app) -> AIErr {
        RequireArguments(access);
        PluginRecord& record = ResolvePlugin(app, plugin);
        // Acquiring the same plug-in twice gives two tokens with different references and raises
        // accessCount by 2, so each reference must be released separately.
        auto* token = new AccessToken{&record};
        ++record.accessCount;
        *access = IssueHandle<SPAccessRef>(
            app, LedgerKind::kAccessRef, token,
            app.ledger().Name("access to " + record.file.filename().string()));
        return kNoErr;
    });
}

const ReleaseMark kReleasePluginReleases{kSPAccessSuite, "ReleasePlugin", {LedgerKind::kAccessRef}};
AIErr AIAPI ReleasePlugin(SPAccessRef access) {
    SUITE_CALL(kSPAccessSuite, "ReleasePlugin", [&](HostApp& app) -> AIErr {
        // Resolving comes first, so releasing the same reference again fails here and cannot lower
        // accessCount a second time.
        auto* token = Resolve<AccessToken>(app, LedgerKind::kAccessRef, access);
        // The plug-in is reached through the token, so the count must drop before the token is
        // deleted.
        --token->plugin->accessCount;
        // Each token's handle is issued once and has no call here to add an acquisition, so this
        // close is the last and the token can be freed without testing the answer.
        CloseHandle(app, LedgerKind::kAccessRef, access);
        delete token;
        return kNoErr;
    });
}

AIErr AIAPI GetAccessPlugin(SPAccessRef access, SPPluginRef* plugin) {
    SUITE_CALL(kSPAccessSuite, "GetAccessPlugin", [&](HostApp& app) -> AIErr {
        RequireArguments(plugin);
        *plugin = Resolve<AccessToken>(app, LedgerKind::kAccessRef, access)->plugin->Ref();
        return kNoErr;
    });
}

AIErr AIAPI SetPluginName(SPPluginRef plugin, const char* name) {
    SUITE_CALL(kSPPluginsSuite, "SetPluginName", [&](HostApp& app) -> AIErr {
        RequireArguments(name);
        // The text is copied, so the caller's buffer need not outlive the call. A pointer obtained
        // earlier from GetPluginName may become invalid.
        ResolvePlugin(app, plugin).name = name;
        return kNoErr;
    });
}

// Hands out the record's own string, which the caller must not free.
AIErr AIAPI GetPluginName(SPPluginRef plugin, const char** name) {
    SUITE_CALL(kSPPluginsSuite, "GetPluginName", [&](HostApp& app) -> AIErr {
        RequireArguments(name);
        *name = ResolvePlugin(app, plugin).name.c_str();
        return kNoErr;
    });
}

AIErr AIAPI GetPluginFileSpec(SPPluginRef plugin, SPPlatformFileSpec* file) {
    SUITE_CALL(kSPPluginsSuite, "GetPluginFileSpec", [&](HostApp& app) -> AIErr {
        RequireArguments(file);
        std::u8string utf8 = ResolvePlugin(app, plugin).file.u8string();
        // u8string yields char8_t units; this copies the same bytes into a char string for the
        // interface's field.
        std::string path(utf8.begin(), utf8.end());
        // Equality is refused too, to leave room for the terminating zero: a field of N bytes
        // takes at most N - 1 bytes of path.
        if (path.size() >= sizeof(file->path)) return kBadParameterErr;
        // Clearing the whole field supplies the terminator and leaves no old bytes behind the
        // path.
        std::memset(file->path, 0, sizeof(file->path));
        std::memcpy(file->path, path.data(), path.size());
        return kNoErr;
    });
}

const SPAccessSuite kAccessSuite = {AcquirePlugin, ReleasePlugin, GetAccessPlugin};
const SPPluginsSuite kPluginsSuite = {SetPluginName, GetPluginName, GetPluginFileSpec};

}  // namespace

void RegisterPluginServices(SuiteRegistry& registry) {
    registry.Add(kSPAccessSuite, kSPAccessSuiteVersion, &kAccessSuite);
    registry.Add(kSPPluginsSuite, kSPPluginsSuiteVersion, &kPluginsSuite);
}

}  // namespace host
