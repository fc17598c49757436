/*
 * Checks that URL paths reach files below the mounted folders and nothing else. The test writes a
 * small tree, mounts two of its folders in a StaticFiles, and compares what Find gives for each
 * path with the body expected.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "StaticFiles.h"

namespace host::serve {
namespace {

TEST(StaticFilesTest, OnlyFilesBelowAMountAreServed) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / "zorlat-static-files-test";
    std::filesystem::remove_all(root);
    // The empty folder sub must exist: it lets "/sub/../../secret.txt" resolve on disk, and "/sub"
    // names a folder rather than a missing file.
    std::filesystem::create_directories(root / "page" / "sub");
    std::filesystem::create_directories(root / "extensions" / "panel");
    std::ofstream(root / "page" / "index.html") << "page";
    std::ofstream(root / "page" / "main.js") << "js";
    std::ofstream(root / "extensions" / "panel" / "index.html") << "panel";
    std::ofstream(root / "secret.txt") << "secret";
    StaticFiles files;
    files.Mount("/", root / "page");
    // "/" is a prefix of these paths too; page has no extensions folder, so the body "panel" can
    // only come from this mount.
    files.Mount("/extensions/", root / "extensions");
    const struct {
        const char* path;
        const char* body;  // null: not served
    } cases[] = {
        {"/", "page"},
        {"/main.js", "js"},
        {"/extensions/panel/", "panel"},
        {"/extensions/panel/index.html", "panel"},
        {"/../secret.txt", nullptr},
        {"/sub/../../secret.txt", nullptr},
        {"/%2e%2e/secret.txt", nullptr},
        {"/extensions/..%2fsecret.txt", nullptr},
        {"/sub", nullptr},
        {"//etc/passwd", nullptr},
        {"/.hidden", nullptr},
        {"/missing.js", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<StaticFile> file = files.Find(c.path);
        if (c.body) {
            // Ends the test before the dereference below; the remove_all at the top then clears
            // the tree on the next run.
            ASSERT_TRUE(file.has_value()) << c.path;
            EXPECT_EQ(file->body, c.body) << c.path;
        } else {
            EXPECT_FALSE(file.has_value()) << c.path;
        }
    }
    EXPECT_EQ(files.Find("/main.js")->contentType, "text/javascript; charset=utf-8");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace host::serve
