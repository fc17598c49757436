// The resource tree of synthesised images: lookups by name and number, and malformed trees.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ImageBuilder.h"
#include "pe/PeImage.h"

namespace zorlat::pe::testing {
namespace {

// Checks how the parser walks the three-level resource tree of type, name and language, and how
// lookups answer from it. ResourceSpecs supplies the image for all tests here: named and numbered
// types, a non-ASCII name, one resource in two languages and one without data. The good-path tests
// parse it as built and compare bytes through Text. For the malformed trees, Locate first follows
// the first branch of the intact tree down to its data entry, then a case overwrites one field on
// that path, and Parse must refuse the result with the expected words.
ImageSpec ResourceSpecs() {
    ImageSpec spec;
    spec.exports = {"PluginMain"};
    spec.resources = {
        {ResourceKey::Name("PIPL"), ResourceKey::Id(16000), 1033, Bytes("property list")},
        {ResourceKey::Name("PNGI"), ResourceKey::Id(16050), 1033, Bytes("light")},
        {ResourceKey::Name("PNGI"), ResourceKey::Id(16051), 1033, Bytes("dark")},
        {ResourceKey::Name("PNGI"), ResourceKey::Id(16060), 1033, Bytes("cursor")},
        {ResourceKey::Id(kResourceTypeRcData), ResourceKey::Name("B\xc3\xa4r\xe2\x82\xac"), 0,
         Bytes("utf-16 name")},
        {ResourceKey::Id(kResourceTypeRcData), ResourceKey::Id(7), 1031, Bytes("german")},
        {ResourceKey::Id(kResourceTypeRcData), ResourceKey::Id(7), 1041, Bytes("japanese")},
        {ResourceKey::Id(kResourceTypeRcData), ResourceKey::Id(8), 1033, {}},
    };
    return spec;
}

// Turns bytes into a string so that a failed comparison prints readable text. An empty span gives
// an empty string.
std::string Text(std::span<const std::byte> data) {
    std::string text;
    for (std::byte b : data) text.push_back(static_cast<char>(b));
    return text;
}

TEST(Resources, EveryResourceIsFoundWithItsBytes) {
    const ImageSpec spec = ResourceSpecs();
    // The built bytes are a temporary that is gone after this statement, so the data spans
    // compared below must refer to storage that the parsed image keeps.
    auto image = PeImage::Parse(BuildImage(spec).bytes);
    ASSERT_TRUE(image.ok()) << image.error();
    ASSERT_TRUE(image->HasResourceDirectory());
    // Together with the search below this also rules out extras: the specs are all distinct, so
    // equal counts and every one found means the same set.
    ASSERT_EQ(image->resources().size(), spec.resources.size());
    for (const ResourceSpec& want : spec.resources) {
        const std::string what =
            want.type.ToString() + " " + want.name.ToString() + " " + std::to_string(want.language);
        auto found = std::find_if(
            image->resources().begin(), image->resources().end(), [&](const Resource& r) {
                // Language has to take part, because RCDATA 7 exists twice, as 1031 and as 1041.
                return r.type == want.type && r.name == want.name && r.language == want.language;
            });
        // Must stop the test here, since the next line dereferences the iterator.
        ASSERT_NE(found, image->resources().end()) << what;
        EXPECT_EQ(Text(found->data), Text(want.data)) << what;
    }
}

struct LookupCase {
    ResourceKey type;
    ResourceKey name;
    // An empty string differs from nullptr: RCDATA 8 has to be found and have no bytes.
    const char* expected;  // nullptr: not found
};

TEST(Resources, LookupByTypeAndName) {
    auto image = PeImage::Parse(BuildImage(ResourceSpecs()).bytes);
    ASSERT_TRUE(image.ok()) << image.error();
    // The misses are near ones: 16000 exists under PIPL but not under PNGI, and 7 exists as RCDATA
    // but not as an icon. So a lookup that ignored the type would fail.
    const LookupCase cases[] = {
        {ResourceKey::Name("PIPL"), ResourceKey::Id(16000), "property list"},
        {ResourceKey::Name("PiPL"), ResourceKey::Id(16000),
         "property list"},  // as Windows: any case
        {ResourceKey::Name("PNGI"), ResourceKey::Id(16060), "cursor"},
        {ResourceKey::Name("PNGI"), ResourceKey::Id(16000), nullptr},
        {ResourceKey::Name("PIPL"), ResourceKey::Name("16000"), nullptr},  // a name is no number
        {ResourceKey::Id(kResourceTypeRcData), ResourceKey::Name("B\xc3\xa4r\xe2\x82\xac"),
         "utf-16 name"},
        {ResourceKey::Id(kResourceTypeRcData), ResourceKey::Id(7), "german"},  // first language
        {ResourceKey::Id(kResourceTypeRcData), ResourceKey::Id(8), ""},
        {ResourceKey::Id(kResourceTypeIcon), ResourceKey::Id(7), nullptr},
    };
    for (const LookupCase& c : cases) {
        const std::string what = c.type.ToString() + " " + c.name.ToString();
        const Resource* found = image->FindResource(c.type, c.name);
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr) << what;
        } else {
            ASSERT_NE(found, nullptr) << what;
            EXPECT_EQ(Text(found->data), c.expected) << what;
        }
    }
    // Counts 16050, 16051 and 16060.
    EXPECT_EQ(image->ResourcesOfType(ResourceKey::Name("PNGI")).size(), 3u);
}

TEST(Resources, DataStaysValidInACopyOfTheImage) {
    // Declared outside the inner block so that it outlives the image it is copied from.
    std::optional<PeImage> copy;
    {
        auto image = PeImage::Parse(BuildImage(ResourceSpecs()).bytes);
        ASSERT_TRUE(image.ok()) << image.error();
        // The source image is destroyed at the end of this block. The copy's data spans must
        // therefore not depend on storage that only the source kept alive.
        copy = image.value();
    }
    const Resource* cursor = copy->FindResource(ResourceKey::Name("PNGI"), ResourceKey::Id(16060));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(Text(cursor->data), "cursor");
}

// File offsets inside the tree of ResourceSpecs(): root, first type's directory, and so on.
struct TreeOffsets {
    // These are positions in the file, whereas the offsets stored inside the tree count from the
    // root. Code that writes a link has to subtract root first.
    size_t root;
    size_t firstTypeEntry;
    size_t firstTypeDirectory;
    size_t firstNameEntry;
    size_t firstNameDirectory;
    size_t firstLanguageEntry;
    size_t firstDataEntry;
};

TreeOffsets Locate(const BuiltImage& b) {
    TreeOffsets tree{};
    tree.root = b.resourceDirectory;
    // Each directory has a 16-byte header followed by its 8-byte entries: 4 bytes of name or
    // number, then 4 bytes of offset.
    tree.firstTypeEntry = tree.root + 16;
    // The top bit of the offset marks a subdirectory and is masked off to get the distance from
    // the root. For example, 0x80000028 leads to root + 40.
    tree.firstTypeDirectory = tree.root + (b.U32(tree.firstTypeEntry + 4) & 0x7fffffff);
    tree.firstNameEntry = tree.firstTypeDirectory + 16;
    tree.firstNameDirectory = tree.root + (b.U32(tree.firstNameEntry + 4) & 0x7fffffff);
    tree.firstLanguageEntry = tree.firstNameDirectory + 16;
    // No mask here: below the language level comes a data entry, whose link has the top bit clear.
    tree.firstDataEntry = tree.root + b.U32(tree.firstLanguageEntry + 4);
    return tree;
}

struct TreeCorruption {
    const char* name;
    // Test names show the case, not its bytes.
    friend void PrintTo(const TreeCorruption& c, std::ostream* os) { *os << c.name; }
    // Gets the offsets by const reference; they describe the tree as it was before the change.
    std::function<void(BuiltImage&, const TreeOffsets&)> corrupt;
    const char* expectedError;
};

class CorruptResourceTree : public ::testing::TestWithParam<TreeCorruption> {};

TEST_P(CorruptResourceTree, GivesAClearError) {
    const TreeCorruption& c = GetParam();
    BuiltImage built = BuildImage(ResourceSpecs());
    // Locate runs before the body of corrupt does, so it follows intact links. On a damaged tree
    // it could read from a wrong place.
    c.corrupt(built, Locate(built));
    auto image = PeImage::Parse(built.bytes);
    ASSERT_FALSE(image.ok()) << c.name << " parsed although it should not";
    EXPECT_NE(image.error().find(c.expectedError), std::string::npos)
        << c.name << ": error was \"" << image.error() << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptResourceTree,
    ::testing::Values(
        TreeCorruption{"root points at itself",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // Subdirectory bit set and distance 0, which is the root itself: the
                           // shortest possible cycle.
                           b.PutU32(tree.firstTypeEntry + 4, 0x80000000u);
                       },
                       "reached twice"},
        TreeCorruption{"name directory points back at the root",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // The same link one level lower, so the cycle passes through two
                           // directories.
                           b.PutU32(tree.firstNameEntry + 4, 0x80000000u);
                       },
                       "reached twice"},
        TreeCorruption{"two types share one branch",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // Adding 8 moves to the second type entry and 4 to its offset field.
                           // There is no cycle here, yet a directory may be reached only once.
                           b.PutU32(tree.firstTypeEntry + 8 + 4, b.U32(tree.firstTypeEntry + 4));
                       },
                       "reached twice"},
        TreeCorruption{"language level holds a directory",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // Links to a directory already visited, but the expected message is
                           // about depth, so the level has to be checked before the repeat.
                           b.PutU32(tree.firstLanguageEntry + 4,
                                    0x80000000u |
                                        static_cast<uint32_t>(tree.firstTypeDirectory - tree.root));
                       },
                       "deeper than type, name and language"},
        TreeCorruption{"type level holds data",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // Clears only the subdirectory bit; the distance stays valid, so
                           // nothing but the kind of the link is wrong.
                           b.PutU32(tree.firstTypeEntry + 4,
                                    b.U32(tree.firstTypeEntry + 4) & 0x7fffffff);
                       },
                       "leads to data where a directory belongs"},
        TreeCorruption{
            "root declares more entries than exist",
            [](BuiltImage& b, const TreeOffsets& tree) { b.PutU16(tree.root + 14, 0xffff); },
            "more than the resource data holds"},
        TreeCorruption{"subdirectory past the end",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // The top bit is set, so this reads as a subdirectory at distance
                           // 0x7ffffff0.
                           b.PutU32(tree.firstTypeEntry + 4, 0xfffffff0u);
                       },
                       "past the end of the resource data"},
        TreeCorruption{"type name past the end",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // In the name field the top bit means that the rest is the distance of
                           // a string.
                           b.PutU32(tree.firstTypeEntry, 0xfffffff0u);
                       },
                       "resource name at offset"},
        TreeCorruption{"type name longer than the data",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // A name starts with its 16-bit length in UTF-16 units, so 0xffff
                           // claims 131070 bytes of text. This relies on the first type being a
                           // named one.
                           b.PutU16(tree.root + (b.U32(tree.firstTypeEntry) & 0x7fffffff), 0xffff);
                       },
                       "resource name at offset"},
        TreeCorruption{"language given by name",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // Borrows the type's valid name, so the string itself is readable and
                           // only its use as a language can be refused.
                           b.PutU32(tree.firstLanguageEntry, b.U32(tree.firstTypeEntry));
                       },
                       "language given by name"},
        TreeCorruption{"data entry past the end",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // The top bit is clear, so this still counts as a data entry and fails
                           // on its position alone.
                           b.PutU32(tree.firstLanguageEntry + 4, 0x7ffffff0u);
                       },
                       "data entry lies past the end"},
        TreeCorruption{"data outside every section",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // The first field of a data entry is an RVA, not a distance from the
                           // root, so it is checked against the sections.
                           b.PutU32(tree.firstDataEntry, 0x00700000u);
                       },
                       "reach outside"},
        TreeCorruption{"data size past the section",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           b.PutU32(tree.firstDataEntry + 4, 0x00100000u);
                       },
                       "reach outside"},
        TreeCorruption{"data size wraps around",
                       [](BuiltImage& b, const TreeOffsets& tree) {
                           // In 32 bits, a start of 0x1400 plus this size would wrap to 0x13ff and
                           // seem to end inside the section.
                           b.PutU32(tree.firstDataEntry + 4, 0xffffffffu);
                       },
                       "reach outside"}),
    [](const auto& param) { return std::to_string(param.index); });

}  // namespace
}  // namespace zorlat::pe::testing
