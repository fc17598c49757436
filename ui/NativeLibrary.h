// The operating system's library loader, as the plug-in uses it for the bridge library. The one
// place in the plug-in where Linux and Windows differ.
#pragma once

#include <string>

namespace zorlat::native {

// Loads the library at a full path given in UTF-16 (wide on Windows, UTF-8 for the loader
// elsewhere), symbols resolved at once; null when the loader refuses or the path is not valid
// UTF-16.
void* OpenLibrary(const std::u16string& path);
// The address of an exported function, or null.
void* FindFunction(void* library, const char* name);
void CloseLibrary(void* library);
// Keeps the library holding this code loaded until the process ends, whatever closes it later:
// for code that something outside still points into. False when the loader refuses.
bool PinOwnLibrary();

// A loaded library, closed when the holder goes. Moving hands the library on.
class LibraryHandle {
  public:
    LibraryHandle() = default;
    explicit LibraryHandle(void* library) : library_(library) {}
    ~LibraryHandle() { CloseLibrary(library_); }
    LibraryHandle(LibraryHandle&& other) noexcept : library_(other.library_) {
        other.library_ = nullptr;
    }
    LibraryHandle& operator=(LibraryHandle&& other) noexcept {
        if (this != &other) {
            CloseLibrary(library_);
            library_ = other.library_;
            other.library_ = nullptr;
        }
        return *this;
    }
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;

    void* Get() const { return library_; }
    explicit operator bool() const { return library_ != nullptr; }

  private:
    void* library_ = nullptr;
};

}  // namespace zorlat::native
