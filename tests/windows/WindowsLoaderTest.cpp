// The stand-in host's loader as it finds a plug-in's entry point and images. On Windows the
// entry point comes from the plug-in's property list and the images from its module, which
// only a Windows build can exercise: those tests skip elsewhere and say so. The Linux loader's
// own answers (entry point by name, no images) are checked on Linux and skip on Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "AIToolSuite.h"
#include "AIUserSuite.h"
#include "HostApp.h"
#include "HostSession.h"
#include "PluginResources.h"
#include "StandInSuites.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

using host::os::ResourceProblem;

#define SKIP_UNLESS_WINDOWS()                                                               \
    if (!host::os::kPluginsCarryResources)                                                  \
    GTEST_SKIP() << "only Windows libraries carry resources (property list, images); this " \
                    "platform's loader finds PluginMain by name"

// GTEST_SKIP returns from the function it stands in, so both macros work only directly in a test's
// body and belong before anything that loads a library. They expand to an if without braces, so an
// else must not follow them.
#define SKIP_ON_WINDOWS()                 \
    if (host::os::kPluginsCarryResources) \
    GTEST_SKIP() << "checks the loader of a platform whose libraries carry no resources"

// The two fixture entry points answer differently, so the value returned from a start-up call
// shows which of them the host really called.
constexpr int32_t kPluginMainAnswer = 0x46495854;  // "FIXT", see fixtures/FixturePlugin.cpp
constexpr int32_t kOtherMainAnswer = 0x4f544852;   // "OTHR"

std::filesystem::path Fixture(const char* name) {
    return std::filesystem::path(ZORLAT_LOADER_FIXTURES) / (std::string(name) + ".aip");
}

host::HostOptions Options() {
    host::HostOptions options;
    options.applicationFolder = zorlat_test::BinFolder();
    return options;
}

// The message LoadPlugin refuses the file with; empty when it loads.
std::string RefusalOf(const std::filesystem::path& file) {
    // A host of its own for each call, so that no earlier plug-in has a part in the answer. Only
    // std::runtime_error counts as a refusal; an exception of another type leaves this function
    // and fails the test.
    host::HostApp app(Options(), host::StandInSuites());
    try {
        app.LoadPlugin(file);
    } catch (const std::runtime_error& refused) {
        return refused.what();
    }
    return {};
}

// ---- the entry point ----

TEST(LinuxLoader, FindsPluginMainByNameAndHasNoImages) {
    SKIP_ON_WINDOWS();
    host::os::DynamicLibrary library;
    ASSERT_TRUE(library.Load(zorlat_test::PluginFile())) << library.Error();
    const host::os::EntryPoint entry = host::os::FindPluginEntryPoint(library);
    EXPECT_EQ(entry.name, "PluginMain");
    EXPECT_EQ(entry.address, library.Symbol("PluginMain"));
    EXPECT_EQ(entry.error, "");
    // The real plug-in carries this image in its Windows build, as the Resources table below
    // expects. Here the answer must be that images are unsupported, which is a different problem
    // from a missing one.
    const host::os::PluginImage image =
        host::os::LoadPluginImage(library, zorlat_test::PluginFile(), 16060);
    EXPECT_EQ(image.check.problem, ResourceProblem::kUnsupported) << image.check.error;
}

TEST(WindowsLoader, FindsTheRealPluginsEntryPointThroughItsPropertyList) {
    SKIP_UNLESS_WINDOWS();
    host::os::DynamicLibrary library;
    ASSERT_TRUE(library.Load(zorlat_test::PluginFile())) << library.Error();
    const host::os::EntryPoint entry = host::os::FindPluginEntryPoint(library);
    EXPECT_EQ(entry.error, "");
    EXPECT_EQ(entry.name, "PluginMain");
    // Checked before the comparison below, which two null addresses would also pass.
    ASSERT_NE(entry.address, nullptr);
    EXPECT_EQ(entry.address, library.Symbol("PluginMain"));
}

TEST(WindowsLoader, TakesTheEntryPointThePropertyListNamesNotPluginMain) {
    SKIP_UNLESS_WINDOWS();
    host::HostApp app(Options(), host::StandInSuites());
    host::PluginRecord& plugin = app.LoadPlugin(Fixture("OtherEntry"));
    EXPECT_EQ(plugin.main, reinterpret_cast<SPPluginMainProc>(plugin.library.Symbol("OtherMain")));
    // Comparing addresses shows what was stored; this call shows that the host's messages reach
    // that function too.
    EXPECT_EQ(app.SendBasic(plugin, kSPInterfaceCaller, kSPInterfaceStartupSelector),
              kOtherMainAnswer);
}

// This fixture's list is sound but several of its images are not, as the tables below show.
// Loading must succeed all the same: a bad image is reported when it is asked for, not when the
// plug-in loads.
TEST(WindowsLoader, LoadsAFixtureWhoseListNamesPluginMain) {
    SKIP_UNLESS_WINDOWS();
    host::HostApp app(Options(), host::StandInSuites());
    host::PluginRecord& plugin = app.LoadPlugin(Fixture("BadImages"));
    EXPECT_EQ(app.SendBasic(plugin, kSPInterfaceCaller, kSPInterfaceStartupSelector),
              kPluginMainAnswer);
}

struct RefusedLibrary {
    const char* fixture;
    const char* reason;  // part of the message
};

// GoogleTest prints a failing case through this operator; without it the struct would appear as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const RefusedLibrary& c) { return out << c.fixture; }

class WindowsLoaderRefuses : public ::testing::TestWithParam<RefusedLibrary> {};

TEST_P(WindowsLoaderRefuses, ALibraryWithoutAUsablePropertyList) {
    SKIP_UNLESS_WINDOWS();
    const RefusedLibrary& c = GetParam();
    const std::string message = RefusalOf(Fixture(c.fixture));
    // Stops here when the file loaded, since the two searches below would then only report an
    // empty message.
    ASSERT_NE(message, "") << c.fixture << " was loaded, but must be refused";
    EXPECT_NE(message.find(Fixture(c.fixture).filename().string()), std::string::npos)
        << c.fixture << ": the message names no file: " << message;
    EXPECT_NE(message.find(c.reason), std::string::npos)
        << c.fixture << ": the message \"" << message << "\" lacks \"" << c.reason << "\"";
}

// Each row breaks one thing, and its reason is a part of the message that tells this refusal from
// the others. Every fixture occurs once, so its name alone makes a unique test name.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, WindowsLoaderRefuses,
    ::testing::Values(RefusedLibrary{"NoPropertyList", "no plug-in property list"},
                      RefusedLibrary{"TruncatedPropertyList", "property list is malformed"},
                      RefusedLibrary{"WrongKind", "kind SPEX"},
                      RefusedLibrary{"OldInterface", "interface version 1"},
                      RefusedLibrary{"UnexportedEntry",
                                     "\"NoSuchMain\", which the library does not export"}),
    [](const ::testing::TestParamInfo<RefusedLibrary>& param) {
        return std::string(param.param.fixture);
    });

// ---- images ----

struct ImageResource {
    const char* fixture;  // nullptr: the real plug-in
    uint16_t id;
    // The same image can pass one requirement and fail another: 16060 of BadImages is accepted as
    // any image but refused as a cursor for its 16 x 16 size.
    host::os::ImageRequirement requirement;
    ResourceProblem problem;
    const char* excerpt;  // part of the message when there is a problem
};

std::ostream& operator<<(std::ostream& out, const ImageResource& c) {
    return out << (c.fixture ? c.fixture : "Zorlat") << " \"PNGI\" " << c.id;
}

class WindowsPluginImage : public ::testing::TestWithParam<ImageResource> {};

// Shared by both ways of reading an image; how is added to the failure text to tell them apart.
// The excerpt is looked at only when a problem is expected, so rows with kNone leave it empty.
void ExpectImage(const ImageResource& c, const host::os::PluginImage& image,
                 const std::string& how) {
    const std::string name =
        std::string(c.fixture ? c.fixture : "Zorlat") + " " + std::to_string(c.id) + how;
    EXPECT_EQ(image.check.problem, c.problem) << name << ": " << image.check.error;
    if (c.problem == ResourceProblem::kNone) {
        // The second byte of a PNG's signature is the letter P. The size is tested first, so an
        // image that came back empty or too short compares as 0 and fails instead of being read
        // past its end.
        EXPECT_EQ(image.png.size() > 8 ? image.png[1] : std::byte{0}, std::byte{'P'}) << name;
    } else {
        EXPECT_NE(image.check.error.find(c.excerpt), std::string::npos)
            << name << ": the message \"" << image.check.error << "\" lacks \"" << c.excerpt
            << "\"";
    }
}

TEST_P(WindowsPluginImage, IsReadFromTheLoadedModuleAndFromTheFile) {
    SKIP_UNLESS_WINDOWS();
    const ImageResource& c = GetParam();
    const std::filesystem::path file = c.fixture ? Fixture(c.fixture) : zorlat_test::PluginFile();
    host::os::DynamicLibrary loaded;
    ASSERT_TRUE(loaded.Load(file)) << loaded.Error();
    ExpectImage(c, host::os::LoadPluginImage(loaded, file, c.id, c.requirement),
                " (loaded module)");
    // A plug-in that runs in the test's own process has a file but no loaded library.
    host::os::DynamicLibrary notLoaded;
    // The row must give the same result as above, although this library object was never loaded
    // and only the file's path leads to the image.
    ExpectImage(c, host::os::LoadPluginImage(notLoaded, file, c.id, c.requirement),
                " (file as data)");
}

constexpr host::os::ImageRequirement kAnyImage{};
constexpr host::os::ImageRequirement kCursor = host::os::kCursorImage;

// The first three rows and the relaxed 16060 of BadImages must load. The NoPropertyList row asks
// for an image in a library that LoadPlugin refuses, and gets a missing image rather than a
// complaint about the list: reading images does not depend on it.
INSTANTIATE_TEST_SUITE_P(
    Resources, WindowsPluginImage,
    ::testing::Values(
        ImageResource{nullptr, 16050, kAnyImage, ResourceProblem::kNone, ""},
        ImageResource{nullptr, 16051, kAnyImage, ResourceProblem::kNone, ""},
        ImageResource{nullptr, 16060, kCursor, ResourceProblem::kNone, ""},
        ImageResource{nullptr, 16061, kAnyImage, ResourceProblem::kMissing,
                      "no image resource \"PNGI\" 16061"},
        ImageResource{nullptr, 16000, kAnyImage, ResourceProblem::kMissing, "16000"},
        ImageResource{"NoPropertyList", 16050, kAnyImage, ResourceProblem::kMissing, "16050"},
        ImageResource{"BadImages", 16060, kCursor, ResourceProblem::kMalformed, "16 x 16"},
        ImageResource{"BadImages", 16060, kAnyImage, ResourceProblem::kNone, ""},
        ImageResource{"BadImages", 16061, kCursor, ResourceProblem::kMalformed, "no alpha channel"},
        ImageResource{"BadImages", 16062, kAnyImage, ResourceProblem::kMalformed, "wrong CRC"},
        ImageResource{"BadImages", 16063, kAnyImage, ResourceProblem::kMalformed, "signature"}),
    [](const ::testing::TestParamInfo<ImageResource>& param) {
        // Fixture and number repeat between rows, as with BadImages 16060, so the row's index is
        // added to keep the names unique, which GoogleTest requires.
        return std::string(param.param.fixture ? param.param.fixture : "Zorlat") + "_" +
               std::to_string(param.param.id) + "_" + std::to_string(param.index);
    });

// ---- the cursor through the AI User Suite ----

struct CursorCase {
    const char* fixture;  // nullptr: the real plug-in
    int32_t id;
    AIErr expected;
};

std::ostream& operator<<(std::ostream& out, const CursorCase& c) {
    return out << (c.fixture ? c.fixture : "Zorlat") << " cursor " << c.id;
}

class WindowsSetCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(WindowsSetCursor, LoadsAndChecksTheCursorImage) {
    SKIP_UNLESS_WINDOWS();
    const CursorCase& c = GetParam();
    host::HostApp app(Options(), host::StandInSuites());
    host::PluginRecord& plugin =
        app.LoadPlugin(c.fixture ? Fixture(c.fixture) : zorlat_test::PluginFile());
    const void* table = nullptr;
    ASSERT_EQ(app.suites().Find(kAIUserSuite, kAIUserSuiteVersion, &table), kNoErr);
    const auto* user = static_cast<const AIUserSuite*>(table);
    // Taken after the plug-in is loaded and the suite is found, so that the comparison at the end
    // covers only what the cursor calls create and release.
    const auto baseline = app.ledger().Totals();

    AICursorResourcesHandle cursors = nullptr;
    ASSERT_EQ(user->CreateCursorResources(plugin.Ref(), &cursors), kNoErr);
    const AIErr result = user->SetCursor(c.id, cursors);
    EXPECT_EQ(result, c.expected) << (c.fixture ? c.fixture : "Zorlat") << " cursor " << c.id
                                  << " answered " << zorlat_test::CodeText(result);
    // The handle names a slot, not the record: the record is looked up as the suite does.
    const auto* record = static_cast<const host::CursorResourcesRecord*>(app.handles().Find(
        host::LedgerKind::kCursorResources, reinterpret_cast<uint64_t>(cursors)));
    ASSERT_NE(record, nullptr) << "a live cursor resources handle names its record";
    const int32_t shown = record->currentCursor;
    // An accepted 16060 must be recorded as 16060, while a refused 16059 must leave the 0 of a new
    // record. This is read before the handle is disposed of, while it still names the record.
    EXPECT_EQ(shown, c.expected == kNoErr ? c.id : 0) << "a refused cursor must not be shown";
    EXPECT_EQ(user->DisposeCursorResources(cursors), kNoErr);
    EXPECT_EQ(app.ledger().Totals(), baseline);
}

// 16059 is a possible resource number without an image, so it is not found. -1 and 70000 do not
// fit the 16 bits of a resource number and are bad parameters: cut to 16 bits, 70000 would become
// 4464 and wrongly look like a number that is merely missing. Images that exist but cannot serve
// as a cursor are bad parameters as well.
INSTANTIATE_TEST_SUITE_P(Cursors, WindowsSetCursor,
                         ::testing::Values(CursorCase{nullptr, 16060, kNoErr},
                                           CursorCase{nullptr, 16059, kNotFoundErr},
                                           CursorCase{nullptr, -1, kBadParameterErr},
                                           CursorCase{nullptr, 70000, kBadParameterErr},
                                           CursorCase{"BadImages", 16060, kBadParameterErr},
                                           CursorCase{"BadImages", 16061, kBadParameterErr},
                                           CursorCase{"BadImages", 16062, kBadParameterErr},
                                           CursorCase{"BadImages", 16063, kBadParameterErr}),
                         [](const ::testing::TestParamInfo<CursorCase>& param) {
                             return std::string(param.param.fixture ? param.param.fixture
                                                                    : "Zorlat") +
                                    "_" + std::to_string(param.index);
                         });

// ---- tool icons through the AI Tool Suite ----

struct ToolIconCase {
    const char* fixture;  // null for the plug-in itself
    int32_t normal;
    int32_t dark;
    int32_t iconType;
    AIErr expected;
};

std::ostream& operator<<(std::ostream& out, const ToolIconCase& c) {
    return out << (c.fixture ? c.fixture : "Zorlat") << " icons " << c.normal << "/" << c.dark;
}

class WindowsAddTool : public ::testing::TestWithParam<ToolIconCase> {};

TEST_P(WindowsAddTool, ChecksTheToolIcons) {
    SKIP_UNLESS_WINDOWS();
    const ToolIconCase& c = GetParam();
    host::HostApp app(Options(), host::StandInSuites());
    host::PluginRecord& plugin =
        app.LoadPlugin(c.fixture ? Fixture(c.fixture) : zorlat_test::PluginFile());
    const void* table = nullptr;
    ASSERT_EQ(app.suites().Find(kAIToolSuite, kAIToolSuiteVersion, &table), kNoErr);
    const auto* tools = static_cast<const AIToolSuite*>(table);
    AIAddToolData data{"Frame", "Frame", 0, c.normal, c.dark, c.iconType, kNoTool, kNoTool};
    // Starts as null, so that the check below can tell whether AddTool handed out a tool.
    AIToolHandle tool = nullptr;
    EXPECT_EQ(tools->AddTool(plugin.Ref(), "Icon Test Tool", &data, 0, &tool), c.expected) << c;
    EXPECT_EQ(tool != nullptr, c.expected == kNoErr) << "a refused tool must not be added";
    // Holds for accepted and refused tools alike: neither may leave anything outstanding in the
    // ledger.
    EXPECT_EQ(app.ledger().Outstanding(), 0) << app.ledger().Describe();
}

// The second row has a good normal icon and a missing dark one, so both must be looked up. The
// third uses the missing 16049 twice with icon type 0 and is accepted, so the numbers are checked
// as images only for kPNGIconType. The last row takes 16060 of BadImages, which is refused as a
// cursor: a tool icon does not have to meet the cursor's requirement.
INSTANTIATE_TEST_SUITE_P(
    Icons, WindowsAddTool,
    ::testing::Values(ToolIconCase{nullptr, 16050, 16051, kPNGIconType, kNoErr},
                      ToolIconCase{nullptr, 16050, 16049, kPNGIconType, kNotFoundErr},
                      ToolIconCase{nullptr, 16049, 16049, 0, kNoErr},
                      ToolIconCase{nullptr, -5, 16051, kPNGIconType, kBadParameterErr},
                      ToolIconCase{"BadImages", 16062, 16062, kPNGIconType, kBadParameterErr},
                      ToolIconCase{"BadImages", 16060, 16060, kPNGIconType, kNoErr}),
    [](const ::testing::TestParamInfo<ToolIconCase>& param) {
        return std::string(param.param.fixture ? param.param.fixture : "Zorlat") + "_" +
               std::to_string(param.index);
    });

// ---- a plug-ins folder whose name is not ASCII ----

// The bridge library's own test of such a folder is in tests/bridge; this one is the host's
// loader: LoadLibraryW, the property list and the images, from a wide path.
TEST(WindowsLoader, LoadsThePluginAndItsImagesFromANonAsciiFolder) {
    SKIP_UNLESS_WINDOWS();
    std::random_device random;
    // The random number keeps runs at the same time out of each other's folder.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("zorlat-loader-" + std::to_string(random()));
    const std::filesystem::path folder = scratch / u8"プラグイン Größe";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / u8"Zorlat レイアウト.aip";
    std::filesystem::copy_file(zorlat_test::PluginFile(), file);
    {
        // The inner block ends the host's life, and its hold on the library, before the checks
        // after it. Windows does not delete the file of a loaded library, so the folder could not
        // be removed while the host still held it.
        host::HostApp app(Options(), host::StandInSuites());
        host::PluginRecord& plugin = app.LoadPlugin(file);
        EXPECT_EQ(plugin.main,
                  reinterpret_cast<SPPluginMainProc>(plugin.library.Symbol("PluginMain")));
        EXPECT_TRUE(host::os::DynamicLibrary::IsResident(file));
        const host::os::PluginImage loaded =
            host::os::LoadPluginImage(plugin.library, file, 16060, host::os::kCursorImage);
        EXPECT_TRUE(loaded.ok()) << loaded.check.error;
        host::os::DynamicLibrary notLoaded;
        // The same path read without a loaded library, so the wide name has to survive this second
        // way to the file too.
        const host::os::PluginImage mapped =
            host::os::LoadPluginImage(notLoaded, file, 16060, host::os::kCursorImage);
        EXPECT_TRUE(mapped.ok()) << mapped.check.error;
    }
    EXPECT_FALSE(host::os::DynamicLibrary::IsResident(file)) << "FreeLibrary unloads on Windows";
    std::error_code ignored;
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::filesystem::remove_all(scratch, ignored);
}

}  // namespace
