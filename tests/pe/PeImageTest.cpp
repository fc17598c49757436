// Headers, sections, exports and imports of synthesised images, intact and corrupted.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ImageBuilder.h"
#include "pe/PeImage.h"

namespace zorlat::pe::testing {
namespace {

// Checks a PE parser from both sides: images built from an ImageSpec must read back as written,
// and damaged ones must be refused with a telling message. The corruption cases run BuildImage,
// then one small change, then PeImage::Parse, using the file offsets that BuildImage recorded to
// hit the intended field. PluginLikeSpec supplies the image they share, and its counts matter: its
// three exports appear in the expected text "address 7 of 3", and its two imported libraries fix
// the index at which delay imports start. Its exports are out of alphabetical order on purpose of
// the sorting check. Further tests sweep all prefixes and single-byte overwrites.
ImageSpec PluginLikeSpec() {
    ImageSpec spec;
    spec.libraryName = "Zorlat.aip";
    spec.exports = {"PluginMain", "Another", "Zeta"};
    spec.imports = {{"KERNEL32.dll", {"GetLastError", "LoadLibraryW", "Sleep"}},
                    {"msvcrt.dll", {"malloc"}}};
    spec.resources = {{ResourceKey::Name("PIPL"), ResourceKey::Id(16000), 1033, Bytes("list")}};
    return spec;
}

// An aggregate filled by position, so the order of the data members must match the braces in the
// case list: name, spec, then the two expected flags.
struct IntactCase {
    const char* name;
    // Test names show the case, not its bytes.
    friend void PrintTo(const IntactCase& c, std::ostream* os) { *os << c.name; }
    ImageSpec spec;
    bool isDll;
    // Being 64-bit is not enough: the ARM64 case expects false here although it is built as PE32+
    // too.
    bool isX64;
};

class IntactImage : public ::testing::TestWithParam<IntactCase> {};

TEST_P(IntactImage, ReadsBackWhatWasWritten) {
    const IntactCase& c = GetParam();
    const BuiltImage built = BuildImage(c.spec);
    auto image = PeImage::Parse(built.bytes);
    // ASSERT rather than EXPECT, because the lines below reach into the parsed image, which exists
    // only when parsing succeeded.
    ASSERT_TRUE(image.ok()) << c.name << ": " << image.error();
    EXPECT_EQ(image->machine(), c.spec.machine);
    EXPECT_EQ(image->IsDll(), c.isDll);
    EXPECT_EQ(image->IsX64(), c.isX64);
    // The count is asserted before element 0 is read, so an empty list ends the test instead of
    // being indexed.
    ASSERT_EQ(image->sections().size(), 1u);
    EXPECT_EQ(image->sections()[0].name, ".data");
    EXPECT_EQ(image->sections()[0].virtualAddress, kSectionRva);

    std::vector<std::string> exported;
    for (const Export& e : image->exports()) exported.push_back(e.name);
    std::vector<std::string> expected = c.spec.exports;
    // The parser is expected to list exports in byte order of their names, not in the order of the
    // spec. PluginMain, Another, Zeta must come back as Another, PluginMain, Zeta.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(exported, expected);
    // The library name is stored in the export directory, so an image without exports has none to
    // compare.
    if (!c.spec.exports.empty()) {
        EXPECT_EQ(image->export_library_name(), c.spec.libraryName);
    }
    for (const std::string& name : c.spec.exports) {
        EXPECT_NE(image->FindExport(name), nullptr) << name;
    }
    // A miss must give null, also for the images that have no exports at all.
    EXPECT_EQ(image->FindExport("NotThere"), nullptr);

    // Equal sizes are required first, since the loop uses one index for both lists. Unlike
    // exports, imports must keep the order of the spec, libraries and functions alike.
    ASSERT_EQ(image->imports().size(), c.spec.imports.size());
    for (size_t i = 0; i < c.spec.imports.size(); ++i) {
        const Import& got = image->imports()[i];
        EXPECT_EQ(got.library, c.spec.imports[i].library);
        // None of these specs sets delayImports, so each entry has to come from the ordinary
        // import directory.
        EXPECT_FALSE(got.delayLoaded);
        std::vector<std::string> functions;
        for (const ImportedFunction& f : got.functions) functions.push_back(f.name);
        EXPECT_EQ(functions, c.spec.imports[i].functions) << got.library;
    }
    // The directory must be reported exactly when the spec has resources; the bare DLL covers its
    // absence.
    EXPECT_EQ(image->HasResourceDirectory(), !c.spec.resources.empty());
    EXPECT_EQ(image->resources().size(), c.spec.resources.size());
}

// The specs differ in what they leave out as much as in what they hold. The default ImageSpec has
// no exports, imports or resources, so it shows that absent directories are no error. The lambdas
// run at once and return a spec changed in a few fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntactImage,
    ::testing::Values(IntactCase{"plug-in like DLL", PluginLikeSpec(), true, true},
                      IntactCase{"bare DLL", ImageSpec{}, true, true},
                      IntactCase{"executable",
                                 [] {
                                     ImageSpec s;
                                     // Replaces the whole default set of flags, which drops
                                     // kCharacteristicDll and makes the expected isDll false.
                                     s.characteristics = kCharacteristicExecutable;
                                     s.imports = {{"KERNEL32.dll", {"ExitProcess"}}};
                                     return s;
                                 }(),
                                 false, true},
                      IntactCase{"ARM64 DLL",
                                 [] {
                                     ImageSpec s;
                                     s.machine = kMachineArm64;
                                     s.exports = {"PluginMain"};
                                     return s;
                                 }(),
                                 true, false},
                      IntactCase{"many exports",
                                 [] {
                                     ImageSpec s;
                                     // With this many names, byte order and numeric order part
                                     // ways: Function10 sorts before Function2, so a list in
                                     // numeric order would fail the comparison.
                                     for (int i = 0; i < 300; ++i)
                                         s.exports.push_back("Function" + std::to_string(i));
                                     return s;
                                 }(),
                                 true, true}),
    [](const auto& param) {
        std::string name = param.param.name;
        // GoogleTest accepts only ASCII letters, digits and underscores in these names, so
        // "plug-in like DLL" becomes "plug_in_like_DLL". Two cases whose names differ only in
        // punctuation would collide, and names must be unique. The cast matters because isalnum is
        // undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// One way to damage a good image, with the words that the resulting error has to contain.
struct CorruptionCase {
    const char* name;
    // Test names show the case, not its bytes.
    friend void PrintTo(const CorruptionCase& c, std::ostream* os) { *os << c.name; }
    // Changes the image in place. It gets a freshly built one, so cases cannot affect each other.
    std::function<void(BuiltImage&)> corrupt;
    const char* expectedError;  // a part of the message
};

// Both the Headers and the Directories list instantiate this suite, so the single test body below
// serves them both.
class CorruptImage : public ::testing::TestWithParam<CorruptionCase> {};

TEST_P(CorruptImage, GivesAClearError) {
    const CorruptionCase& c = GetParam();
    BuiltImage built = BuildImage(PluginLikeSpec());
    c.corrupt(built);
    auto image = PeImage::Parse(built.bytes);
    ASSERT_FALSE(image.ok()) << c.name << " parsed although it should not";
    // Searches for a fragment, so the message may be reworded around it, but the fragment still
    // has to tell which check refused the image.
    EXPECT_NE(image.error().find(c.expectedError), std::string::npos)
        << c.name << ": error was \"" << image.error() << "\"";
}

// Cuts the bytes only. The offsets kept in b stay as built and may then point past the end, so a
// case works out its size from them first and writes nothing afterwards.
void Truncate(BuiltImage& b, size_t size) { b.bytes.resize(size); }

// Offsets follow the PE layout: 0x3c holds the position of the signature; COFF +2 is the section
// count and +16 the optional header's size; section entry +16 is the raw size and +20 the raw
// position. Values sit on the edges of checks. 63 is one byte short of a DOS header. 0xfffffffe
// plus the 4 signature bytes wraps to 2 in 32 bits, so a careless sum would look valid. 112 + 8
// leaves room for a single directory entry. Tests are named by index, so inserting a case
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Headers, CorruptImage,
    ::testing::Values(
        CorruptionCase{"empty file", [](BuiltImage& b) { Truncate(b, 0); }, "truncated"},
        CorruptionCase{"DOS header cut", [](BuiltImage& b) { Truncate(b, 63); }, "DOS header"},
        CorruptionCase{"no MZ", [](BuiltImage& b) { b.PutU16(0, 0x4d5a); }, "MZ"},
        CorruptionCase{"PE offset past the end", [](BuiltImage& b) { b.PutU32(0x3c, 0x7fff0000); },
                       "past the end"},
        CorruptionCase{"PE offset wraps around", [](BuiltImage& b) { b.PutU32(0x3c, 0xfffffffe); },
                       "past the end"},
        CorruptionCase{"file ends in the signature",
                       [](BuiltImage& b) { Truncate(b, b.peHeader + 2); }, "past the end"},
        CorruptionCase{"wrong signature", [](BuiltImage& b) { b.PutU16(b.peHeader + 2, 0x0101); },
                       "signature"},
        CorruptionCase{"file ends in the COFF header",
                       [](BuiltImage& b) { Truncate(b, b.coffHeader + 10); }, "COFF"},
        CorruptionCase{"optional header too long for the file",
                       [](BuiltImage& b) { b.PutU16(b.coffHeader + 16, 0xffff); },
                       "optional header"},
        CorruptionCase{"no optional header", [](BuiltImage& b) { b.PutU16(b.coffHeader + 16, 0); },
                       "optional header is missing"},
        CorruptionCase{"PE32 rather than PE32+",
                       [](BuiltImage& b) { b.PutU16(b.optionalHeader, 0x10b); }, "PE32+"},
        CorruptionCase{"optional header shorter than its fields",
                       [](BuiltImage& b) { b.PutU16(b.coffHeader + 16, 100); }, "at least 112"},
        CorruptionCase{"more data directories than room",
                       [](BuiltImage& b) { b.PutU16(b.coffHeader + 16, 112 + 8); },
                       "data directories"},
        CorruptionCase{"section count past the end",
                       [](BuiltImage& b) { b.PutU16(b.coffHeader + 2, 0xffff); }, "65535 sections"},
        CorruptionCase{"section data past the end",
                       [](BuiltImage& b) { b.PutU32(b.sectionTable + 20, 0xffffff00); },
                       "past the end of the file"},
        CorruptionCase{"section size past the end",
                       [](BuiltImage& b) { b.PutU32(b.sectionTable + 16, 0x7fffffff); },
                       "past the end of the file"},
        CorruptionCase{"file cut inside the section",
                       [](BuiltImage& b) { Truncate(b, b.bytes.size() - 1); },
                       "truncated: section 0"}),
    [](const auto& param) { return std::to_string(param.index); });

// Directory entries 0, 1 and 2 are exports, imports and resources. Table cases take two hops: U32
// reads the table's RVA from the directory, OffsetOf turns it into a file offset, and the first
// element there is overwritten. An address count of 0x40000000 times 4 bytes wraps to 0 in 32
// bits, so the size must be computed wider. An export directory starting 20 bytes before the end
// has half of its 40 bytes. Import entries are 8 bytes in PE32+, so +4 sets bit 32, which must not
// be dropped when the name's RVA is taken.
INSTANTIATE_TEST_SUITE_P(
    Directories, CorruptImage,
    ::testing::Values(
        CorruptionCase{"export directory outside every section",
                       [](BuiltImage& b) { b.PutU32(b.DataDirectoryEntry(0), 0x7fff0000); },
                       "export directory at RVA"},
        CorruptionCase{
            "export directory across the section's end",
            [](BuiltImage& b) { b.PutU32(b.DataDirectoryEntry(0), b.RvaOf(b.bytes.size() - 20)); },
            "export directory at RVA"},
        CorruptionCase{"export name count past the end",
                       [](BuiltImage& b) { b.PutU32(b.exportDirectory + 24, 0x10000000); },
                       "reach outside"},
        CorruptionCase{"export address count past the end",
                       [](BuiltImage& b) { b.PutU32(b.exportDirectory + 20, 0x40000000); },
                       "reach outside"},
        CorruptionCase{
            "export name outside the file",
            [](BuiltImage& b) { b.PutU32(b.OffsetOf(b.U32(b.exportDirectory + 32)), 0xffffff00); },
            "name 0 at RVA"},
        CorruptionCase{
            "export ordinal past the address table",
            [](BuiltImage& b) { b.PutU16(b.OffsetOf(b.U32(b.exportDirectory + 36)), 7); },
            "refers to address 7 of 3"},
        CorruptionCase{"export library name outside the file",
                       [](BuiltImage& b) { b.PutU32(b.exportDirectory + 12, 0x12345678); },
                       "library name"},
        CorruptionCase{"import directory outside every section",
                       [](BuiltImage& b) { b.PutU32(b.DataDirectoryEntry(1), 0x00800000); },
                       "import directory at RVA"},
        CorruptionCase{"import library name outside the file",
                       [](BuiltImage& b) { b.PutU32(b.importDirectory + 12, 0xfffffff0); },
                       "library name"},
        CorruptionCase{"import name table outside the file",
                       [](BuiltImage& b) { b.PutU32(b.importDirectory, 0x00f00000); },
                       "name table"},
        CorruptionCase{
            "imported function name outside the file",
            [](BuiltImage& b) { b.PutU32(b.OffsetOf(b.U32(b.importDirectory)), 0x7ffffff0); },
            "function name"},
        CorruptionCase{
            "imported function entry with stray high bits",
            [](BuiltImage& b) { b.PutU32(b.OffsetOf(b.U32(b.importDirectory)) + 4, 0x1); },
            "function name"},
        CorruptionCase{"resource directory outside every section",
                       [](BuiltImage& b) { b.PutU32(b.DataDirectoryEntry(2), 0x00900000); },
                       "resource directory at RVA"}),
    [](const auto& param) { return std::to_string(param.index); });

// The last terminator of the import directory, moved to the very end of the section data, then
// overwritten: the reader must stop at the section's end rather than read on.
TEST(CorruptImage, ImportDirectoryWithoutTerminatorStopsAtTheSectionEnd) {
    BuiltImage built = BuildImage(PluginLikeSpec());
    // An import descriptor takes 20 bytes, so this copy ends exactly where the section does and
    // leaves no room for the all-zero entry that closes the list.
    const size_t last = built.bytes.size() - 20;
    // Copy the first descriptor to the end of the section and point the directory at it.
    for (size_t i = 0; i < 20; ++i) built.bytes[last + i] = built.bytes[built.importDirectory + i];
    // The directory entry stores an RVA, not a file offset, hence the conversion.
    built.PutU32(built.DataDirectoryEntry(1), built.RvaOf(last));
    auto image = PeImage::Parse(built.bytes);
    ASSERT_FALSE(image.ok());
    EXPECT_NE(image.error().find("no terminating entry"), std::string::npos) << image.error();
}

// Every shorter prefix of a good image must be refused, since its section data is cut.
TEST(CorruptImage, EveryTruncationIsRefused) {
    const BuiltImage built = BuildImage(PluginLikeSpec());
    // Stops one byte short of the full size, because the whole image is valid and would parse.
    for (size_t size = 0; size < built.bytes.size(); ++size) {
        auto image = PeImage::Parse(std::span(built.bytes).first(size));
        ASSERT_FALSE(image.ok()) << "a prefix of " << size << " bytes parsed";
        ASSERT_FALSE(image.error().empty()) << "a prefix of " << size << " bytes";
    }
}

// Each header and directory byte overwritten with values that make sizes and offsets extreme;
// the parser must answer (either way) without reading outside the bytes. With the sanitizer
// build and the library's bounds assertions a stray read fails this test.
TEST(CorruptImage, OverwrittenBytesNeverLeadOutside) {
    const BuiltImage built = BuildImage(PluginLikeSpec());
    size_t refused = 0;
    // Covers the whole file, names and resource data included, so many of the changed images still
    // parse and only the refused ones are counted.
    for (size_t at = 0; at < built.bytes.size(); ++at) {
        for (uint8_t value : {uint8_t{0x00}, uint8_t{0x7f}, uint8_t{0x80}, uint8_t{0xff}}) {
            // A fresh copy for each value keeps the damage to one byte at a time.
            std::vector<std::byte> bytes = built.bytes;
            bytes[at] = std::byte{value};
            auto image = PeImage::Parse(bytes);
            if (!image.ok()) {
                ASSERT_FALSE(image.error().empty()) << "byte " << at << " = " << int{value};
                ++refused;
            }
        }
    }
    // A parser that accepted everything would pass the checks in the loop, so this lower bound
    // makes sure that damage is noticed.
    EXPECT_GT(refused, 100u) << "corruptions of headers and directories should be noticed";
}

TEST(DelayImports, AreListedAfterTheOrdinaryOnes) {
    ImageSpec spec = PluginLikeSpec();
    spec.delayImports = {{"USER32.dll", {"MessageBoxW"}},
                         {"COMDLG32.dll", {"GetOpenFileNameW", "GetSaveFileNameW"}}};
    auto image = PeImage::Parse(BuildImage(spec).bytes);
    ASSERT_TRUE(image.ok()) << image.error();
    // Two ordinary libraries from PluginLikeSpec plus two delayed ones; the delayed ones therefore
    // start at index 2.
    ASSERT_EQ(image->imports().size(), 4u);
    for (size_t i = 0; i < 2; ++i) {
        const Import& got = image->imports()[2 + i];
        EXPECT_TRUE(got.delayLoaded) << got.library;
        EXPECT_EQ(got.library, spec.delayImports[i].library);
        ASSERT_EQ(got.functions.size(), spec.delayImports[i].functions.size()) << got.library;
        for (size_t f = 0; f < got.functions.size(); ++f)
            EXPECT_EQ(got.functions[f].name, spec.delayImports[i].functions[f]) << got.library;
    }
}

TEST(DelayImports, AnUnreadableLibraryNameIsAnError) {
    ImageSpec spec = PluginLikeSpec();
    spec.delayImports = {{"USER32.dll", {"MessageBoxW"}}};
    BuiltImage built = BuildImage(spec);
    // Entry 13 of the data directories is the delay-import one. It holds an RVA, which becomes the
    // file offset of the first descriptor.
    const size_t descriptor = built.OffsetOf(built.U32(built.DataDirectoryEntry(13)));
    // The descriptor begins with 4 bytes of attributes; the RVA of the library name follows them.
    built.PutU32(descriptor + 4, 0x7ffffff0);
    auto image = PeImage::Parse(built.bytes);
    ASSERT_FALSE(image.ok());
    EXPECT_NE(image.error().find("delay-import directory"), std::string::npos) << image.error();
}

TEST(PeImageFile, MissingFileIsAnError) {
    // A file that cannot be opened must come back as an error value in the same form as a parse
    // failure.
    auto image = PeImage::ReadFile("/nonexistent/zorlat/none.dll");
    ASSERT_FALSE(image.ok());
    EXPECT_NE(image.error().find("cannot open"), std::string::npos) << image.error();
}

}  // namespace
}  // namespace zorlat::pe::testing
