// Saving over an earlier save: a failed write leaves the earlier file as it was, and a link at
// the file's place (or beside it) is replaced, never written through.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ModelTestSupport.h"
#include "model/DocumentFile.h"
#include "model/Preferences.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

namespace host::model {
namespace {

using namespace testing;

#ifndef _WIN32
// Gives each test an empty folder of its own, named after the running test, so no test finds
// another's files. What an earlier run left there is removed first, or an old file could satisfy a
// check. Call it only from inside a test: outside one, current_test_info() is null.
std::filesystem::path FreshFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / (std::string("save.") + test->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Reads in binary, so that the comparison sees the exact bytes on every platform. A file that
// cannot be opened reads as empty text and raises no error.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, closed at the end of the statement, so the text is written out before
// the function returns. Earlier content is cut off.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The file size limit of `ulimit -f` for as long as it lives; writes past it fail with EFBIG.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        // The default action of SIGXFSZ ends the process; only while the signal is ignored does a
        // write past the limit return an error to its caller.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before_;
        // Only the soft limit is lowered. The hard limit stays, so that the destructor may raise
        // the soft one again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit goes back before the signal handler does. In the other order there would be a
    // moment when the low limit holds and crossing it ends the test program.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the limit and the handler a second time, perhaps after another limit
    // had been set.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};
#endif

TEST(DocumentSave, AFailedWriteLeavesTheEarlierSaveByteForByteAndSaysWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "the file size limit is POSIX's";
#else
    const std::filesystem::path folder = FreshFolder();
    const std::filesystem::path file = folder / "kept.zdoc";
    Document doc;
    MakeInside(doc, ArtKind::kPath, LayerGroup(doc, doc.currentLayer()), "first");
    ASSERT_TRUE(SaveDocument(doc, file).ok());
    const std::string earlier = Bytes(file);
    MakeInside(doc, ArtKind::kPath, LayerGroup(doc, doc.currentLayer()), "second");
    Outcome saved;
    {
        // The limit holds for the whole process, test output sent to a file included, so it covers
        // this one save and ends before the checks.
        const FileSizeLimit limit(64);
        saved = SaveDocument(doc, file);
    }
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(saved.status, Status::kFileError);
    EXPECT_NE(saved.message.find("cannot write " + file.string() + ": File too large"),
              std::string::npos)
        << saved.message;
    EXPECT_TRUE(doc.modified()) << "a failed save is not a save";
    EXPECT_EQ(Bytes(file), earlier);
    EXPECT_FALSE(std::filesystem::exists(folder / "kept.zdoc.saving"));
    // Once there is room again the save goes through.
    ASSERT_TRUE(SaveDocument(doc, file).ok());
    EXPECT_NE(Bytes(file), earlier);
#endif
}

TEST(DocumentSave, ALinkAtTheFileOrBesideItIsReplacedNotWrittenThrough) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges on Windows";
#else
    const std::filesystem::path folder = FreshFolder();
    const std::filesystem::path outside = folder / "outside.txt";
    struct Case {
        const char* what;
        const char* link;  // where the link is placed, beside the saved name "doc.zdoc"
    };
    for (const Case& c : {Case{"a link at the document's place", "doc.zdoc"},
                          Case{"a link where the save is written first", "doc.zdoc.saving"}}) {
        // Written anew each round, so that a write through the link in one round cannot affect the
        // next.
        Write(outside, "not yours");
        // Both names must be free: the first round leaves a saved document at "doc.zdoc", and
        // create_symlink throws if the name is taken. Removing a link removes the link, not its
        // target.
        std::filesystem::remove(folder / "doc.zdoc");
        std::filesystem::remove(folder / "doc.zdoc.saving");
        std::filesystem::create_symlink(outside, folder / c.link);
        Document doc;
        ASSERT_TRUE(SaveDocument(doc, folder / "doc.zdoc").ok()) << c.what;
        EXPECT_EQ(Bytes(outside), "not yours") << c.what;
        EXPECT_FALSE(std::filesystem::is_symlink(folder / "doc.zdoc")) << c.what;
        EXPECT_TRUE(OpenDocument(folder / "doc.zdoc").ok()) << c.what;
    }
#endif
}

TEST(DocumentSave, PreferencesAreWrittenTheSameWay) {
#ifdef _WIN32
    GTEST_SKIP() << "the file size limit is POSIX's";
#else
    const std::filesystem::path folder = FreshFolder();
    const std::filesystem::path file = folder / "preferences.json";
    PreferenceStore store;
    ASSERT_TRUE(store.Save(file).ok());
    const std::string earlier = Bytes(file);
    ASSERT_EQ(store.Put("ZORLAT", "long", std::string(4096, 'x')), Status::kOk);
    Outcome saved;
    {
        // Leaves room for the whole first save and 16 bytes more, while the new value alone adds
        // 4096, so the write runs out part of the way through.
        const FileSizeLimit limit(earlier.size() + 16);
        saved = store.Save(file);
    }
    EXPECT_EQ(saved.status, Status::kFileError);
    EXPECT_EQ(Bytes(file), earlier);
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json.saving"));
#endif
}

}  // namespace
}  // namespace host::model
