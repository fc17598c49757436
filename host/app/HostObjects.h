// Short-lived objects the host hands to plug-ins. A handle is the object's address; the ledger
// knows which addresses are live, so a disposed or foreign handle is refused with a code.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AITypes.h"

namespace host {

struct PluginRecord;

struct HostString {
    std::u16string text;
};

// String objects given back by plug-ins, kept for the next ones: a rebuild asks for four number
// texts per frame and disposes each at once. A string handed out is a fresh object as far as its
// holder can tell; the ledger alone decides which addresses are live, as with any allocation.
class HostStringPool {
  public:
    HostString* Take(std::u16string text) {
        if (spare_.empty()) return new HostString{std::move(text)};
        HostString* object = spare_.back().release();
        spare_.pop_back();
        object->text = std::move(text);
        return object;
    }
    // A string holding the ASCII text, in a kept object's storage when there is one.
    HostString* TakeCopy(std::string_view ascii) {
        if (spare_.empty()) return new HostString{std::u16string(ascii.begin(), ascii.end())};
        HostString* object = spare_.back().release();
        spare_.pop_back();
        object->text.assign(ascii.begin(), ascii.end());
        return object;
    }
    void Give(HostString* object) {
        if (spare_.size() >= kKept) {
            delete object;
            return;
        }
        object->text.clear();
        spare_.emplace_back(object);
    }

  private:
    static constexpr size_t kKept = 16;
    std::vector<std::unique_ptr<HostString>> spare_;
};

struct HostFilePath {
    std::filesystem::path path;
};

struct NotifierRecord {
    PluginRecord* plugin;
    std::string name;
    std::string type;
    bool active = true;
};

struct AppContextRecord {
    PluginRecord* plugin;
    int depth;  // nesting depth when entered; contexts must be left innermost first
};

struct CursorResourcesRecord {
    PluginRecord* plugin;
    int32_t currentCursor = 0;  // resource ID last set, 0 when none
};

}  // namespace host
