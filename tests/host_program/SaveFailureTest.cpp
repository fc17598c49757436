// `zorlat-host run` saving over a document when the write fails: the earlier save is kept byte
// for byte and the script stops with the reason.
#include <gtest/gtest.h>

#include "ProgramTestSupport.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

namespace host_program_test {
namespace {

TEST(SaveFailure, ASaveThatCannotBeWrittenKeepsTheEarlierFileAndSaysWhy) {
#ifdef _WIN32
    GTEST_SKIP() << "the file size limit is POSIX's";
#else
    TemporaryFolder folder;
    const std::string file = (folder / "kept.zdoc").string();
    ProgramResult first =
        RunScriptText("new\ntool\ndrag 10 100 60 40\nsave-as \"" + file + "\"\n", folder);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string earlier = ReadFile(folder / "kept.zdoc");

    // As `ulimit -f` does: a write past the limit fails (EFBIG) instead of ending the program.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = earlier.size();
    setrlimit(RLIMIT_FSIZE, &limited);
    ProgramResult second = RunScriptText(
        "open \"" + file + "\"\ntool\ndrag 100 100 160 40\ndrag 200 100 260 40\nsave\n", folder);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    EXPECT_NE(second.status, 0);
    EXPECT_NE(second.err.find("-:5: save: cannot save: cannot write " + file + ": File too large"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(ReadFile(folder / "kept.zdoc"), earlier);
#endif
}

}  // namespace
}  // namespace host_program_test
