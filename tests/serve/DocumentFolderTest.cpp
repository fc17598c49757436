/*
 * Checks which names count as plain file names and which paths a DocumentFolder hands out for
 * opening, writing and listing. The name check is tried alone on a table of strings, while the
 * folder runs against a real directory tree that the fixture builds before a test and removes
 * after it. That tree holds a file beside the opened folder too, so a name or link leading outside
 * has a real target.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "DocumentFolder.h"

namespace host::serve {
namespace {

TEST(DocumentFolderTest, OnlyPlainNamesInTheFolderAreFiles) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"story.zdoc", true},
        {"レイアウト.zdoc", true},
        {"", false},
        {".", false},
        {"..", false},
        {".hidden", false},
        {"../x.zdoc", false},
        {"a/b.zdoc", false},
        {"a\\b.zdoc", false},
        {"C:x.zdoc", false},
        {"/etc/passwd", false},
        {"x\n.zdoc", false},
        {"trailing ", false},
    };
    // The quotes in the message make the empty name and the trailing blank visible when a row
    // fails.
    for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << "'" << c.name << "'";
    EXPECT_FALSE(IsPlainFileName(std::string(201, 'a')));
}

class DocumentFolderFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("zorlat-folder-test-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of a run that never reached TearDown go first; an old link would make
        // create_symlink fail and leave linked_ false.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "docs");
        std::ofstream(root_ / "docs" / "one.zdoc") << "{}";
        std::ofstream(root_ / "outside.zdoc") << "{}";
        std::filesystem::create_directory(root_ / "docs" / "sub");
        // Windows makes links only with a privilege, and wine not at all.
        std::error_code error;
        std::filesystem::create_symlink(root_ / "outside.zdoc", root_ / "docs" / "link.zdoc",
                                        error);
        linked_ = !error;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
    bool linked_ = false;
};

TEST_F(DocumentFolderFilesTest, LinksAndFoldersAreNeitherOpenedNorWrittenNorListed) {
    const DocumentFolder folder(root_ / "docs");
    EXPECT_TRUE(folder.FileToOpen("one.zdoc").ok());
    EXPECT_FALSE(folder.FileToOpen("missing.zdoc").ok());
    EXPECT_FALSE(folder.FileToWrite("sub").ok());
    EXPECT_FALSE(folder.FileToOpen("../outside.zdoc").ok());
    ASSERT_TRUE(folder.FileToWrite("new.zdoc").ok());
    EXPECT_EQ(folder.FileToWrite("new.zdoc").value(), root_ / "docs" / "new.zdoc");
    // sub is a folder, and new.zdoc is absent because FileToWrite gives a path without creating
    // the file.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"one.zdoc"});
    // The skip leaves the test at once, so it stands after the checks that need no link.
    if (!linked_) GTEST_SKIP() << "this system makes no symbolic links; the link cases need one";
    EXPECT_FALSE(folder.FileToOpen("link.zdoc").ok());
    EXPECT_FALSE(folder.FileToWrite("link.zdoc").ok());
}

}  // namespace
}  // namespace host::serve
