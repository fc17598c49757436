// How the program reports what a plug-in answers: a failed start-up ends the run with status 1,
// a non-zero answer to a command is told on standard error as four characters and the run goes
// on, an unclean shut-down makes the status 1. The plug-in is a small stand-in that answers a
// chosen code (AnsweringPlugin.cpp).
#include <gtest/gtest.h>

#include <cstdlib>

#include "HostSession.h"
#include "ProgramTestSupport.h"

namespace {

using host_program_test::ProgramResult;
using host_program_test::TemporaryFolder;

class PluginAnswers : public testing::Test {
  protected:
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "on Windows the host loads only plug-ins with a property list and icons, "
                        "which the answering stand-in does not carry";
#endif
    }
    void TearDown() override {
#ifndef _WIN32
        unsetenv("ZORLAT_ANSWERING_PLUGIN");
#endif
    }

    ProgramResult Run([[maybe_unused]] const std::string& plan, const std::string& script) {
#ifndef _WIN32
        setenv("ZORLAT_ANSWERING_PLUGIN", plan.c_str(), 1);
#endif
        const std::filesystem::path plugin =
            zorlat_test::BinFolder() / "host-program-fixtures" / ANSWERING_PLUGIN_FILE;
        return host_program_test::RunProgram(
            {"run", "-", "--prefs", (folder_ / "p.json").string(), "--plugin", plugin.string()},
            script);
    }

    TemporaryFolder folder_;
};

TEST_F(PluginAnswers, AFailedStartUpIsStatusOne) {
    ProgramResult result = Run("startup=FAIL", "new\ndump\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("zorlat-host: the plug-in's start-up failed with 'FAIL'"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(result.dumps.empty()) << "no line runs";
}

TEST_F(PluginAnswers, ANonZeroAnswerIsToldAndTheRunGoesOn) {
    ProgramResult result = Run("tool=NOPE", "new\ntool\ndump\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "-:2: tool: the plug-in answered 'NOPE'\n");
    ASSERT_EQ(result.dumps.size(), 1u);
    EXPECT_EQ(result.dumps[0]["tool"], "ZORLAT Tool");
}

TEST_F(PluginAnswers, AnAnswerWithABlankKeepsItsFourCharacters) {
    ProgramResult result = Run("tool=EPN ", "new\ntool\n");
    EXPECT_EQ(result.err, "-:2: tool: the plug-in answered 'EPN '\n");
}

TEST_F(PluginAnswers, AnUncleanShutDownIsStatusOne) {
    ProgramResult result = Run("shutdown=BUSY", "new\ndump\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("zorlat-host: the plug-in's shut-down answered 'BUSY'"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.dumps.size(), 1u) << "the script ran to its end";
}

}  // namespace
