// Synthesises small PE32+ images in memory, so parser tests control every byte and know where
// each field lies when they corrupt it. One section holds the export, import and resource
// directories, in that order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pe/PeImage.h"

namespace zorlat::pe::testing {

struct ImportSpec {
    std::string library;
    std::vector<std::string> functions;
};

struct ResourceSpec {
    ResourceKey type;
    ResourceKey name;
    uint16_t language = 1033;
    std::vector<std::byte> data;
};

struct ImageSpec {
    uint16_t machine = kMachineAmd64;
    uint16_t characteristics = kCharacteristicExecutable | kCharacteristicDll | 0x0020;
    std::string libraryName = "fixture.dll";
    std::vector<std::string> exports;
    std::vector<ImportSpec> imports;
    std::vector<ImportSpec> delayImports;  // written as RVA-based descriptors
    std::vector<ResourceSpec> resources;
};

inline constexpr uint32_t kSectionRva = 0x1000;
inline constexpr size_t kSectionFileOffset = 0x200;

struct BuiltImage {
    std::vector<std::byte> bytes;
    size_t peHeader = 0;  // file offset of "PE\0\0"
    size_t coffHeader = 0;
    size_t optionalHeader = 0;
    size_t sectionTable = 0;
    size_t exportDirectory = 0;  // file offsets; 0 when the image has none
    size_t importDirectory = 0;
    size_t resourceDirectory = 0;

    size_t DataDirectoryEntry(uint32_t index) const { return optionalHeader + 112 + index * 8; }
    uint32_t RvaOf(size_t fileOffset) const {
        return static_cast<uint32_t>(fileOffset - kSectionFileOffset + kSectionRva);
    }
    size_t OffsetOf(uint32_t rva) const { return rva - kSectionRva + kSectionFileOffset; }
    uint16_t U16(size_t at) const;
    uint32_t U32(size_t at) const;
    void PutU16(size_t at, uint16_t value);
    void PutU32(size_t at, uint32_t value);
};

BuiltImage BuildImage(const ImageSpec& spec);

std::vector<std::byte> Bytes(std::string_view text);

// A PNG signature and IHDR chunk (CRC left zero), which is all the header reader looks at.
std::vector<std::byte> PngHeaderBytes(uint32_t width, uint32_t height, uint8_t bitDepth,
                                      uint8_t colourType);

}  // namespace zorlat::pe::testing
