/*
 * Supplies what depends on the operating system: the arguments, the preferences path and the mode
 * of standard output. One `#ifdef` selects a whole set of definitions, so a build has one of each.
 * Both sets end the path in the same folder and file name, and compute it without creating
 * anything.
 */
#include <cstdlib>

#include "ProgramMain.h"

#ifdef _WIN32
// windows.h first: shellapi.h builds on its declarations.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace host::program {

namespace {
constexpr const char* kFolderName = "zorlat-host";
constexpr const char* kFileName = "preferences.json";
}  // namespace

#ifdef _WIN32

namespace {
std::string ToUtf8(const wchar_t* text) {
    // The length -1 counts the closing zero too: "ab" gives 3, and the string gets 2 characters. 0
    // means failure, 1 an empty text.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}
}  // namespace

std::vector<std::string> CommandLineArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(ToUtf8(wide[i]));
    // The array and its strings are one block that the caller must free, here after the copies are
    // made.
    LocalFree(wide);
    return arguments;
}

std::filesystem::path DefaultPreferencesFile() {
    if (const wchar_t* appData = _wgetenv(L"APPDATA"); appData && *appData)
        return std::filesystem::path(appData) / kFolderName / kFileName;
    return std::filesystem::temp_directory_path() / kFolderName / kFileName;
}

void UseBinaryStandardOutput() { _setmode(_fileno(stdout), _O_BINARY); }

#else

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::filesystem::path DefaultPreferencesFile() {
    // A relative or empty value is passed over, so `conf` falls through to HOME.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::filesystem::path(config) / kFolderName / kFileName;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".config" / kFolderName / kFileName;
    return std::filesystem::temp_directory_path() / kFolderName / kFileName;
}

void UseBinaryStandardOutput() {}

#endif

}  // namespace host::program
