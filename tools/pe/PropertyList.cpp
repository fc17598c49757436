/*
 * Converts a property list between its bytes and a PropertyList, and picks a plug-in's four
 * properties out of one. The bytes are a 10-byte header followed by records, each a 16-byte header
 * and data whose length is a multiple of 4; numbers are little-endian. ParsePropertyList accepts
 * only a list that fills the bytes exactly, and WritePropertyList pads data to the needed length.
 * That padding becomes part of the data when the list is parsed again, so text is read up to its
 * first zero.
 */
#include "pe/PropertyList.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>

namespace zorlat::pe {

namespace {

constexpr size_t kHeaderSize = 10;
constexpr size_t kPropertyHeaderSize = 16;

// Does no bounds check: the caller makes sure that four bytes exist from at onwards.
uint32_t ReadU32(std::span<const std::byte> bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= std::to_integer<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

void AppendU16(std::vector<std::byte>& out, uint16_t value) {
    out.push_back(static_cast<std::byte>(value & 0xff));
    out.push_back(static_cast<std::byte>(value >> 8));
}

void AppendU32(std::vector<std::byte>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xff));
}

std::string Describe(const Property& property) {
    return "property " + FourCharCodeText(property.vendor) + "/" + FourCharCodeText(property.key);
}

// The text before the first zero; nothing when the data holds no zero.
std::optional<std::string> TextOf(const Property& property) {
    auto zero = std::find(property.data.begin(), property.data.end(), std::byte{0});
    if (zero == property.data.end()) return std::nullopt;
    std::string text;
    std::transform(property.data.begin(), zero, std::back_inserter(text),
                   [](std::byte b) { return static_cast<char>(b); });
    return text;
}

}  // namespace

// Puts the highest byte first, so 0x41444245 reads ADBE. A single byte outside printable ASCII
// turns the whole code into hex: 1 gives 0x00000001.
std::string FourCharCodeText(uint32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((code >> shift) & 0xff);
        // Where char is signed, bytes from 0x80 up are negative and caught by the first test;
        // where it is unsigned, the second catches them.
        if (c < 0x20 || c > 0x7e) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08x", code);
            return hex;
        }
        text.push_back(c);
    }
    return text;
}

// Returns the first match when a vendor and key occur twice; id is not compared. The pointer leads
// into properties and is lost once that vector reallocates.
const Property* PropertyList::Find(uint32_t vendor, uint32_t key) const {
    auto found = std::find_if(properties.begin(), properties.end(), [&](const Property& p) {
        return p.vendor == vendor && p.key == key;
    });
    return found == properties.end() ? nullptr : &*found;
}

Expected<PropertyList> ParsePropertyList(std::span<const std::byte> bytes) {
    if (bytes.size() < kHeaderSize)
        return Error{"property list truncated: its header needs 10 bytes, there are " +
                     std::to_string(bytes.size())};
    PropertyList list;
    list.reserved = static_cast<uint16_t>(std::to_integer<uint16_t>(bytes[0]) |
                                          (std::to_integer<uint16_t>(bytes[1]) << 8));
    list.version = ReadU32(bytes, 2);
    // The check below divides the space left instead of multiplying the count, so a huge count
    // cannot overflow: 42 bytes hold at most (42 - 10) / 16 = 2 properties.
    const uint32_t count = ReadU32(bytes, 6);
    if (list.reserved != kPropertyListReserved)
        return Error{"property list: reserved word is " + std::to_string(list.reserved) +
                     ", must be 1"};
    if (list.version != kPropertyListVersion)
        return Error{"property list: version is " + std::to_string(list.version) + ", must be 0"};
    // Each property needs at least its header, so a larger count cannot be genuine.
    if (count > (bytes.size() - kHeaderSize) / kPropertyHeaderSize)
        return Error{"property list declares " + std::to_string(count) +
                     " properties, more than its " + std::to_string(bytes.size()) +
                     " bytes can hold"};
    size_t at = kHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        // The count check did not allow for data, so the space is tested again: in 42 bytes with
        // two properties, 4 bytes of data in the first put at on 30 and leave only 12 for the
        // second header. at never passes the end, so the subtraction cannot wrap.
        if (bytes.size() - at < kPropertyHeaderSize)
            return Error{"property list truncated in the header of property " + std::to_string(i)};
        Property property;
        property.vendor = ReadU32(bytes, at);
        property.key = ReadU32(bytes, at + 4);
        property.id = ReadU32(bytes, at + 8);
        const uint32_t length = ReadU32(bytes, at + 12);
        at += kPropertyHeaderSize;
        if (length % 4 != 0)
            return Error{Describe(property) + ": length " + std::to_string(length) +
                         " is not a multiple of 4"};
        if (length > bytes.size() - at)
            return Error{Describe(property) + ": its " + std::to_string(length) +
                         " bytes of data run past the end of the list"};
        property.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        list.properties.push_back(std::move(property));
    }
    if (at != bytes.size())
        return Error{"property list: " + std::to_string(bytes.size() - at) +
                     " bytes follow the last property"};
    return list;
}

std::vector<std::byte> WritePropertyList(const PropertyList& list) {
    std::vector<std::byte> out;
    AppendU16(out, list.reserved);
    AppendU32(out, list.version);
    AppendU32(out, static_cast<uint32_t>(list.properties.size()));
    for (const Property& property : list.properties) {
        // Rounds up to a multiple of 4: 5 bytes are stored as 8 with three zeros, while 4 or 0
        // bytes get no padding. The stored length counts the padding, because ParsePropertyList
        // steps by it to reach the next property.
        const size_t padded = (property.data.size() + 3) / 4 * 4;
        AppendU32(out, property.vendor);
        AppendU32(out, property.key);
        AppendU32(out, property.id);
        AppendU32(out, static_cast<uint32_t>(padded));
        out.insert(out.end(), property.data.begin(), property.data.end());
        out.resize(out.size() + (padded - property.data.size()), std::byte{0});
    }
    return out;
}

// A code is stored low byte first like any integer, so ADBE lies in the data as E, B, D, A.
std::vector<std::byte> PropertyDataFromCode(uint32_t code) { return PropertyDataFromInteger(code); }

std::vector<std::byte> PropertyDataFromInteger(uint32_t value) {
    std::vector<std::byte> out;
    AppendU32(out, value);
    return out;
}

std::vector<std::byte> PropertyDataFromText(std::string_view text) {
    std::vector<std::byte> out;
    for (char c : text) out.push_back(static_cast<std::byte>(c));
    // TextOf needs this zero: without it, a text whose length is a multiple of 4 would get no
    // padding and so have no end.
    out.push_back(std::byte{0});
    return out;
}

// All four properties are required, and others are ignored. When several are missing or malformed,
// the error names the first in the order read below.
Expected<PluginProperties> ReadPluginProperties(const PropertyList& list) {
    auto require = [&](uint32_t key) -> Expected<const Property*> {
        const Property* property = list.Find(kVendorAdobe, key);
        if (property == nullptr)
            return Error{"property list has no property ADBE/" + FourCharCodeText(key)};
        return property;
    };
    auto integer = [&](uint32_t key) -> Expected<uint32_t> {
        auto property = require(key);
        if (!property) return Error{property.error()};
        // Tested before ReadU32, which would read past the end of shorter data.
        if ((*property)->data.size() != 4)
            return Error{Describe(**property) + ": holds " +
                         std::to_string((*property)->data.size()) + " bytes, must hold 4"};
        return ReadU32((*property)->data, 0);
    };
    auto text = [&](uint32_t key) -> Expected<std::string> {
        auto property = require(key);
        if (!property) return Error{property.error()};
        auto value = TextOf(**property);
        if (!value) return Error{Describe(**property) + ": text has no terminating zero"};
        return *value;
    };

    PluginProperties result;
    auto kind = integer(kPropertyKind);
    if (!kind) return Error{kind.error()};
    auto version = integer(kPropertyInterfaceVersion);
    if (!version) return Error{version.error()};
    auto entry = text(kPropertyEntryPointWin64);
    if (!entry) return Error{entry.error()};
    auto name = text(kPropertyInternalName);
    if (!name) return Error{name.error()};
    result.kind = *kind;
    result.interfaceVersion = *version;
    result.entryPoint = *entry;
    result.internalName = *name;
    return result;
}

}  // namespace zorlat::pe
