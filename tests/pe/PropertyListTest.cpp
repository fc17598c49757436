// The plug-in property list: the byte layout written out by hand, round trips, malformed lists.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ImageBuilder.h"
#include "pe/PropertyList.h"

namespace zorlat::pe::testing {
namespace {

// A list as the host reads it, every byte spelled out: codes stand reversed in the file.
const std::vector<std::byte> kHandWritten = [] {
    // Pieces with zero bytes are built with an explicit length, since a string made from a plain
    // literal would end at its first zero.
    std::string text;
    // The header: a two-byte reserved word of 1, a four-byte version of 0 and a four-byte count of
    // 4, low byte first, 10 bytes in all.
    text += std::string("\x01\x00", 2) + std::string("\x00\x00\x00\x00", 4) +
            std::string("\x04\x00\x00\x00", 4);
    // A property is vendor, key, a four-byte zero, the data length and the data. With 4 bytes of
    // data that makes 20, and the code SPEA in the data is reversed just like the vendor and the
    // key.
    text +=
        "EBDA"
        "dnik" +
        std::string(4, '\0') + std::string("\x04\x00\x00\x00", 4) + "AEPS";
    text +=
        "EBDA"
        "srvi" +
        std::string(4, '\0') + std::string("\x04\x00\x00\x00", 4) +
        std::string("\x02\x00\x00\x00", 4);
    // The length covers the padding too: PluginMain has 10 characters, its terminating zero makes
    // 11, and one more zero brings it to 12, a multiple of 4.
    text +=
        "EBDA"
        "4668" +
        std::string(4, '\0') + std::string("\x0c\x00\x00\x00", 4) +
        std::string("PluginMain\0\0", 12);
    // Six characters, the terminating zero and one zero of padding give 8.
    text +=
        "EBDA"
        "mnip" +
        std::string(4, '\0') + std::string("\x08\x00\x00\x00", 4) + std::string("ZORLAT\0\0", 8);
    return Bytes(text);
}();

TEST(PropertyList, ReadsTheHandWrittenLayout) {
    auto list = ParsePropertyList(kHandWritten);
    ASSERT_TRUE(list.ok()) << list.error();
    ASSERT_EQ(list->properties.size(), 4u);
    EXPECT_EQ(list->properties[0].vendor, FourCharCode("ADBE"));
    EXPECT_EQ(list->properties[0].key, FourCharCode("kind"));
    auto plugin = ReadPluginProperties(*list);
    ASSERT_TRUE(plugin.ok()) << plugin.error();
    EXPECT_EQ(FourCharCodeText(plugin->kind), "SPEA");
    EXPECT_EQ(plugin->interfaceVersion, 2u);
    EXPECT_EQ(plugin->entryPoint, "PluginMain");
    EXPECT_EQ(plugin->internalName, "ZORLAT");
}

// Compared with fixed bytes and not by reading the result back, because a mistake made alike in
// the reader and the writer would survive a round trip.
TEST(PropertyList, WritesTheHandWrittenLayout) {
    PropertyList list;
    list.properties = {
        {kVendorAdobe, kPropertyKind, 0, PropertyDataFromCode(kKindSuitePlugin)},
        {kVendorAdobe, kPropertyInterfaceVersion, 0, PropertyDataFromInteger(kInterfaceVersion)},
        {kVendorAdobe, kPropertyEntryPointWin64, 0, PropertyDataFromText("PluginMain")},
        {kVendorAdobe, kPropertyInternalName, 0, PropertyDataFromText("ZORLAT")},
    };
    EXPECT_EQ(WritePropertyList(list), kHandWritten);
}

// The first character takes the highest byte, so "kind" is 0x6b696e64, and storing that number low
// byte first gives the "dnik" seen in the hand-written list. A code that is not printable text
// comes out as eight hex digits.
TEST(FourCharCode, TextOfCodes) {
    EXPECT_EQ(FourCharCode("kind"), 0x6b696e64u);
    EXPECT_EQ(FourCharCodeText(FourCharCode("8664")), "8664");
    EXPECT_EQ(FourCharCodeText(0x00000001u), "0x00000001");
}

// One edit that makes the hand-written list malformed, with a piece of the message that
// ParsePropertyList must give for it.
struct ListCorruption {
    const char* name;
    // Test names show the case, not its bytes.
    friend void PrintTo(const ListCorruption& c, std::ostream* os) { *os << c.name; }
    std::function<void(std::vector<std::byte>&)> corrupt;
    const char* expectedError;
};

// Overwrites four bytes in place, low byte first as in the file: 0x1000 is stored as 00 10 00 00.
// It never grows the vector, and an offset past the end throws.
void Put32(std::vector<std::byte>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::byte>((v >> (8 * i)) & 0xff);
}

class CorruptPropertyList : public ::testing::TestWithParam<ListCorruption> {};

TEST_P(CorruptPropertyList, GivesAClearError) {
    const ListCorruption& c = GetParam();
    // Works on a copy, because all the cases share kHandWritten.
    std::vector<std::byte> bytes = kHandWritten;
    c.corrupt(bytes);
    auto list = ParsePropertyList(bytes);
    ASSERT_FALSE(list.ok()) << c.name << " parsed although it should not";
    EXPECT_NE(list.error().find(c.expectedError), std::string::npos)
        << c.name << ": error was \"" << list.error() << "\"";
}

// Offsets in kHandWritten: header 10 bytes, then properties of 20, 20, 28 and 24 bytes.
constexpr size_t kFirstProperty = 10;
// Comes to 50, the entry point property. The length field lies 12 bytes into a property, after
// vendor, key and the four-byte zero, so the cases below write it at 62.
constexpr size_t kThirdProperty = 10 + 20 + 20;

// The length 0xfffffffc is a multiple of 4, so it gets as far as the bounds check. Added in 32
// bits to the first property's data offset, 26, it would wrap to 22 and seem to fit. With a count
// of 3, reading stops at byte 78 and leaves the last property's 24 bytes over; with a count of 5,
// the missing property is number 4, counting from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptPropertyList,
    ::testing::Values(
        ListCorruption{"empty", [](auto& b) { b.clear(); }, "truncated"},
        ListCorruption{"header cut", [](auto& b) { b.resize(9); }, "truncated"},
        ListCorruption{"reserved word not 1", [](auto& b) { b[0] = std::byte{2}; },
                       "reserved word"},
        ListCorruption{"version not 0", [](auto& b) { Put32(b, 2, 1); }, "version"},
        ListCorruption{"count beyond the bytes", [](auto& b) { Put32(b, 6, 0x40000000); },
                       "more than its"},
        ListCorruption{"one property more than present", [](auto& b) { Put32(b, 6, 5); },
                       "truncated in the header of property 4"},
        ListCorruption{"one property fewer than present", [](auto& b) { Put32(b, 6, 3); },
                       "bytes follow the last property"},
        ListCorruption{"length not a multiple of 4",
                       [](auto& b) { Put32(b, kThirdProperty + 12, 11); }, "not a multiple of 4"},
        ListCorruption{"length past the end",
                       [](auto& b) { Put32(b, kThirdProperty + 12, 0x1000); }, "run past the end"},
        ListCorruption{"length wraps around",
                       [](auto& b) { Put32(b, kFirstProperty + 12, 0xfffffffc); },
                       "run past the end"},
        ListCorruption{"cut in the last data", [](auto& b) { b.resize(b.size() - 4); },
                       "run past the end"},
        ListCorruption{"trailing bytes", [](auto& b) { b.resize(b.size() + 4); },
                       "bytes follow the last property"}),
    [](const auto& param) { return std::to_string(param.index); });

// Here the list itself is well formed and the fault lies in which properties it has or what they
// hold, so the error must come from ReadPluginProperties.
struct PluginPropertyCase {
    const char* name;
    // Test names show the case, not its bytes.
    friend void PrintTo(const PluginPropertyCase& c, std::ostream* os) { *os << c.name; }
    std::function<void(PropertyList&)> change;
    const char* expectedError;
};

class BadPluginProperties : public ::testing::TestWithParam<PluginPropertyCase> {};

TEST_P(BadPluginProperties, GivesAClearError) {
    const PluginPropertyCase& c = GetParam();
    auto list = ParsePropertyList(kHandWritten);
    ASSERT_TRUE(list.ok()) << list.error();
    // Edits the parsed list in place, which is why the list has to parse first.
    c.change(list.value());
    auto plugin = ReadPluginProperties(*list);
    ASSERT_FALSE(plugin.ok()) << c.name;
    EXPECT_NE(plugin.error().find(c.expectedError), std::string::npos)
        << c.name << ": error was \"" << plugin.error() << "\"";
}

// Positions follow the hand-written order: kind, interface version, entry point, internal name.
// The vendor case shows that a key counts only together with its vendor. "PluginMa" is 8 bytes
// long, so its length is in order and just the terminating zero is lacking.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPluginProperties,
    ::testing::Values(
        PluginPropertyCase{"no kind",
                           [](PropertyList& l) { l.properties.erase(l.properties.begin()); },
                           "ADBE/kind"},
        PluginPropertyCase{"kind of another vendor",
                           [](PropertyList& l) { l.properties[0].vendor = FourCharCode("ZORL"); },
                           "ADBE/kind"},
        PluginPropertyCase{"no entry point",
                           [](PropertyList& l) { l.properties.erase(l.properties.begin() + 2); },
                           "ADBE/8664"},
        PluginPropertyCase{"no internal name", [](PropertyList& l) { l.properties.pop_back(); },
                           "ADBE/pinm"},
        PluginPropertyCase{"interface version of 8 bytes",
                           [](PropertyList& l) { l.properties[1].data.resize(8); }, "must hold 4"},
        PluginPropertyCase{"entry point without a zero",
                           [](PropertyList& l) { l.properties[2].data = Bytes("PluginMa"); },
                           "no terminating zero"}),
    [](const auto& param) { return std::to_string(param.index); });

}  // namespace
}  // namespace zorlat::pe::testing
