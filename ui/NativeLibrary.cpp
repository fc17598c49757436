#include "ui/NativeLibrary.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>

#include <optional>
#endif

namespace zorlat::native {

#if defined(_WIN32)

void* OpenLibrary(const std::u16string& path) {
    // The loader reads up to the first null unit, so a path with one inside would name a
    // different, shorter path.
    if (path.find(u'\0') != std::u16string::npos) return nullptr;
    std::wstring wide(path.begin(), path.end());  // wchar_t is a UTF-16 unit on Windows
    return reinterpret_cast<void*>(LoadLibraryW(wide.c_str()));
}

void* FindFunction(void* library, const char* name) {
    if (!library) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseLibrary(void* library) {
    if (library) FreeLibrary(static_cast<HMODULE>(library));
}

bool PinOwnLibrary() {
    HMODULE module = nullptr;
    return GetModuleHandleExW(
               GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
               reinterpret_cast<LPCWSTR>(reinterpret_cast<const void*>(&PinOwnLibrary)),
               &module) != 0;
}

#else

namespace {
// Lone surrogates have no UTF-8 form: such a path names no file the loader could find.
std::optional<std::string> Utf16ToUtf8(const std::u16string& units) {
    std::string bytes;
    bytes.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return std::nullopt;
            // The pair becomes one code point, and ++i consumes its second unit: D83D DE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return std::nullopt;
        }
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Each trailing byte carries six bits: U+3042 becomes E3 81 82.
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}
}  // namespace

void* OpenLibrary(const std::u16string& path) {
    std::optional<std::string> bytes = Utf16ToUtf8(path);
    // A zero unit converts to a zero byte, where dlopen would stop reading.
    if (!bytes || bytes->find('\0') != std::string::npos) return nullptr;
    // With RTLD_NOW an unresolved symbol fails here, not at a later call into the library.
    return dlopen(bytes->c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindFunction(void* library, const char* name) {
    if (!library) return nullptr;
    return dlsym(library, name);
}

void CloseLibrary(void* library) {
    if (library) dlclose(library);
}

bool PinOwnLibrary() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&PinOwnLibrary), &info) == 0 || !info.dli_fname)
        return false;
    // Reopening the loaded library with this flag keeps it; the reference taken stays taken.
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

#endif

}  // namespace zorlat::native
