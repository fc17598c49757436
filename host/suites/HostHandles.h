// Turning handles into host objects and back. A handle the ledger does not know answers
// kBadHandleErr.
#pragma once

#include <filesystem>
#include <string>

#include "HostApp.h"
#include "HostFailure.h"

namespace host {

template <typename Object, typename Handle>
Object* Resolve(HostApp& app, LedgerKind kind, Handle handle) {
    auto* object = reinterpret_cast<Object*>(handle);
    if (!handle || !app.ledger().IsOpen(kind, object)) Fail(kBadHandleErr);
    return object;
}

inline HostString& ResolveString(HostApp& app, AIUnicodeStringRef handle) {
    return *Resolve<HostString>(app, LedgerKind::kUnicodeString, handle);
}

inline AIUnicodeStringRef NewHostString(HostApp& app, std::u16string text) {
    HostString* object = app.strings().Take(std::move(text));
    app.ledger().Open(LedgerKind::kUnicodeString, object, "unicode string");
    return reinterpret_cast<AIUnicodeStringRef>(object);
}

// A string of ASCII text, written into a kept object's own storage: no heap work once the
// kept objects have grown to the usual lengths.
inline AIUnicodeStringRef NewHostStringFromAscii(HostApp& app, std::string_view ascii) {
    HostString* object = app.strings().TakeCopy(ascii);
    app.ledger().Open(LedgerKind::kUnicodeString, object, "unicode string");
    return reinterpret_cast<AIUnicodeStringRef>(object);
}

inline HostFilePath& ResolvePath(HostApp& app, AIFilePathRef handle) {
    return *Resolve<HostFilePath>(app, LedgerKind::kFilePath, handle);
}

inline AIFilePathRef NewHostPath(HostApp& app, std::filesystem::path path) {
    auto* object = new HostFilePath{std::move(path)};
    app.ledger().Open(LedgerKind::kFilePath, object, "file path");
    return reinterpret_cast<AIFilePathRef>(object);
}

inline PluginRecord& ResolvePlugin(HostApp& app, SPPluginRef ref) {
    PluginRecord* plugin = app.FindPlugin(ref);
    if (!plugin) Fail(kBadHandleErr);
    return *plugin;
}

// Copies bytes into a new host block with a terminating zero.
char* NewTerminatedBlock(HostApp& app, const std::string& bytes);

}  // namespace host
