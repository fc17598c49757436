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

}  // namespace zorlat::native
