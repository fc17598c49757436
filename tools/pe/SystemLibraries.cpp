/*
 * Decides whether a library name belongs to Windows: the name is lower-cased, then tested against
 * two API-set prefixes, then looked up in a fixed table.
 */
#include "pe/SystemLibraries.h"

#include <algorithm>
#include <array>
#include <string>

namespace zorlat::pe {

namespace {

// Libraries shipped with every supported Windows, lower case.
constexpr std::array<std::string_view, 33> kSystemLibraries = {
    "advapi32.dll", "bcrypt.dll",   "comctl32.dll",      "comdlg32.dll", "crypt32.dll",
    "d2d1.dll",     "dbghelp.dll",  "dwmapi.dll",        "dwrite.dll",   "gdi32.dll",
    "gdiplus.dll",  "imm32.dll",    "kernel32.dll",      "msimg32.dll",  "msvcrt.dll",
    "ntdll.dll",    "ole32.dll",    "oleaut32.dll",      "psapi.dll",    "rpcrt4.dll",
    "secur32.dll",  "setupapi.dll", "shell32.dll",       "shlwapi.dll",  "ucrtbase.dll",
    "user32.dll",   "userenv.dll",  "uxtheme.dll",       "version.dll",  "winmm.dll",
    "winspool.drv", "ws2_32.dll",   "windowscodecs.dll",
};

}  // namespace

bool IsWindowsSystemLibrary(std::string_view library) {
    std::string lower(library);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        // Folds ASCII letters only, so the result does not depend on the C locale.
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (lower.ends_with(".dll") &&
        (lower.starts_with("api-ms-win-") || lower.starts_with("ext-ms-win-")))
        return true;
    // The whole name must match, extension included: "KERNEL32.DLL" is found as "kernel32.dll",
    // but "kernel32" is not. Table entries must therefore be lower case.
    return std::find(kSystemLibraries.begin(), kSystemLibraries.end(), lower) !=
           kSystemLibraries.end();
}

}  // namespace zorlat::pe
