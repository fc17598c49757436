#include "hostcall/StringTable.h"

#include <memory>
#include <new>

#include "hostcall/ApplicationCalls.h"
#include "hostcall/Errors.h"

using namespace zorlat;

StringTable* gCurrentStringTable = nullptr;

namespace {
// The owner behind gCurrentStringTable; the two are set and cleared together.
std::unique_ptr<StringTable> gOwnedStringTable;
}

StringTable::StringTable(HostPath ownedPath) : path(std::move(ownedPath)) {}

StringTable::~StringTable() = default;

AIUnicodeStringRef StringTable::Find(const char* key) {
    // Held in an owner until Release, so a throw from Empty or FromUtf8 does not leak the string.
    UnicodeText text(TextForKey(key));
    if (text.Empty()) text = UnicodeText::FromUtf8(key);
    return text.Release();
}

AIErr WStringTable::Load() { return kNoErr; }

AIUnicodeStringRef WStringTable::TextForKey(const char* key) {
    // A null key yields an empty string rather than reaching the string_view constructor, which
    // needs a valid pointer.
    return UnicodeText::FromUtf8(key ? key : "").Release();
}

AIErr CreateCurrentStringTable(SPPluginRef plugin) {
    const HostResult<SPPlatformFileSpec> file = PluginCalls::FileSpec(plugin);
    if (!file.Ok()) return file.Code();
    // Without a path the table still works: it has no translations to read anyway.
    HostPath temporary;
    if (!FilePathCalls::NewFromFileSpec(file.Value(), temporary.Out()).Ok()) temporary.Reset();
    HostPath copy;
    if (temporary.Get()) {
        if (const HostStatus copied = FilePathCalls::Copy(temporary.Get(), copy.Out());
            !copied.Ok())
            return copied.Code();
    }
    // Without memory the path stays with `copy`, which releases it.
    std::unique_ptr<StringTable> table(new (std::nothrow) WStringTable(std::move(copy)));
    if (!table) return kOutOfMemoryErr;
    DestroyCurrentStringTable();
    gOwnedStringTable = std::move(table);
    gCurrentStringTable = gOwnedStringTable.get();
    HostStatus(gCurrentStringTable->Load())
        .Ignore("without translations to read, loading cannot fail");
    return kNoErr;
}

void DestroyCurrentStringTable() {
    // Cleared first, so the global never points at a table being destroyed.
    gCurrentStringTable = nullptr;
    gOwnedStringTable.reset();
}

AIErr CurrentStringTable::Create(SPPluginRef plugin) {
    // On failure made_ keeps its value, so a holder that made nothing destroys nothing.
    if (AIErr error = CreateCurrentStringTable(plugin)) return error;
    made_ = true;
    return kNoErr;
}

void CurrentStringTable::Destroy() {
    if (!made_) return;
    made_ = false;
    DestroyCurrentStringTable();
}

LocaleString::LocaleString(const char* keyText) : key(keyText ? keyText : "") {
    if (!gCurrentStringTable) throw ai::Error(kCantHappenErr);
    text = UnicodeText(gCurrentStringTable->Find(key.c_str()));
}

LocaleString::LocaleString(const std::string& keyText) : LocaleString(keyText.c_str()) {}

LocaleString::~LocaleString() = default;

UnicodeText LocaleString::ToUnicode() const {
    UnicodeText copy;
    ai::Check(sAIUnicodeString()->Copy(text.Get(), copy.Out()));
    return copy;
}
