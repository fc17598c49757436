/*
 * Keeps one current table and turns keys into host Unicode strings through it.
 * CreateCurrentStringTable publishes a table for the plug-in's own file, after which a
 * LocaleString can look up its key through Find and own the resulting string. Strings and paths
 * are made and disposed of through host suites, so the table has to go before those suites are
 * released.
 */
#include "StringTable.h"

#include <cstring>
#include <new>

#include "Errors.h"
#include "SuitePointers.h"

using namespace zorlat;

StringTable* gCurrentStringTable = nullptr;

StringTable::StringTable(AIFilePathRef ownedPath) : path(ownedPath) {}

StringTable::~StringTable() {
    if (path && sAIFilePath()) sAIFilePath()->Delete(path);
    path = nullptr;
}

AIUnicodeStringRef StringTable::Find(const char* key) {
    UnicodeText text(TextForKey(key));
    if (text.Empty()) text = UnicodeText::FromUtf8(key);
    return text.Release();
}

AIErr WStringTable::Load() { return kNoErr; }

AIUnicodeStringRef WStringTable::TextForKey(const char* key) {
    return UnicodeText::FromUtf8(key ? key : "").Release();
}

AIErr CreateCurrentStringTable(SPPluginRef plugin) {
    SPPlatformFileSpec file;
    std::memset(&file, 0, sizeof(file));
    if (AIErr error = sSPPlugins()->GetPluginFileSpec(plugin, &file)) return error;
    // Without a path the table still works: it has no translations to read anyway.
    HostPath temporary;
    if (sAIFilePath()->NewFromFileSpec(&file, temporary.Out()) != kNoErr) temporary.Reset();
    AIFilePathRef copy = nullptr;
    if (temporary.Get()) {
        if (AIErr error = sAIFilePath()->Copy(temporary.Get(), &copy)) return error;
    }
    auto* table = new (std::nothrow) WStringTable(copy);
    // Until a table exists nothing owns the copied path, so a failed allocation deletes it here.
    if (!table) {
        if (copy) sAIFilePath()->Delete(copy);
        return kOutOfMemoryErr;
    }
    // The old table goes only after the new one is built, so the error returns above leave it
    // current.
    if (gCurrentStringTable) DestroyCurrentStringTable();
    gCurrentStringTable = table;
    table->Load();
    return kNoErr;
}

void DestroyCurrentStringTable() {
    delete gCurrentStringTable;
    gCurrentStringTable = nullptr;
}

LocaleString::LocaleString(const char* keyText) : key(keyText ? keyText : ""), text(nullptr) {
    // A key looked up before start-up or after shut-down throws instead of reaching a null table.
    if (!gCurrentStringTable) throw ai::Error(kCantHappenErr);
    text = gCurrentStringTable->Find(key.c_str());
}

LocaleString::LocaleString(const std::string& keyText) : LocaleString(keyText.c_str()) {}

LocaleString::~LocaleString() {
    if (text && sAIUnicodeString()) sAIUnicodeString()->Dispose(text);
}

UnicodeText LocaleString::ToUnicode() const {
    UnicodeText copy;
    ai::Check(sAIUnicodeString()->Copy(text, copy.Out()));
    return copy;
}
