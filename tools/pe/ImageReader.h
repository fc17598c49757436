// Bounds-checked reads from an image's bytes, by file offset or by relative virtual address.
// Internal to zorlat_pe. Sizes are computed in 64 bits so no sum of file fields can wrap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "pe/PeImage.h"

namespace zorlat::pe::detail {

class ImageReader {
  public:
    explicit ImageReader(std::span<const std::byte> file) : file_(file) {}

    std::span<const std::byte> file() const { return file_; }

    // The bytes [offset, offset + size) of the file, or nothing when they are not all there.
    std::optional<std::span<const std::byte>> At(uint64_t offset, uint64_t size) const;

    // Set once the section table is known; RVAs below the headers' size map to themselves.
    void SetLayout(const std::vector<Section>* sections, uint32_t sizeOfHeaders) {
        sections_ = sections;
        size_of_headers_ = sizeOfHeaders;
    }

    // The file offset of an RVA and how many bytes of the file follow it inside its section.
    struct Mapping {
        uint64_t offset;
        uint64_t available;
    };
    std::optional<Mapping> Map(uint32_t rva) const;

    // size bytes at rva, all inside one section's file data.
    std::optional<std::span<const std::byte>> AtRva(uint32_t rva, uint64_t size) const;
    // Everything from rva to the end of its section's file data.
    std::optional<std::span<const std::byte>> TailAtRva(uint32_t rva) const;
    // A zero-terminated string at rva, at most max_length characters before the zero.
    std::optional<std::string> StringAtRva(uint32_t rva, size_t maxLength = 4096) const;

  private:
    std::span<const std::byte> file_;
    const std::vector<Section>* sections_ = nullptr;
    uint32_t size_of_headers_ = 0;
};

inline uint16_t ReadU16(std::span<const std::byte> bytes, size_t at) {
    return static_cast<uint16_t>(std::to_integer<uint16_t>(bytes[at]) |
                                 (std::to_integer<uint16_t>(bytes[at + 1]) << 8));
}
inline uint32_t ReadU32(std::span<const std::byte> bytes, size_t at) {
    return static_cast<uint32_t>(ReadU16(bytes, at)) |
           (static_cast<uint32_t>(ReadU16(bytes, at + 2)) << 16);
}
inline uint64_t ReadU64(std::span<const std::byte> bytes, size_t at) {
    return static_cast<uint64_t>(ReadU32(bytes, at)) |
           (static_cast<uint64_t>(ReadU32(bytes, at + 4)) << 32);
}

std::string Hex(uint64_t value);

// Parses the resource tree whose root is at root_rva; fills resources or returns why not.
std::optional<Error> ParseResources(const ImageReader& reader, uint32_t rootRva,
                                    std::vector<Resource>& resources);

}  // namespace zorlat::pe::detail
