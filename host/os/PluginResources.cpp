/*
 * Finds a plug-in's entry point and images through its library and checks them before handing them
 * on. On Windows the entry point's name comes from the property list resource and is then resolved
 * through DynamicLibrary, while images are copied out of the module and passed to
 * CheckPluginImage. Elsewhere the entry point has a fixed name and images are reported as
 * unsupported. The property list and image checks take plain bytes and are built on every
 * platform. Failures come back as text in the results.
 */
#include "PluginResources.h"

#include <array>
#include <utility>

#include "pe/PropertyList.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace host::os {

namespace {

namespace pe = zorlat::pe;

std::string Dimensions(uint32_t width, uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

uint32_t ReadBigEndian32(std::span<const std::byte> bytes, size_t at) {
    uint32_t value = 0;
    // The first byte is the most significant, as PNG stores its numbers: 00 00 01 02 gives 258.
    // The caller makes sure that four bytes are there.
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | std::to_integer<uint32_t>(bytes[at + i]);
    return value;
}

uint32_t Crc32(std::span<const std::byte> bytes) {
    // Built once, on the first call; each entry is the effect of one byte value on the remainder.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // The polynomial is in reflected form, so bits leave at the low end.
            for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    // Starting from all ones and inverting at the end belong to the CRC that PNG prescribes. The
    // ASCII digits 123456789 give 0xCBF43926, and empty input gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (std::byte b : bytes) crc = table[(crc ^ std::to_integer<uint32_t>(b)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string ChunkType(std::span<const std::byte> bytes, size_t at) {
    std::string type;
    for (size_t i = 0; i < 4; ++i) type.push_back(static_cast<char>(bytes[at + i]));
    return type;
}

// The chunks after the signature: each whole with a correct CRC, some image data, IEND last.
std::string ChunkProblem(std::span<const std::byte> bytes) {
    constexpr size_t kSignatureSize = 8;
    constexpr size_t kChunkOverhead = 12;  // length, type, CRC
    // Needs at least the 8 signature bytes, or the subtraction below would wrap; CheckPluginImage
    // calls this only after ReadPngHeader has accepted the data.
    size_t at = kSignatureSize;
    bool hasImageData = false;
    while (true) {
        if (bytes.size() - at < kChunkOverhead)
            return "PNG truncated: a chunk at byte " + std::to_string(at) + " is incomplete";
        const uint32_t length = ReadBigEndian32(bytes, at);
        // Compares with what is left instead of adding to the position, so a huge declared length
        // cannot overflow. With 30 bytes and a chunk at 8, up to 10 bytes of data fit.
        if (length > bytes.size() - at - kChunkOverhead)
            return "PNG truncated: chunk " + ChunkType(bytes, at + 4) + " at byte " +
                   std::to_string(at) + " declares " + std::to_string(length) +
                   " bytes of data past the end";
        const std::string type = ChunkType(bytes, at + 4);
        const uint32_t stored = ReadBigEndian32(bytes, at + 8 + length);
        // The CRC covers the type and the data but not the length field, hence 4 bytes past the
        // length and 4 more in size. For an empty IEND it covers just the type.
        if (Crc32(bytes.subspan(at + 4, length + 4)) != stored)
            return "PNG chunk " + type + " at byte " + std::to_string(at) + " has a wrong CRC";
        // Each pass moves on by at least 12 bytes and never past the end, so the loop finishes and
        // the size subtraction above stays valid.
        at += kChunkOverhead + length;
        if (type == "IDAT") hasImageData = true;
        if (type == "IEND") break;
    }
    if (!hasImageData) return "PNG has no image data (IDAT)";
    if (at != bytes.size())
        return "PNG: " + std::to_string(bytes.size() - at) + " bytes follow the IEND chunk";
    return {};
}

}  // namespace

// Fills either the name or the error, never both. Kind and interface version are checked before
// the name, so a list for another sort of plug-in is reported as such.
EntryPointName EntryPointNameFromPropertyList(std::span<const std::byte> bytes) {
    auto list = pe::ParsePropertyList(bytes);
    if (!list) return {{}, "its property list is malformed: " + list.error()};
    auto properties = pe::ReadPluginProperties(*list);
    if (!properties) return {{}, "its property list is incomplete: " + properties.error()};
    if (properties->kind != pe::kKindSuitePlugin)
        return {{},
                "its property list declares the kind " + pe::FourCharCodeText(properties->kind) +
                    ", not SPEA (a suite-based plug-in)"};
    if (properties->interfaceVersion != pe::kInterfaceVersion)
        return {{},
                "its property list declares interface version " +
                    std::to_string(properties->interfaceVersion) + ", not " +
                    std::to_string(pe::kInterfaceVersion)};
    // Callers recognise success by an empty error text, so an empty name must become an error here
    // or they would look up a nameless symbol.
    if (properties->entryPoint.empty())
        return {{}, "its property list names an empty entry point for 64-bit Windows"};
    return {properties->entryPoint, {}};
}

// Stops at the first problem, in the order header, chunks, size, alpha. Once the header has been
// read it stays in the result, even if a later check fails.
ImageCheck CheckPluginImage(std::span<const std::byte> bytes, const ImageRequirement& requirement) {
    ImageCheck check;
    auto fail = [&](std::string error) {
        check.problem = ResourceProblem::kMalformed;
        check.error = std::move(error);
        return check;
    };
    auto header = pe::ReadPngHeader(bytes);
    if (!header) return fail(header.error());
    check.header = *header;
    if (std::string problem = ChunkProblem(bytes); !problem.empty()) return fail(problem);
    // A required width of 0 accepts images of any size; the height is then not compared either.
    if (requirement.width != 0 &&
        (header->width != requirement.width || header->height != requirement.height))
        return fail("image is " + Dimensions(header->width, header->height) + " pixels, must be " +
                    Dimensions(requirement.width, requirement.height));
    if (requirement.alpha && !header->HasAlphaChannel())
        return fail("image has colour type " + std::to_string(int(header->colourType)) +
                    ", which has no alpha channel");
    return check;
}

#if defined(_WIN32)

namespace {

struct ResourceBytes {
    std::vector<std::byte> bytes;
    // Tells an absent resource from one that is present but gave no bytes.
    bool found = false;
};

// A copy of the bytes of resource type/id of a module.
ResourceBytes ReadModuleResource(HMODULE module, const wchar_t* type, uint16_t id) {
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!info) return {};
    HGLOBAL loaded = LoadResource(module, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = SizeofResource(module, info);
    ResourceBytes result;
    result.found = true;
    if (data && size > 0) {
        const auto* first = static_cast<const std::byte*>(data);
        // Copied because the data belongs to the module's mapping, which LoadPluginImage may
        // release before the bytes are used.
        result.bytes.assign(first, first + size);
    }
    return result;
}

std::wstring Wide(const char* text) {
    // Widens char by char, which is right only for ASCII names.
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

}  // namespace

EntryPoint FindPluginEntryPoint(const DynamicLibrary& library) {
    EntryPoint entry;
    auto* module = static_cast<HMODULE>(library.NativeHandle());
    if (!module) {
        entry.error = "the library is not loaded";
        return entry;
    }
    // The temporary wide string lives until the end of this statement, so its pointer stays valid
    // throughout the call.
    const ResourceBytes list = ReadModuleResource(module, Wide(kPropertyListResourceType).c_str(),
                                                  kPropertyListResourceId);
    if (!list.found) {
        entry.error =
            "it has no plug-in property list (resource \"PIPL\" 16000), so the host "
            "cannot tell its entry point";
        return entry;
    }
    EntryPointName name = EntryPointNameFromPropertyList(list.bytes);
    if (!name.error.empty()) {
        entry.error = std::move(name.error);
        return entry;
    }
    entry.name = std::move(name.name);
    // The name is already stored, so it remains in the result even when the library does not
    // export it.
    entry.address = library.Symbol(entry.name.c_str());
    if (!entry.address)
        entry.error = "its property list names the entry point \"" + entry.name +
                      "\", which the library does not export";
    return entry;
}

PluginImage LoadPluginImage(const DynamicLibrary& library, const std::filesystem::path& file,
                            uint16_t id, const ImageRequirement& requirement) {
    PluginImage image;
    const std::string what = "image resource \"PNGI\" " + std::to_string(id);
    // A data-file mapping reads the resources without running the module's code.
    HMODULE module = static_cast<HMODULE>(library.NativeHandle());
    HMODULE mapped = nullptr;
    // A loaded library is read through its own handle; only otherwise is the file mapped for this
    // call.
    if (!module) {
        mapped = LoadLibraryExW(file.wstring().c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (!mapped) {
            image.check.problem = ResourceProblem::kMissing;
            image.check.error = what + ": the plug-in's file cannot be opened (error " +
                                std::to_string(GetLastError()) + ")";
            return image;
        }
        module = mapped;
    }
    ResourceBytes resource = ReadModuleResource(module, Wide(kImageResourceType).c_str(), id);
    // Releases only the mapping made here; a handle from the library object still belongs to that
    // object.
    if (mapped) FreeLibrary(mapped);
    if (!resource.found) {
        image.check.problem = ResourceProblem::kMissing;
        image.check.error = "the plug-in has no " + what;
        return image;
    }
    // Stored before the check, so the bytes are there for the caller even if the image is refused.
    image.png = std::move(resource.bytes);
    image.check = CheckPluginImage(image.png, requirement);
    if (!image.check.ok()) image.check.error = what + ": " + image.check.error;
    return image;
}

#else

EntryPoint FindPluginEntryPoint(const DynamicLibrary& library) {
    EntryPoint entry;
    entry.name = kDefaultEntryPointName;
    entry.address = library.Symbol(kDefaultEntryPointName);
    // Symbol also returns null when nothing is loaded, so that case ends in this same message.
    if (!entry.address) entry.error = "it has no entry point PluginMain";
    return entry;
}

PluginImage LoadPluginImage(const DynamicLibrary&, const std::filesystem::path&, uint16_t id,
                            const ImageRequirement&) {
    PluginImage image;
    // A status apart from kMissing lets callers tell a platform without resources from a plug-in
    // that lacks the image.
    image.check.problem = ResourceProblem::kUnsupported;
    image.check.error = "image resource \"PNGI\" " + std::to_string(id) +
                        ": libraries on this platform carry no resources";
    return image;
}

#endif

}  // namespace host::os
