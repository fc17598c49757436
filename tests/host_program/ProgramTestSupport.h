// Running zorlat-host in the test's process, as a user runs it: arguments, a script, and what
// comes out (status, output, error text, and the dumps parsed).
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace host_program_test {

// A fresh folder, removed with everything in it at the end of the test.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
    // Every line of the output that is a JSON object, in order.
    std::vector<nlohmann::json> dumps;
};

// zorlat-host with these arguments and this standard input.
ProgramResult RunProgram(const std::vector<std::string>& arguments, const std::string& input = {});

// `zorlat-host run - --prefs FILE` with the script on standard input and the plug-in from the
// build; the preferences file is in `folder`, and `extra` arguments follow.
ProgramResult RunScriptText(const std::string& script, const TemporaryFolder& folder,
                            const std::vector<std::string>& extra = {});

// A path as the script writes it: UTF-8, forward slashes, quoted.
std::string ScriptPath(const std::filesystem::path& path);

std::string ReadFile(const std::filesystem::path& path);

}  // namespace host_program_test
