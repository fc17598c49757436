// The localized string table: every text shown to the user is written as a UTF-8 key and
// turned into a host Unicode string here. Without translations, a key's text is the key.
#pragma once

#include <string>
#include <utility>

#include "AITypes.h"
#include "hostcall/HostText.h"

class StringTable {
  public:
    // The table of the plug-in's file, whose path may be empty.
    explicit StringTable(zorlat::HostPath path);
    virtual ~StringTable();
    virtual AIErr Load() = 0;
    // A new host string for the key; the caller releases it. Throws ai::Error.
    virtual AIUnicodeStringRef TextForKey(const char* key) = 0;

    // The key's text, made from the key itself when the table has none. Throws ai::Error.
    AIUnicodeStringRef Find(const char* key);

    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

  protected:
    zorlat::HostPath path;
};

class WStringTable : public StringTable {
  public:
    using StringTable::StringTable;
    AIErr Load() override;
    AIUnicodeStringRef TextForKey(const char* key) override;
};

// The live table, or null before start-up and after shut-down. Owned by the library (see
// CreateCurrentStringTable), only borrowed here.
extern StringTable* gCurrentStringTable;

// Creates and publishes the current table for the plug-in's own file, replacing one that
// exists; a host code on failure.
AIErr CreateCurrentStringTable(SPPluginRef plugin);
void DestroyCurrentStringTable();

// The current table as one holder made it: destroyed by Destroy or when the holder goes, unless
// it has been destroyed already. Moving hands it on.
class CurrentStringTable {
  public:
    CurrentStringTable() = default;
    ~CurrentStringTable() { Destroy(); }
    CurrentStringTable(CurrentStringTable&& other) noexcept
        : made_(std::exchange(other.made_, false)) {}
    CurrentStringTable& operator=(CurrentStringTable&&) = delete;
    CurrentStringTable(const CurrentStringTable&) = delete;
    CurrentStringTable& operator=(const CurrentStringTable&) = delete;

    AIErr Create(SPPluginRef plugin);
    void Destroy();

  private:
    bool made_ = false;
};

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
    AIUnicodeStringRef Text() const { return text.Get(); }
    // A new host string holding a copy of the text. Throws ai::Error.
    zorlat::UnicodeText ToUnicode() const;

  private:
    std::string key;
    zorlat::UnicodeText text;
};
