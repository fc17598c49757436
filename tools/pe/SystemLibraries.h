// Which DLLs a plug-in may import: those every Windows installation has. A MinGW runtime DLL
// (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll) is exactly what must not appear.
#pragma once

#include <string_view>

namespace zorlat::pe {

// Case-insensitive; includes the api-ms-win-* and ext-ms-win-* API sets.
bool IsWindowsSystemLibrary(std::string_view library);

}  // namespace zorlat::pe
