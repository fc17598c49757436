// Checks of the real Windows plug-in file named by ZORLAT_WINDOWS_PLUGIN (any platform can read
// it). Without the variable there is no file to judge, and the tests say so by skipping. The
// resource checks skip while the file has no resources of that type at all, unless
// ZORLAT_REQUIRE_PLUGIN_RESOURCES is 1; a type that is present but incomplete always fails.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PluginChecks.h"
#include "pe/PeImage.h"

namespace zorlat::pe::testing {
namespace {

constexpr const char* kPluginVariable = "ZORLAT_WINDOWS_PLUGIN";
constexpr const char* kRequireResourcesVariable = "ZORLAT_REQUIRE_PLUGIN_RESOURCES";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

class WindowsPlugin : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = Environment(kPluginVariable);
        if (path_.empty())
            GTEST_SKIP() << kPluginVariable
                         << " is not set: there is no Windows plug-in file to check";
        auto image = PeImage::ReadFile(path_);
        ASSERT_TRUE(image.ok()) << image.error();
        image_ = std::move(image).value();
    }

    // Why to skip the check of this resource type: the file has none of it yet, which is
    // allowed until the resources land. Empty when the check must run.
    std::string SkipReason(const char* type) const {
        if (Environment(kRequireResourcesVariable) == "1") return {};
        if (!image_->ResourcesOfType(ResourceKey::Name(type)).empty()) return {};
        return path_ + " has no \"" + type + "\" resources yet; set " + kRequireResourcesVariable +
               "=1 to make this a failure";
    }

    std::string path_;
    std::optional<PeImage> image_;
};

TEST_F(WindowsPlugin, IsAnX64DllExportingPluginMain) {
    const auto problems = CheckPluginBinary(*image_);
    EXPECT_TRUE(problems.empty()) << path_ << ":" << JoinProblems(problems);
}

TEST_F(WindowsPlugin, ImportsOnlyWindowsSystemLibraries) {
    ASSERT_FALSE(image_->imports().empty()) << path_ << " imports nothing, not even KERNEL32.dll";
    const auto problems = CheckPluginImports(*image_);
    EXPECT_TRUE(problems.empty()) << path_ << ":" << JoinProblems(problems);
}

TEST_F(WindowsPlugin, PropertyListNamesPluginMain) {
    if (const std::string reason = SkipReason("PIPL"); !reason.empty()) GTEST_SKIP() << reason;
    const auto problems = CheckPluginPropertyList(*image_);
    EXPECT_TRUE(problems.empty()) << path_ << ":" << JoinProblems(problems);
}

TEST_F(WindowsPlugin, IconsAndCursorArePngImages) {
    if (const std::string reason = SkipReason("PNGI"); !reason.empty()) GTEST_SKIP() << reason;
    const auto problems = CheckPluginImages(*image_);
    EXPECT_TRUE(problems.empty()) << path_ << ":" << JoinProblems(problems);
}

}  // namespace
}  // namespace zorlat::pe::testing
