// What happens to a failure code on its way back to the host: quiet codes, and repeats
// suppressed for five seconds on the host's clock.
#include <gtest/gtest.h>

#include "HostSession.h"
#include "SPCallers.h"
#include "plugin/Plugin.h"

// Declared here to be handed to the session, which calls the plug-in through it as the host would.
// Being noexcept, it has to turn failures into codes: an exception leaving it would end the
// process.
extern "C" AIErr PluginMain(const char* caller, const char* selector, void* message) noexcept;

using zorlat_test::HostSession;

namespace {

// Gives each test a started plug-in and a clock at a fixed time. The alert counter is not reset by
// the fixture, so tests compare it with the value they read at their start.
class FailureReport : public ::testing::Test {
  protected:
    void SetUp() override {
        session.app().clock().Set(1'800'000'000);
        ASSERT_EQ(session.Startup(), kNoErr);
    }
    void TearDown() override {
        // Faults are removed before quitting, so that none of them disturbs the shutdown. What is
        // still outstanding after it was not given back by the plug-in.
        session.faults().Clear();
        session.Quit();
        EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
    }
    // The application-started notification, with the cursor resources failing with code:
    // OnAppStarted answers that code, which goes through the failure report.
    AIErr FailAppStartedWith(AIErr code) {
        // Removes the fault of an earlier call, so that only the new code can come back.
        session.faults().Clear();
        session.faults().FailFunction("AI User Suite", "CreateCursorResources", 1, code);
        return session.AppStarted();
    }
    HostSession session{PluginMain};
};

// The clock reads 0, 4 and 5 seconds after the first report: reported, suppressed, reported. The
// suppression affects the report alone, never the code answered.
TEST_F(FailureReport, RepeatsWithinFiveSecondsAreReportedOnce) {
    const AIErr code = AI_FOURCC('B', 'O', 'O', 'M');
    int64_t start = zorlat::AlertedFailureCount();
    EXPECT_EQ(FailAppStartedWith(code), code) << "the code still reaches the host";
    EXPECT_EQ(zorlat::AlertedFailureCount(), start + 1);

    session.app().clock().Advance(4);
    EXPECT_EQ(FailAppStartedWith(code), code);
    EXPECT_EQ(zorlat::AlertedFailureCount(), start + 1) << "a repeat within 5 s is not reported";

    // Exactly five seconds is no longer within the limit. The time runs from the last report and
    // not from the last failure, which was only one second ago, so a suppressed repeat does not
    // extend the silence.
    session.app().clock().Advance(1);
    EXPECT_EQ(FailAppStartedWith(code), code);
    EXPECT_EQ(zorlat::AlertedFailureCount(), start + 2) << "5 s after the last report it is";

    // The clock stands still from here on. Just the last reported code is remembered, so after
    // "OTHR" the earlier code counts as new again.
    const AIErr other = AI_FOURCC('O', 'T', 'H', 'R');
    EXPECT_EQ(FailAppStartedWith(other), other);
    EXPECT_EQ(zorlat::AlertedFailureCount(), start + 3) << "a different code is reported at once";
    EXPECT_EQ(FailAppStartedWith(code), code);
    EXPECT_EQ(zorlat::AlertedFailureCount(), start + 4) << "and so is the first one after it";
}

TEST_F(FailureReport, QuietCodesAreNeverReported) {
    const AIErr quiet[] = {AI_FOURCC('F', 'M', 'T', '?'),
                           AI_FOURCC('R', 'F', 'S', 'E'),
                           AI_FOURCC('A', 'F', 'T', 'R'),
                           AI_FOURCC('V', 'A', 'L', 'D'),
                           AI_FOURCC('M', 'O', 'O', 'T'),
                           AI_FOURCC('T', 'R', 'S', 'H'),
                           AI_FOURCC('C', 'H', 'E', 'K'),
                           AI_FOURCC('C', 'H', 'I', 'T'),
                           AI_FOURCC('T', 'L', 'T', 'K'),
                           AI_FOURCC('p', 'F', 'l', 's'),
                           AI_FOURCC('S', '!', 'F', 'd'),
                           AI_FOURCC('!', 'A', 'c', 'q'),
                           AI_FOURCC('d', 's', 'R', 'P'),
                           AI_FOURCC('s', 'k', 'p', 'E'),
                           AI_FOURCC('D', 'O', 'N', 'E'),
                           AI_FOURCC('S', 'T', 'O', 'P'),
                           361};
    // The codes differ from one another, so the suppression of repeats cannot be what keeps the
    // count unchanged.
    int64_t start = zorlat::AlertedFailureCount();
    for (AIErr code : quiet) {
        EXPECT_TRUE(zorlat::IsQuietCode(code)) << zorlat_test::CodeText(code);
        EXPECT_EQ(FailAppStartedWith(code), code) << zorlat_test::CodeText(code);
    }
    EXPECT_EQ(zorlat::AlertedFailureCount(), start);
    EXPECT_FALSE(zorlat::IsQuietCode(0)) << "the list's terminator is no member";
    // The neighbour of the one plain number in the list, to show that it is matched as a single
    // value.
    EXPECT_FALSE(zorlat::IsQuietCode(362));
}

TEST_F(FailureReport, FailedAppStartedLeavesTheContextAndSkipsTheLateSuites) {
    session.faults().SetTracing(true);
    const AIErr code = AI_FOURCC('B', 'O', 'O', 'M');
    EXPECT_EQ(FailAppStartedWith(code), code);
    const auto& trace = session.faults().Trace();
    // The search for a late acquisition starts at the failing call, so acquisitions traced before
    // it do not count.
    auto failed = std::find(trace.begin(), trace.end(), "AI User Suite/CreateCursorResources");
    ASSERT_NE(failed, trace.end());
    EXPECT_EQ(std::find(failed, trace.end(), "SP Basic Suite/AcquireSuite"), trace.end())
        << "no late suite after the failure";
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kAppContext), 0);
    // The 120 suites acquired at startup stay held after the failure; the late one would be number
    // 121, as the successful notification below shows.
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kSuite), 120);

    session.faults().Clear();
    EXPECT_EQ(session.AppStarted(), kNoErr) << "a later notification still completes";
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kSuite), 121);
}

// Here the cursor resources succeed and the late acquisition itself fails. Its code is answered
// unchanged, and the count stays at the 120 from startup.
TEST_F(FailureReport, FailedLateAcquisitionIsAnsweredWithItsCode) {
    session.faults().FailFunction("SP Basic Suite", "AcquireSuite", 1, kSuiteVersionErr);
    EXPECT_EQ(session.AppStarted(), kSuiteVersionErr);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kSuite), 120);
}

}  // namespace
