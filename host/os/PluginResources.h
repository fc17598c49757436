// What the host reads from a plug-in library besides its code: the entry point its property
// list ("PIPL" 16000) names, and its images ("PNGI"). Only Windows libraries carry resources:
// there the host finds the entry point through the property list, as the real host does, and
// reads icons and cursors from the plug-in's module; elsewhere the entry point is the export
// named PluginMain and there are no images to read.
//
// The checks of the bytes are platform-independent, so every platform's tests exercise them;
// only the reading of a module's resources is Windows code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "DynamicLibrary.h"
#include "pe/PngHeader.h"

namespace host::os {

#if defined(_WIN32)
inline constexpr bool kPluginsCarryResources = true;
#else
inline constexpr bool kPluginsCarryResources = false;
#endif

inline constexpr uint16_t kPropertyListResourceId = 16000;
inline constexpr const char* kPropertyListResourceType = "PIPL";
inline constexpr const char* kImageResourceType = "PNGI";
// The entry point's name on platforms whose libraries have no property list.
inline constexpr const char* kDefaultEntryPointName = "PluginMain";

enum class ResourceProblem {
    kNone,
    kMissing,      // the module has no resource of that type and ID
    kMalformed,    // it has one, but its bytes are not what the type requires
    kUnsupported,  // this platform's libraries carry no resources
};

// --- the property list ---

struct EntryPointName {
    std::string name;  // empty when error is set
    std::string error;
};

// Reads a property list as the host does: it must parse whole and declare the plug-in kind
// SPEA, interface version 2 and a non-empty entry-point name for 64-bit Windows (vendor ADBE).
EntryPointName EntryPointNameFromPropertyList(std::span<const std::byte> bytes);

struct EntryPoint {
    void* address = nullptr;  // null when error is set
    std::string name;         // the name that was resolved
    std::string error;        // why there is no entry point: a whole sentence for the user
};

// The entry point of a loaded plug-in library: on Windows the export that the module's
// property list names (a library without a well-formed list is refused), elsewhere the export
// PluginMain.
EntryPoint FindPluginEntryPoint(const DynamicLibrary& library);

// --- images ---

// What an image resource must be beyond a well-formed PNG. Zero sides mean any size.
struct ImageRequirement {
    uint32_t width = 0;
    uint32_t height = 0;
    bool alpha = false;
};

// The tool cursor: 24 x 24 pixels with an alpha channel.
inline constexpr ImageRequirement kCursorImage{24, 24, true};

struct ImageCheck {
    zorlat::pe::PngHeader header;
    ResourceProblem problem = ResourceProblem::kNone;
    std::string error;
    bool ok() const { return problem == ResourceProblem::kNone; }
};

// Checks PNG bytes: the signature and header, every chunk whole with a correct CRC, image data
// present and IEND last with nothing after it; then the requirement. Pixels are not decoded.
ImageCheck CheckPluginImage(std::span<const std::byte> bytes, const ImageRequirement& requirement);

struct PluginImage {
    std::vector<std::byte> png;  // the resource's bytes, copied
    ImageCheck check;
    bool ok() const { return check.ok(); }
};

// Reads image resource "PNGI" id of a plug-in and checks it: from the library's module when it
// is loaded, otherwise from the file, mapped as data only so that none of its code runs (an
// in-process plug-in of the tests has a file but no loaded library). Unsupported where
// libraries carry no resources.
PluginImage LoadPluginImage(const DynamicLibrary& library, const std::filesystem::path& file,
                            uint16_t id, const ImageRequirement& requirement = {});

}  // namespace host::os
