// The localized string table: every text shown to the user is written as a UTF-8 key and
// turned into a host Unicode string here. Without translations, a key's text is the key.
#pragma once

#include <string>

#include "AITypes.h"
#include "HostText.h"

class StringTable {
public:
    // Takes ownership of path, which may be null.
    explicit StringTable(AIFilePathRef path);
    virtual ~StringTable();
    virtual AIErr Load() = 0;
    // A new host string for the key; the caller releases it. Throws ai::Error.
    virtual AIUnicodeStringRef TextForKey(const char* key) = 0;

    // The key's text, made from the key itself when the table has none. Throws ai::Error.
    AIUnicodeStringRef Find(const char* key);

    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

protected:
    AIFilePathRef path;  // owned
};

class WStringTable : public StringTable {
public:
    using StringTable::StringTable;
    AIErr Load() override;
    AIUnicodeStringRef TextForKey(const char* key) override;
};

// The live table, or null before start-up and after shut-down.
extern StringTable* gCurrentStringTable;

// Creates and publishes the current table for the plug-in's own file; a host code on failure.
AIErr CreateCurrentStringTable(SPPluginRef plugin);
void DestroyCurrentStringTable();

class LocaleString {
public:
    // Throws ai::Error when the text cannot be made, or when no string table exists.
    explicit LocaleString(const char* key);
    explicit LocaleString(const std::string& key);
    virtual ~LocaleString();
    LocaleString(const LocaleString&) = delete;
    LocaleString& operator=(const LocaleString&) = delete;

    const std::string& Key() const { return key; }
    // Borrowed: lives as long as this object.
    AIUnicodeStringRef Text() const { return text; }
    // A new host string holding a copy of the text. Throws ai::Error.
    zorlat::UnicodeText ToUnicode() const;

private:
    std::string key;
    AIUnicodeStringRef text;  // owned
};
