// Reads a 64-bit Windows image (PE32+) from its file bytes: headers, sections, exports, imports
// and resources. Platform-independent; every offset and size is checked against the file, so a
// truncated or garbage file gives an Error and never a read outside the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pe/Expected.h"

namespace zorlat::pe {

inline constexpr uint16_t kMachineAmd64 = 0x8664;
inline constexpr uint16_t kMachineI386 = 0x014c;
inline constexpr uint16_t kMachineArm64 = 0xaa64;
inline constexpr uint16_t kCharacteristicExecutable = 0x0002;
inline constexpr uint16_t kCharacteristicDll = 0x2000;
inline constexpr uint16_t kOptionalMagicPe32Plus = 0x20b;

struct Section {
    std::string name;  // up to 8 characters, trailing zeros removed
    uint32_t virtualAddress = 0;
    uint32_t virtualSize = 0;
    uint32_t rawOffset = 0;
    uint32_t rawSize = 0;
    uint32_t characteristics = 0;
};

struct Export {
    std::string name;
    uint32_t ordinal = 0;   // biased by the directory's ordinal base, as a loader sees it
    uint32_t rva = 0;       // address of the code, or of the forwarder text
    std::string forwarder;  // "OTHER.Function" when the export forwards, else empty
};

struct ImportedFunction {
    std::string name;  // empty when imported by ordinal
    std::optional<uint16_t> ordinal;
};

struct Import {
    std::string library;  // as written in the image, e.g. "KERNEL32.dll"
    std::vector<ImportedFunction> functions;
    bool delayLoaded = false;
};

// A resource type or name: a number, or a text (UTF-8 here; UTF-16 in the file).
struct ResourceKey {
    std::optional<uint16_t> id;
    std::string name;

    static ResourceKey Id(uint16_t value) { return {value, {}}; }
    static ResourceKey Name(std::string text) { return {std::nullopt, std::move(text)}; }
    bool IsId() const { return id.has_value(); }
    std::string ToString() const;  // "16000" or "\"PIPL\""
    friend bool operator==(const ResourceKey&, const ResourceKey&) = default;
};

// Well-known numeric resource types.
inline constexpr uint16_t kResourceTypeIcon = 3;
inline constexpr uint16_t kResourceTypeRcData = 10;
inline constexpr uint16_t kResourceTypeVersion = 16;

struct Resource {
    ResourceKey type;
    ResourceKey name;
    uint16_t language = 0;
    uint32_t codePage = 0;
    uint32_t rva = 0;
    std::span<const std::byte> data;  // points into the PeImage's bytes; valid while any copy lives
};

class PeImage {
  public:
    // Parses a whole file. The bytes are copied and kept, so Resource::data stays valid.
    static Expected<PeImage> Parse(std::span<const std::byte> file);
    static Expected<PeImage> Parse(std::vector<std::byte> file);
    static Expected<PeImage> ReadFile(const std::string& path);

    uint16_t machine() const { return machine_; }
    uint16_t characteristics() const { return characteristics_; }
    uint16_t subsystem() const { return subsystem_; }
    uint64_t image_base() const { return image_base_; }
    bool IsDll() const { return (characteristics_ & kCharacteristicDll) != 0; }
    bool IsX64() const { return machine_ == kMachineAmd64; }

    const std::vector<Section>& sections() const { return sections_; }
    const std::string& export_library_name() const { return export_library_name_; }
    const std::vector<Export>& exports() const { return exports_; }
    const std::vector<Import>& imports() const { return imports_; }  // delay-loaded ones last
    const std::vector<Resource>& resources() const { return resources_; }
    bool HasResourceDirectory() const { return has_resource_directory_; }

    const Export* FindExport(std::string_view name) const;
    // The first resource of that type and name, whatever its language.
    const Resource* FindResource(const ResourceKey& type, const ResourceKey& name) const;
    std::vector<const Resource*> ResourcesOfType(const ResourceKey& type) const;

  private:
    friend class ImageParser;

    std::shared_ptr<const std::vector<std::byte>> bytes_;
    uint16_t machine_ = 0;
    uint16_t characteristics_ = 0;
    uint16_t subsystem_ = 0;
    uint64_t image_base_ = 0;
    std::vector<Section> sections_;
    std::string export_library_name_;
    std::vector<Export> exports_;
    std::vector<Import> imports_;
    std::vector<Resource> resources_;
    bool has_resource_directory_ = false;
};

// Names a machine code ("x64", "x86", "arm64", or hex).
std::string MachineName(uint16_t machine);

}  // namespace zorlat::pe
