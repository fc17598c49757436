// The plug-in property list (resource "PIPL" 16000): reading, writing, and the fields this host's
// plug-ins carry. Little-endian throughout; four-character codes are stored as integers whose
// value reads the code big-endian, so the characters appear reversed in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pe/Expected.h"

namespace zorlat::pe {

// 'kind' as the integer 0x6b696e64.
constexpr uint32_t FourCharCode(const char (&code)[5]) {
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
           (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}
// The code's four characters, or its hex value when one is not printable.
std::string FourCharCodeText(uint32_t code);

inline constexpr uint16_t kPropertyListResourceId = 16000;
inline constexpr uint16_t kPropertyListReserved = 1;
inline constexpr uint32_t kPropertyListVersion = 0;
inline constexpr uint32_t kVendorAdobe = FourCharCode("ADBE");
inline constexpr uint32_t kPropertyKind = FourCharCode("kind");
inline constexpr uint32_t kPropertyInterfaceVersion = FourCharCode("ivrs");
inline constexpr uint32_t kPropertyEntryPointWin64 = FourCharCode("8664");
inline constexpr uint32_t kPropertyInternalName = FourCharCode("pinm");
inline constexpr uint32_t kKindSuitePlugin = FourCharCode("SPEA");
inline constexpr uint32_t kInterfaceVersion = 2;

struct Property {
    uint32_t vendor = 0;
    uint32_t key = 0;
    uint32_t id = 0;
    std::vector<std::byte> data;  // as stored: padded with zeros to a multiple of 4
};

struct PropertyList {
    uint16_t reserved = kPropertyListReserved;
    uint32_t version = kPropertyListVersion;
    std::vector<Property> properties;

    const Property* Find(uint32_t vendor, uint32_t key) const;
};

// Reads a whole property list; any byte not accounted for by the header and the properties,
// a length that is not a multiple of 4, or a length past the end is an Error.
Expected<PropertyList> ParsePropertyList(std::span<const std::byte> bytes);

// Writes the list, padding each property's data with zeros to a multiple of 4.
std::vector<std::byte> WritePropertyList(const PropertyList& list);

// Data helpers for building a list.
std::vector<std::byte> PropertyDataFromCode(uint32_t code);
std::vector<std::byte> PropertyDataFromInteger(uint32_t value);
std::vector<std::byte> PropertyDataFromText(std::string_view text);  // adds the terminating zero

// The properties a plug-in of this host carries, read and checked.
struct PluginProperties {
    uint32_t kind = 0;
    uint32_t interfaceVersion = 0;
    std::string entryPoint;  // for 64-bit Windows
    std::string internalName;
};

// Reads kind, ivrs, 8664 and pinm (vendor ADBE); a missing one, a wrong size or an
// unterminated text is an Error. The values themselves are not judged here.
Expected<PluginProperties> ReadPluginProperties(const PropertyList& list);

}  // namespace zorlat::pe
