// Running a script from start to end: the application starts, each line is read and done in
// turn, the picture is written, the application quits.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "ScriptSession.h"

namespace host::program {

// Exit statuses of a run.
inline constexpr int kRunSucceeded = 0;
// The plug-in could not be loaded or started, did not shut down cleanly, or the picture could
// not be written.
inline constexpr int kRunFailed = 1;
// The script is wrong (its name and line are on standard error); the run stopped there.
inline constexpr int kScriptFailed = 2;

struct RunOptions {
    SessionOptions session;
    std::optional<std::filesystem::path> svgFile;
    // Where the `dump` lines go instead of the output, so that a person reads the rest.
    std::optional<std::filesystem::path> dumpsFile;
    std::string scriptName;  // as error messages name the script
};

int RunScript(const RunOptions& options, std::istream& script, std::ostream& out,
              std::ostream& err);

}  // namespace host::program
