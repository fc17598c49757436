// zorlat-host's command line: `lifecycle`, `run` and `frames`. Arguments are UTF-8.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace host::program {

// Usage errors answer 2, like a wrong script.
int ProgramMain(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err);

// --- what differs between platforms (ProgramPlatform.cpp) ---
// The program's arguments after its name, as UTF-8, whatever the platform passes.
std::vector<std::string> CommandLineArguments(int argc, char** argv);
// The per-user preferences file: in the user's configuration folder (XDG_CONFIG_HOME or
// ~/.config; %APPDATA% on Windows), else in the temporary folder.
std::filesystem::path DefaultPreferencesFile();
// Standard output without the C runtime's line-end translation (Windows' text mode), so that
// a table's bytes are the ones written.
void UseBinaryStandardOutput();

}  // namespace host::program
