#include "ProgramMain.h"

#include <fstream>
#include <optional>

#include "DynamicLibrary.h"
#include "FramesCommand.h"
#include "HostApp.h"
#include "LifecycleReport.h"
#include "ScriptRunner.h"
#include "StandInSuites.h"

namespace host::program {

namespace {

// Kept apart from kUsageEnd because Usage prints the default preferences path, known only at run
// time, between the two.
constexpr const char* kUsage =
    "usage: zorlat-host run SCRIPT [--svg FILE] [--dumps FILE] [--prefs FILE] [--plugin FILE]\n"
    "                              [--code-page utf8|932]\n"
    "         runs the script (- reads it from standard input) with the plug-in loaded;\n"
    "         --svg writes a picture of the document at the end, --dumps writes the\n"
    "         dump lines to FILE instead of standard output, --prefs names the\n"
    "         preferences file (default: ";

constexpr const char* kUsageEnd =
    ")\n"
    "       zorlat-host lifecycle [--plugin FILE] [--code-page utf8|932]\n"
    "         loads the plug-in, starts it up, lists what it registered and acquired,\n"
    "         and shuts it down\n";

// Going through std::u8string makes the path decode the bytes as UTF-8; a plain std::string would
// be read in the platform's native narrow encoding, which on Windows need not be UTF-8.
std::filesystem::path PathOf(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

int Usage(std::ostream& err, const std::string& problem) {
    if (!problem.empty()) err << "zorlat-host: " << problem << "\n";
    err << kUsage << DefaultPreferencesFile().string() << kUsageEnd << kFramesUsage;
    return kScriptFailed;
}

struct Arguments {
    std::string command;
    std::optional<std::string> script;
    std::optional<std::filesystem::path> svg;
    std::optional<std::filesystem::path> dumps;
    std::optional<std::filesystem::path> prefs;
    // Without --plugin the plug-in is looked for beside the executable.
    std::filesystem::path plugin = os::ExecutableFolder() / os::PluginFileName();
    os::CodePage codePage = os::CodePage::kUtf8;
};

// Empty when the arguments are fine; otherwise what is wrong with them.
std::string Read(const std::vector<std::string>& given, Arguments& arguments) {
    if (given.empty()) return "no command given";
    arguments.command = given[0];
    if (arguments.command != "run" && arguments.command != "lifecycle")
        return "unknown command '" + arguments.command + "'";
    const bool run = arguments.command == "run";
    for (size_t i = 1; i < given.size(); ++i) {
        const std::string& option = given[i];
        // An option given as the last word has no value, so it matches no branch below and is
        // reported as an unexpected argument.
        const bool hasValue = i + 1 < given.size();
        if (option == "--plugin" && hasValue) {
            arguments.plugin = PathOf(given[++i]);
        } else if (option == "--code-page" && hasValue) {
            const std::string& page = given[++i];
            const std::optional<os::CodePage> codePage = os::CodePageOption(page);
            if (!codePage) return "unknown code page '" + page + "'";
            arguments.codePage = *codePage;
        } else if (run && option == "--svg" && hasValue) {
            arguments.svg = PathOf(given[++i]);
        } else if (run && option == "--dumps" && hasValue) {
            arguments.dumps = PathOf(given[++i]);
        } else if (run && option == "--prefs" && hasValue) {
            arguments.prefs = PathOf(given[++i]);
        } else if (run && !arguments.script && (option == "-" || !option.starts_with("--"))) {
            // Only the first such word is the script: in `run a.txt b.txt` the second falls
            // through to the error. A lone `-` is let through because it means standard input.
            arguments.script = option;
        } else {
            return "unexpected argument '" + option + "'";
        }
    }
    if (run && !arguments.script) return "no script given";
    return {};
}

int Run(const Arguments& arguments, std::istream& in, std::ostream& out, std::ostream& err) {
    RunOptions options;
    options.session.plugin = arguments.plugin;
    options.session.applicationFolder = os::ExecutableFolder();
    options.session.codePage = arguments.codePage;
    options.session.preferencesFile = arguments.prefs.value_or(DefaultPreferencesFile());
    options.svgFile = arguments.svg;
    options.dumpsFile = arguments.dumps;
    std::error_code error;
    const std::filesystem::path folder = options.session.preferencesFile.parent_path();
    // A bare file name has an empty parent and needs no folder. The error_code overloads report a
    // file system failure without throwing, so the message below can name the folder.
    if (!folder.empty() && !std::filesystem::exists(folder, error) &&
        !std::filesystem::create_directories(folder, error)) {
        err << "zorlat-host: cannot make the folder " << folder.string()
            << " for the preferences\n";
        return kRunFailed;
    }
    if (*arguments.script == "-") {
        options.scriptName = "-";
        return RunScript(options, in, out, err);
    }
    options.scriptName = *arguments.script;
    // Opened in binary so that line ends arrive unchanged; ParseLine drops a carriage return left
    // before the line break.
    std::ifstream file(PathOf(*arguments.script), std::ios::binary);
    if (!file) {
        err << "zorlat-host: cannot open the script " << *arguments.script << "\n";
        return kScriptFailed;
    }
    return RunScript(options, file, out, err);
}

}  // namespace

int ProgramMain(const std::vector<std::string>& given, std::istream& in, std::ostream& out,
                std::ostream& err) {
    if (!given.empty() && given[0] == "frames") {
        UseBinaryStandardOutput();
        return RunFrames(std::vector<std::string>(given.begin() + 1, given.end()), out, err);
    }
    Arguments arguments;
    if (std::string problem = Read(given, arguments); !problem.empty()) return Usage(err, problem);
    try {
        if (arguments.command == "run") return Run(arguments, in, out, err);
        HostOptions options;
        options.applicationFolder = os::ExecutableFolder();
        options.codePage = arguments.codePage;
        HostApp app(options, StandInSuites());
        return RunLifecycle(app, arguments.plugin, out, err);
    } catch (const std::exception& error) {
        err << "zorlat-host: " << error.what() << "\n";
        return kRunFailed;
    }
}

}  // namespace host::program
