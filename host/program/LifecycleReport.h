// Start a plug-in, tell what it registered and acquired, shut it down, tell what is left.
#pragma once

#include <filesystem>
#include <ostream>

#include "HostApp.h"

namespace host {

// 0 when the plug-in started and shut down leaving nothing outstanding; 1 otherwise.
int RunLifecycle(HostApp& app, const std::filesystem::path& plugin, std::ostream& out,
                 std::ostream& err);

}  // namespace host
