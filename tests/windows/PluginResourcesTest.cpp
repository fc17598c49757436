// The host's checks of a plug-in's property list and images, on bytes made here. These checks
// are platform-independent code, so they run on every platform; reading them out of a loaded
// Windows module is WindowsLoaderTest.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "PluginResources.h"
#include "TestPng.h"
#include "pe/PropertyList.h"

namespace {

namespace pe = zorlat::pe;
using host::os::ImageRequirement;
using host::os::ResourceProblem;
using zorlat_test::MakePng;
using zorlat_test::PngShape;

// --- the property list ---

pe::Property MakeProperty(uint32_t key, std::vector<std::byte> data,
                          uint32_t vendor = pe::kVendorAdobe) {
    // The vendor comes first in the property, though the key comes first in the parameters.
    return {vendor, key, 0, std::move(data)};
}

// The list a plug-in of this host carries, naming the given entry point.
pe::PropertyList PluginList(std::string_view entry = "PluginMain") {
    pe::PropertyList list;
    // The kind has to stay first: the case "kind under another vendor" changes it by index 0.
    list.properties = {
        MakeProperty(pe::kPropertyKind, pe::PropertyDataFromCode(pe::kKindSuitePlugin)),
        MakeProperty(pe::kPropertyInterfaceVersion, pe::PropertyDataFromInteger(2)),
        MakeProperty(pe::kPropertyEntryPointWin64, pe::PropertyDataFromText(entry)),
        MakeProperty(pe::kPropertyInternalName, pe::PropertyDataFromText("Zorlat")),
    };
    return list;
}

// Works on its own copy of the list and returns it written out without the properties of that key,
// whatever their vendor. A key that is not in the list changes nothing.
std::vector<std::byte> Without(pe::PropertyList list, uint32_t key) {
    std::erase_if(list.properties, [&](const pe::Property& p) { return p.key == key; });
    return pe::WritePropertyList(list);
}

std::vector<std::byte> WithData(pe::PropertyList list, uint32_t key, std::vector<std::byte> data) {
    // PluginList has each key once, so data is moved at most once. With a repeated key the second
    // property would get a moved-from vector.
    for (pe::Property& p : list.properties)
        if (p.key == key) p.data = std::move(data);
    return pe::WritePropertyList(list);
}

struct ListCase {
    const char* name;
    // A function, so that the bytes are made inside the running test and not while gtest gathers
    // the cases.
    std::function<std::vector<std::byte>()> bytes;
    std::string entry;         // the name found, when the list is accepted
    std::string errorExcerpt;  // part of the message, when it is refused
};

// gtest prints a parameter through this operator; without it the output would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const ListCase& c) { return out << c.name; }

class PropertyListEntry : public ::testing::TestWithParam<ListCase> {};

TEST_P(PropertyListEntry, GivesTheNameOrSaysWhyNot) {
    const ListCase& c = GetParam();
    const host::os::EntryPointName found = host::os::EntryPointNameFromPropertyList(c.bytes());
    // An empty excerpt selects the accepting branch, so a case that expects a refusal must name
    // part of the message.
    if (c.errorExcerpt.empty()) {
        EXPECT_EQ(found.error, "") << c.name;
        EXPECT_EQ(found.name, c.entry) << c.name;
    } else {
        // A refusal must leave the name empty, so that no half-checked name comes along with an
        // error.
        EXPECT_EQ(found.name, "") << c.name;
        EXPECT_NE(found.error.find(c.errorExcerpt), std::string::npos)
            << c.name << ": the message \"" << found.error << "\" lacks \"" << c.errorExcerpt
            << "\"";
    }
}

// Keeps the first bytes; a keep above the size would add zeros instead. Cut(Png(), 20) leaves the
// 8-byte signature, the length and type of IHDR (4 each) and the width (4), so the header ends
// before the height. Cutting 12 bytes off the end takes away exactly IEND: length, type and CRC,
// with no data.
std::vector<std::byte> Cut(std::vector<std::byte> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListEntry,
    ::testing::Values(
        ListCase{"the plug-in's list", [] { return pe::WritePropertyList(PluginList()); },
                 "PluginMain", ""},
        ListCase{"another entry-point name",
                 [] { return pe::WritePropertyList(PluginList("OtherMain")); }, "OtherMain", ""},
        ListCase{"properties in another order",
                 [] {
                     pe::PropertyList list = PluginList();
                     // Puts the internal name first and the kind last, so a reader that relies on
                     // positions instead of keys fails here.
                     std::reverse(list.properties.begin(), list.properties.end());
                     return pe::WritePropertyList(list);
                 },
                 "PluginMain", ""},
        ListCase{"an empty resource", [] { return std::vector<std::byte>{}; }, "", "malformed"},
        ListCase{"a header cut short", [] { return Cut(pe::WritePropertyList(PluginList()), 7); },
                 "", "malformed"},
        ListCase{"the last property cut short",
                 [] {
                     auto bytes = pe::WritePropertyList(PluginList());
                     // Everything before the cut is intact, so the damage shows only when the
                     // reader gets to the last property.
                     return Cut(bytes, bytes.size() - 4);
                 },
                 "", "malformed"},
        ListCase{"bytes after the last property",
                 [] {
                     auto bytes = pe::WritePropertyList(PluginList());
                     // All properties are still whole; a reader that stops after the last one
                     // without comparing sizes would accept this.
                     bytes.resize(bytes.size() + 4, std::byte{0});
                     return bytes;
                 },
                 "", "malformed"},
        ListCase{"reserved word 0",
                 [] {
                     auto bytes = pe::WritePropertyList(PluginList());
                     // One byte changes and the size stays the same, so the refusal has to come
                     // from the leading word.
                     bytes[0] = std::byte{0};
                     return bytes;
                 },
                 "", "malformed"},
        ListCase{"no kind", [] { return Without(PluginList(), pe::kPropertyKind); }, "",
                 "ADBE/kind"},
        ListCase{"kind under another vendor",
                 [] {
                     pe::PropertyList list = PluginList();
                     // The key stays as it was. A lookup by key alone would still find the kind,
                     // while one by vendor and key must report it missing.
                     list.properties[0].vendor = pe::FourCharCode("XMPL");
                     return pe::WritePropertyList(list);
                 },
                 "", "ADBE/kind"},
        ListCase{"kind SPEX",
                 [] {
                     // The property is there with another code, so the message has to name the
                     // code found and not a missing property.
                     return WithData(PluginList(), pe::kPropertyKind,
                                     pe::PropertyDataFromCode(pe::FourCharCode("SPEX")));
                 },
                 "", "kind SPEX"},
        ListCase{"interface version 1",
                 [] {
                     return WithData(PluginList(), pe::kPropertyInterfaceVersion,
                                     pe::PropertyDataFromInteger(1));
                 },
                 "", "interface version 1"},
        ListCase{"no entry point",
                 [] { return Without(PluginList(), pe::kPropertyEntryPointWin64); }, "",
                 "ADBE/8664"},
        ListCase{"an empty entry-point name",
                 [] {
                     // The property is present but holds no name, which must give another message
                     // than the missing property in the case before.
                     return WithData(PluginList(), pe::kPropertyEntryPointWin64,
                                     pe::PropertyDataFromText(""));
                 },
                 "", "empty entry point"},
        ListCase{"an entry-point name without its zero",
                 [] {
                     // Built by hand because PropertyDataFromText would end the text with a zero.
                     // "PluginMa" has eight letters, a multiple of four, so no padding is needed
                     // that could pass for that zero.
                     std::vector<std::byte> text;
                     for (char c : std::string_view("PluginMa")) text.push_back(std::byte(c));
                     return WithData(PluginList(), pe::kPropertyEntryPointWin64, text);
                 },
                 "", "no terminating zero"},
        ListCase{"no internal name",
                 [] { return Without(PluginList(), pe::kPropertyInternalName); }, "", "ADBE/pinm"}),
    [](const ::testing::TestParamInfo<ListCase>& param) {
        std::string name;
        // gtest takes only letters, digits and underscores in a test name, and each name once:
        // "kind SPEX" becomes kind_SPEX. Two case names that differ only in punctuation would
        // collide.
        for (char c : std::string_view(param.param.name)) name += std::isalnum(c) ? c : '_';
        return name;
    });

// --- images ---

struct ImageCase {
    const char* name;
    std::function<std::vector<std::byte>()> bytes;
    ImageRequirement requirement;
    std::string errorExcerpt;  // empty: the image is accepted
};

std::ostream& operator<<(std::ostream& out, const ImageCase& c) { return out << c.name; }

// Has the same name as the result type in host::os, which is why the test below spells that one
// out in full.
class ImageCheck : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageCheck, AcceptsOrSaysWhatIsWrong) {
    const ImageCase& c = GetParam();
    const host::os::ImageCheck check = host::os::CheckPluginImage(c.bytes(), c.requirement);
    if (c.errorExcerpt.empty()) {
        EXPECT_TRUE(check.ok()) << c.name << ": " << check.error;
        EXPECT_EQ(check.problem, ResourceProblem::kNone) << c.name;
    } else {
        // A sound PNG of the wrong size or without alpha counts as malformed too, not just damaged
        // bytes.
        EXPECT_EQ(check.problem, ResourceProblem::kMalformed) << c.name;
        EXPECT_NE(check.error.find(c.errorExcerpt), std::string::npos)
            << c.name << ": the message \"" << check.error << "\" lacks \"" << c.errorExcerpt
            << "\"";
    }
}

// The default shape is one the cursor requirement accepts, so the damaged images below start from
// a good one.
std::vector<std::byte> Png(PngShape shape = {}) { return MakePng(shape); }

// The PNG with one byte of the first chunk of that type changed, at offset from the chunk's
// start (0 is its length field, 8 its first data byte).
std::vector<std::byte> Flipped(const std::string& type, size_t offset) {
    auto png = Png();
    // Flipping the lowest bit always changes the byte, and the stored CRC is not recomputed. For
    // IHDR, offset 8 + 13 = 21 is the first CRC byte: 4 of length, 4 of type and 13 of data come
    // before it. An offset past the end of the image throws.
    png.at(zorlat_test::FindChunk(png, type) + offset) ^= std::byte{0x01};
    return png;
}

// Demands neither a size nor an alpha channel, so a case using it can fail only on the PNG's own
// structure.
constexpr ImageRequirement kAny{};
constexpr ImageRequirement kCursor = host::os::kCursorImage;

// The numbers in a shape are width, height and PNG colour type: 0 is grey, 2 RGB, 4 grey with
// alpha, 6 RGBA.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageCheck,
    ::testing::Values(
        ImageCase{"a 24 x 24 RGBA cursor", [] { return Png(); }, kCursor, ""},
        ImageCase{"a 24 x 24 grey and alpha cursor",
                  [] {
                      return Png({24, 24, 4});
                  },
                  kCursor, ""},
        ImageCase{"a 16 x 16 cursor",
                  [] {
                      return Png({16, 16, 6});
                  },
                  kCursor, "16 x 16"},
        ImageCase{"a 24 x 16 cursor",
                  [] {
                      // The width is right, so this fails only if the height is checked as well.
                      return Png({24, 16, 6});
                  },
                  kCursor, "24 x 16"},
        ImageCase{"an RGB cursor",
                  [] {
                      return Png({24, 24, 2});
                  },
                  kCursor, "no alpha channel"},
        ImageCase{"a grey cursor",
                  [] {
                      return Png({24, 24, 0});
                  },
                  kCursor, "no alpha channel"},
        ImageCase{"an RGB icon of any size",
                  [] {
                      // The same colour type is refused for the cursor above; here the requirement
                      // asks for no alpha.
                      return Png({32, 20, 2});
                  },
                  kAny, ""},
        ImageCase{"an empty resource", [] { return std::vector<std::byte>{}; }, kAny, "signature"},
        ImageCase{"a GIF",
                  [] {
                      std::vector<std::byte> gif;
                      // The length 10 is needed because the text contains zeros: without it the
                      // view would end after 7 bytes. The last four bytes are the GIF's size, 24 x
                      // 24 in little-endian order, so the size gives no reason to refuse it.
                      for (char c : std::string_view("GIF89a\x18\0\x18\0", 10))
                          gif.push_back(std::byte(c));
                      return gif;
                  },
                  kAny, "signature"},
        ImageCase{"a header cut short", [] { return Cut(Png(), 20); }, kAny, "truncated"},
        ImageCase{"image data cut short", [] { return Cut(Png(), Png().size() / 2); }, kAny,
                  "truncated"},
        ImageCase{"no IEND", [] { return Cut(Png(), Png().size() - 12); }, kAny, "truncated"},
        ImageCase{"a changed pixel byte", [] { return Flipped("IDAT", 40); }, kAny, "IDAT"},
        ImageCase{"a changed header CRC", [] { return Flipped("IHDR", 8 + 13); }, kAny,
                  "wrong CRC"},
        ImageCase{"no image data",
                  [] {
                      // The false leaves out the image data, while the header stays that of an
                      // acceptable cursor.
                      return Png({24, 24, 6, false});
                  },
                  kAny, "no image data"},
        ImageCase{"bytes after IEND",
                  [] {
                      auto png = Png();
                      png.push_back(std::byte{0});
                      return png;
                  },
                  kAny, "follow the IEND"}),
    [](const ::testing::TestParamInfo<ImageCase>& param) {
        std::string name;
        for (char c : std::string_view(param.param.name)) name += std::isalnum(c) ? c : '_';
        return name;
    });

// --- the plug-in's own images, as committed ---

struct CommittedImage {
    const char* file;
    ImageRequirement requirement;
};

// Reads the images from the source tree, so a changed icon or cursor that the host would refuse
// fails here, before any plug-in is loaded.
TEST(CommittedImages, AreWhatTheHostAccepts) {
    const std::filesystem::path folder =
        std::filesystem::path(ZORLAT_SOURCE_DIR) / "resources" / "images";
    const CommittedImage images[] = {
        {"ToolIconLight.png", {24, 24, true}},
        {"ToolIconDark.png", {24, 24, true}},
        {"Cursor.png", host::os::kCursorImage},
    };
    for (const CommittedImage& image : images) {
        // Binary mode matters on Windows: text mode would turn CR LF into LF and take 0x1A as the
        // end of the file, and the PNG signature contains both.
        std::ifstream in(folder / image.file, std::ios::binary);
        // Ends the whole test, so the images after an unreadable one are not checked in that run.
        ASSERT_TRUE(in) << (folder / image.file).string() << " cannot be read";
        std::vector<std::byte> bytes;
        // Stream buffer iterators pass every byte on; formatted reading would skip those that look
        // like white space.
        std::transform(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(),
                       std::back_inserter(bytes), [](char c) { return std::byte(c); });
        const host::os::ImageCheck check = host::os::CheckPluginImage(bytes, image.requirement);
        EXPECT_TRUE(check.ok()) << image.file << ": " << check.error;
    }
}

}  // namespace
