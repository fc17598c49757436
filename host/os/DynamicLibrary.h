// Loading a shared library with the operating system's loader, symbols resolved at once.
#pragma once

#include <filesystem>
#include <string>

namespace host::os {

class DynamicLibrary {
  public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;

    // Loads the library; on failure returns false and keeps the loader's message in Error().
    bool Load(const std::filesystem::path& file);
    // Releases this handle; the code may stay resident if the loader keeps it (see IsResident).
    void Unload();
    bool IsLoaded() const { return handle_ != nullptr; }
    void* Symbol(const char* name) const;
    const std::string& Error() const { return error_; }
    void* NativeHandle() const { return handle_; }

    // Whether the loader still holds the library in the process, without loading it.
    static bool IsResident(const std::filesystem::path& file);

  private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace host::os

namespace host::os {

// The folder of the running program.
std::filesystem::path ExecutableFolder();

// The file name the plug-in library has on this platform.
inline const char* PluginFileName() {
#if defined(_WIN32)
    return "Zorlat.aip";
#else
    return "Zorlat.so";
#endif
}

}  // namespace host::os
