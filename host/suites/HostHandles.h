// Turning handles into host objects and back. A short-lived object's handle names its slot and
// generation (ObjectHandles), not its address: a released, foreign or mistyped handle answers
// kBadHandleErr, whatever the object's memory is used for next. The ledger counts the
// acquisitions of each handle.
#pragma once

#include <filesystem>
#include <string>

#include "HostApp.h"
#include "HostFailure.h"

namespace host {

// The object a live handle of that kind names; a host failure (kBadHandleErr) otherwise.
template <typename Object, typename Handle>
Object* Resolve(HostApp& app, LedgerKind kind, Handle handle) {
    void* object = app.ledger().Find(kind, reinterpret_cast<uint64_t>(handle));
    if (!object) Fail(kBadHandleErr);
    return static_cast<Object*>(object);
}

// Gives the object a new handle and counts its first acquisition.
template <typename Handle, typename Object>
Handle IssueHandle(HostApp& app, LedgerKind kind, Object* object, LedgerLabel label) {
    return reinterpret_cast<Handle>(app.ledger().Issue(kind, object, label));
}

// Gives back one acquisition of a live handle; on the last the handle goes stale. Answers
// whether that was the last, so that the caller frees the object (callers resolve the handle
// first, so it is live here).
template <typename Handle>
bool CloseHandle(HostApp& app, LedgerKind kind, Handle handle) {
    return app.ledger().Release(kind, reinterpret_cast<uint64_t>(handle));
}

inline HostString& ResolveString(HostApp& app, AIUnicodeStringRef handle) {
    return *Resolve<HostString>(app, LedgerKind::kUnicodeString, handle);
}

inline AIUnicodeStringRef NewHostString(HostApp& app, std::u16string text) {
    HostString* object = app.strings().Take(std::move(text));
    return IssueHandle<AIUnicodeStringRef>(app, LedgerKind::kUnicodeString, object,
                                           "unicode string");
}

// A string of ASCII text, written into a kept object's own storage: no heap work once the
// kept objects have grown to the usual lengths.
inline AIUnicodeStringRef NewHostStringFromAscii(HostApp& app, std::string_view ascii) {
    HostString* object = app.strings().TakeCopy(ascii);
    return IssueHandle<AIUnicodeStringRef>(app, LedgerKind::kUnicodeString, object,
                                           "unicode string");
}

inline HostFilePath& ResolvePath(HostApp& app, AIFilePathRef handle) {
    return *Resolve<HostFilePath>(app, LedgerKind::kFilePath, handle);
}

inline AIFilePathRef NewHostPath(HostApp& app, std::filesystem::path path) {
    auto* object = new HostFilePath{std::move(path)};
    return IssueHandle<AIFilePathRef>(app, LedgerKind::kFilePath, object, "file path");
}

inline PluginRecord& ResolvePlugin(HostApp& app, SPPluginRef ref) {
    PluginRecord* plugin = app.FindPlugin(ref);
    if (!plugin) Fail(kBadHandleErr);
    return *plugin;
}

// Copies bytes into a new host block with a terminating zero.
char* NewTerminatedBlock(HostApp& app, const std::string& bytes);

}  // namespace host
