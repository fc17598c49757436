/*
 * Runs the host program inside the test's process and gathers what it leaves behind. RunScriptText
 * builds the command line and passes it to RunProgram, which feeds the script through a string
 * stream, captures both outputs and then picks the dumps out of the text. The temporary folder
 * holds the files of a run, so it must outlive every run that uses it.
 */
#include "ProgramTestSupport.h"

#include <fstream>
#include <random>
#include <sstream>

#include "HostSession.h"
#include "ProgramMain.h"

namespace host_program_test {

TemporaryFolder::TemporaryFolder() {
    std::random_device random;
    // Two random numbers make a clash between tests running side by side unlikely.
    path_ = std::filesystem::temp_directory_path() /
            ("zorlat-host-program-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code the removal does not throw on failure; an exception leaving a destructor
    // would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ProgramResult RunProgram(const std::vector<std::string>& arguments, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ProgramResult result;
    result.status = host::program::ProgramMain(arguments, in, out, err);
    result.out = out.str();
    result.err = err.str();
    std::istringstream lines(result.out);
    // Only lines that begin with a brace are parsed, so report text is skipped. A malformed dump
    // throws and fails the test.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("{")) result.dumps.push_back(nlohmann::json::parse(line));
    return result;
}

std::string ScriptPath(const std::filesystem::path& path) {
    const std::u8string text = path.generic_u8string();
    return "\"" + std::string(text.begin(), text.end()) + "\"";
}

ProgramResult RunScriptText(const std::string& script, const TemporaryFolder& folder,
                            const std::vector<std::string>& extra) {
    const std::u8string prefs = (folder / "preferences.json").u8string();
    const std::u8string plugin = zorlat_test::PluginFile().u8string();
    std::vector<std::string> arguments = {"run",      "-",
                                          "--prefs",  std::string(prefs.begin(), prefs.end()),
                                          "--plugin", std::string(plugin.begin(), plugin.end())};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunProgram(arguments, script);
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends as written, so byte-for-byte comparisons hold on Windows too.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace host_program_test
