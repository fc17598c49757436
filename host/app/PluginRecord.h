// What the host keeps of one loaded plug-in. The plug-in's SPPluginRef points at its record.
#pragma once

#include <filesystem>
#include <string>

#include "DynamicLibrary.h"
#include "SPCallers.h"

namespace host {

struct PluginRecord {
    std::filesystem::path file;
    os::DynamicLibrary library;
    SPPluginMainProc main = nullptr;
    void* globals = nullptr;  // the plug-in's globals slot, kept between messages
    std::string name;         // set by the plug-in through the SP Plug-ins Suite
    int64_t accessCount = 0;  // outstanding access references
    bool started = false;     // a "Startup" message succeeded and no "Shutdown" followed

    SPPluginRef Ref() { return reinterpret_cast<SPPluginRef>(this); }
};

}  // namespace host
