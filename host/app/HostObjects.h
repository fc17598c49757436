// Short-lived objects the host hands to plug-ins. A handle is the object's address; the ledger
// knows which addresses are live, so a disposed or foreign handle is refused with a code.
#pragma once

#include <filesystem>
#include <string>

#include "AITypes.h"

namespace host {

struct PluginRecord;

struct HostString {
    std::u16string text;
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
