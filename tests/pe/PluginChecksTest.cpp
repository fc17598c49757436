// The plug-in checks must catch the faults they exist for; each case breaks one thing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "ImageBuilder.h"
#include "PluginChecks.h"
#include "pe/PropertyList.h"
#include "pe/SystemLibraries.h"

namespace zorlat::pe::testing {
namespace {

TEST(SystemLibraries, KnowsWhichLibrariesEveryWindowsHas) {
    // The comparison ignores case but needs the whole file name: "kernel32" without its extension
    // and "kernel32.dll.evil" are refused. The api-ms-win- family goes by its prefix, yet the bare
    // prefix is not a library.
    const std::pair<const char*, bool> cases[] = {
        {"KERNEL32.dll", true},
        {"kernel32.DLL", true},
        {"msvcrt.dll", true},
        {"USER32.dll", true},
        {"ADVAPI32.dll", true},
        {"ucrtbase.dll", true},
        {"api-ms-win-crt-runtime-l1-1-0.dll", true},
        {"API-MS-WIN-CORE-SYNCH-L1-2-0.DLL", true},
        {"libstdc++-6.dll", false},
        {"libgcc_s_seh-1.dll", false},
        {"libwinpthread-1.dll", false},
        {"PlugPlugOwl.dll", false},
        {"kernel32", false},
        {"api-ms-win-", false},
        {"", false},
        {"kernel32.dll.evil", false},
    };
    for (const auto& [library, expected] : cases)
        EXPECT_EQ(IsWindowsSystemLibrary(library), expected) << "\"" << library << "\"";
}

// Holds the four properties that ReadPluginProperties is tested for. The entry parameter lets a
// case swap the entry point name while the rest of the list stays good.
std::vector<std::byte> GoodPropertyList(const std::string& entry = "PluginMain") {
    PropertyList list;
    list.properties = {
        {kVendorAdobe, kPropertyKind, 0, PropertyDataFromCode(kKindSuitePlugin)},
        {kVendorAdobe, kPropertyInterfaceVersion, 0, PropertyDataFromInteger(kInterfaceVersion)},
        {kVendorAdobe, kPropertyEntryPointWin64, 0, PropertyDataFromText(entry)},
        {kVendorAdobe, kPropertyInternalName, 0, PropertyDataFromText("ZORLAT")},
    };
    return WritePropertyList(list);
}

// The faultless plug-in that each fault case starts from. The order of the resources matters,
// because some cases reach them by position: index 0 is the property list and index 2 the dark
// icon.
ImageSpec GoodPlugin() {
    ImageSpec spec;
    spec.libraryName = "Zorlat.aip";
    spec.exports = {"PluginMain"};
    spec.imports = {{"KERNEL32.dll", {"GetLastError"}}, {"msvcrt.dll", {"malloc"}}};
    spec.resources = {
        {ResourceKey::Name("PIPL"), ResourceKey::Id(16000), 1033, GoodPropertyList()},
        {ResourceKey::Name("PNGI"), ResourceKey::Id(16050), 1033, PngHeaderBytes(32, 32, 8, 6)},
        {ResourceKey::Name("PNGI"), ResourceKey::Id(16051), 1033, PngHeaderBytes(32, 32, 8, 6)},
        {ResourceKey::Name("PNGI"), ResourceKey::Id(16060), 1033, PngHeaderBytes(24, 24, 8, 6)},
    };
    return spec;
}

// Runs the four checks one after another, so a case need not say which of them should notice its
// fault. The vector a check returns lives until its inner loop ends, which is why its strings can
// be moved out.
std::vector<std::string> AllProblems(const PeImage& image) {
    std::vector<std::string> all;
    for (auto check :
         {CheckPluginBinary, CheckPluginImports, CheckPluginPropertyList, CheckPluginImages})
        for (std::string& p : check(image)) all.push_back(std::move(p));
    return all;
}

// The fault cases rest on this one: if the baseline had problems of its own, a reported problem
// would no longer prove that the inflicted fault was noticed.
TEST(PluginChecks, AGoodPluginHasNoProblems) {
    auto image = PeImage::Parse(BuildImage(GoodPlugin()).bytes);
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_TRUE(AllProblems(*image).empty()) << JoinProblems(AllProblems(*image));
}

// One way to spoil GoodPlugin. The edit is made on the spec, before the image is built, and
// expectedProblem is a piece of the text that at least one check must then return.
struct Fault {
    const char* name;
    // Test names show the case, not its bytes.
    friend void PrintTo(const Fault& c, std::ostream* os) { *os << c.name; }
    std::function<void(ImageSpec&)> inflict;
    const char* expectedProblem;
};

class PluginFault : public ::testing::TestWithParam<Fault> {};

TEST_P(PluginFault, IsReported) {
    const Fault& f = GetParam();
    ImageSpec spec = GoodPlugin();
    // The spec is built afresh for each case, so one fault cannot leak into the next.
    f.inflict(spec);
    auto image = PeImage::Parse(BuildImage(spec).bytes);
    // The spoiled image must still parse, as these faults lie in what the plug-in holds and not in
    // the PE format itself.
    ASSERT_TRUE(image.ok()) << f.name << ": " << image.error();
    const auto problems = AllProblems(*image);
    // One matching problem is enough, because a fault can cause several. The decorated export, for
    // one, also makes the property list check say that PluginMain is not exported.
    const bool reported = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
        return p.find(f.expectedProblem) != std::string::npos;
    });
    EXPECT_TRUE(reported) << f.name << ": expected \"" << f.expectedProblem
                          << "\" among:" << JoinProblems(problems);
}

// Matches by number alone, which is enough while the fixture's resource numbers differ. The
// reference points into spec.resources, so it must not be kept across an insertion or removal
// there.
ResourceSpec& Find(ImageSpec& spec, uint16_t id) {
    for (ResourceSpec& r : spec.resources)
        if (r.name == ResourceKey::Id(id)) return r;
    throw std::logic_error("no such fixture resource");
}

// Tests are numbered because the case names hold spaces and dashes, which GoogleTest does not
// accept in test names. The list cut to 30 bytes keeps its 10-byte header and the first 20-byte
// property, so its count of four promises three properties that are gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PluginFault,
    ::testing::Values(
        Fault{"32-bit", [](ImageSpec& s) { s.machine = kMachineI386; }, "not x64"},
        Fault{"an executable", [](ImageSpec& s) { s.characteristics = kCharacteristicExecutable; },
              "not a DLL"},
        Fault{"entry point exported under a decorated name",
              [](ImageSpec& s) { s.exports = {"PluginMain@24"}; }, "no export PluginMain"},
        Fault{"MinGW C++ runtime as a DLL",
              [](ImageSpec& s) {
                  s.imports.push_back({"libstdc++-6.dll", {"_ZdlPv"}});
              },
              "libstdc++-6.dll"},
        Fault{"threads runtime as a DLL",
              [](ImageSpec& s) {
                  s.imports.push_back({"libwinpthread-1.dll", {"pthread_create"}});
              },
              "libwinpthread-1.dll"},
        Fault{"delay-loaded bridge library",
              [](ImageSpec& s) {
                  // Delay-loaded libraries have a list of their own in the spec; this case shows
                  // that the import check sees them as well.
                  s.delayImports.push_back({"PlugPlugOwl.dll", {"PlugPlugLoadExtension"}});
              },
              "PlugPlugOwl.dll"},
        Fault{"no property list", [](ImageSpec& s) { s.resources.erase(s.resources.begin()); },
              "no resource \"PIPL\" 16000"},
        Fault{"property list under another number",
              [](ImageSpec& s) { s.resources[0].name = ResourceKey::Id(16001); },
              "no resource \"PIPL\" 16000"},
        Fault{"property list of another entry point",
              [](ImageSpec& s) { s.resources[0].data = GoodPropertyList("Main"); },
              "not PluginMain"},
        Fault{"property list cut short", [](ImageSpec& s) { s.resources[0].data.resize(30); },
              "\"PIPL\" 16000: "},
        Fault{"no dark icon", [](ImageSpec& s) { s.resources.erase(s.resources.begin() + 2); },
              "no resource \"PNGI\" 16051"},
        Fault{"icon that is not a PNG",
              [](ImageSpec& s) { Find(s, 16050).data = Bytes("BM\x36\x00"); },
              "\"PNGI\" 16050: not a PNG"},
        Fault{"cursor of 32 pixels",
              [](ImageSpec& s) { Find(s, 16060).data = PngHeaderBytes(32, 32, 8, 6); },
              "not 24x24"},
        Fault{"cursor without alpha",
              [](ImageSpec& s) { Find(s, 16060).data = PngHeaderBytes(24, 24, 8, 2); },
              "without an alpha channel"}),
    [](const auto& param) { return std::to_string(param.index); });

}  // namespace
}  // namespace zorlat::pe::testing
