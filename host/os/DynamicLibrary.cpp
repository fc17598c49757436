/*
 * Owns one loader handle per object, with a Windows and a dlopen version of the same methods. A
 * null handle means nothing is loaded, and loading, unloading and moving all keep to that, so each
 * handle has one owner that releases it. Addresses from Symbol must not be used after the library
 * is unloaded.
 */
#include "DynamicLibrary.h"

#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host::os {

DynamicLibrary::~DynamicLibrary() { Unload(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    // Without this test a self-move would unload the library it is meant to keep.
    if (this != &other) {
        Unload();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

#if defined(_WIN32)

bool DynamicLibrary::Load(const std::filesystem::path& file) {
    // The previous library goes first, so a failed load leaves the object empty.
    Unload();
    handle_ = reinterpret_cast<void*>(LoadLibraryW(file.wstring().c_str()));
    if (!handle_) {
        error_ = "LoadLibraryW failed with error " + std::to_string(GetLastError());
        return false;
    }
    return true;
}

void DynamicLibrary::Unload() {
    if (handle_) FreeLibrary(reinterpret_cast<HMODULE>(handle_));
    handle_ = nullptr;
}

void* DynamicLibrary::Symbol(const char* name) const {
    if (!handle_) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
}

bool DynamicLibrary::IsResident(const std::filesystem::path& file) {
    // GetModuleHandleW adds no reference, so there is nothing to release.
    return GetModuleHandleW(file.wstring().c_str()) != nullptr;
}

#else

bool DynamicLibrary::Load(const std::filesystem::path& file) {
    Unload();
    // RTLD_NOW: a missing symbol fails here, not in the middle of a user's action.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* message = dlerror();
        error_ = message ? message : "dlopen failed";
        return false;
    }
    return true;
}

void DynamicLibrary::Unload() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

void* DynamicLibrary::Symbol(const char* name) const {
    // On Linux a null handle means RTLD_DEFAULT, and dlsym would search the whole process instead
    // of failing.
    if (!handle_) return nullptr;
    return dlsym(handle_, name);
}

bool DynamicLibrary::IsResident(const std::filesystem::path& file) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    // RTLD_NOLOAD still adds a reference when it finds the library; kept, it would hold the
    // library resident.
    dlclose(handle);
    return true;
}

#endif

}  // namespace host::os

namespace host::os {

std::filesystem::path ExecutableFolder() {
#if defined(_WIN32)
    std::wstring buffer(32768, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(length);
    return std::filesystem::path(buffer).parent_path();
#else
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The error_code overload does not throw; if the link cannot be read, the current folder
    // serves instead.
    return error ? std::filesystem::current_path() : self.parent_path();
#endif
}

}  // namespace host::os
