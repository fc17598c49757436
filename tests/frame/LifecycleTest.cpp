// The plug-in's life in the host: start-up, shut-down, failed start-up, unload and reload,
// driven through the real library.
#include <gtest/gtest.h>

#include "DynamicLibrary.h"
#include "HostSession.h"
#include "SPCallers.h"

using zorlat_test::CodeText;
using zorlat_test::HostSession;

namespace {

// A full start-up also makes this many AcquireSuite calls, which is why the test that fails each
// acquisition in turn can run from 1 to 120. A change in the number of required suites must be
// carried over here.
constexpr int kRequiredSuiteCount = 120;  // base and own tables
// The one suite on top of the 120 is acquired only when the application-started message arrives,
// so a session that has had Startup alone holds 120 and never 121.
constexpr int kAllSuiteCount = 121;       // with the late table

// Messages that reach operations once the plug-in has started.
const std::pair<const char*, const char*> kOrdinaryMessages[] = {
    {kCallerAIMenu, kSelectorAIGoMenuItem},
    {kCallerAITool, kSelectorAIToolMouseDown},
    {kSPCacheCaller, kSPPluginPurgeCachesSelector},
    {kCallerAITimer, kSelectorAIGoTimer},
};

// The counts are running totals of what the plug-in still holds, so the steps build on each other:
// 120 suites after start-up, 121 after the application has started, and nothing at the end.
TEST(Lifecycle, StartupAndShutdownReleaseEverything) {
    HostSession session;
    ASSERT_EQ(session.Startup(), kNoErr);
    EXPECT_NE(session.plugin().globals, nullptr);
    EXPECT_EQ(session.plugin().name, "ZORLAT");
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kSuite), kRequiredSuiteCount);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kAccessRef), 1) << "self-lock";

    ASSERT_EQ(session.AppStarted(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kSuite), kAllSuiteCount);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kCursorResources), 1);
    // Zero here means that an application context taken while handling the messages so far has
    // been given back before the handler returned.
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kAppContext), 0);

    EXPECT_EQ(session.Quit(), kNoErr);
    EXPECT_EQ(session.plugin().globals, nullptr);
    // Without a kind, the ledger counts everything it tracks, so a leak of a kind not named above
    // also fails here, and Describe lists what is left.
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

// One session passes through all three idle states in turn, so the test also needs the plug-in to
// be startable again after a shut-down.
TEST(Lifecycle, MessagesOutsideTheStartedStatesAnswerZeroAndCallNothing) {
    HostSession session;
    // An answer of kNoErr alone could also come from a handler that ran. Comparing the host call
    // counter before and after proves that the message was dropped without touching the host.
    auto expectInert = [&](const char* when) {
        int64_t callsBefore = session.faults().Calls();
        for (auto [caller, selector] : kOrdinaryMessages)
            EXPECT_EQ(session.Send(caller, selector), kNoErr)
                << when << ": " << caller << "/" << selector;
        // Shut-down is sent as well because it has no object to destroy in these states and must
        // still answer zero.
        EXPECT_EQ(session.Send(kSPInterfaceCaller, kSPInterfaceShutdownSelector), kNoErr) << when;
        EXPECT_EQ(session.faults().Calls(), callsBefore) << when << ": the plug-in called the host";
    };
    expectInert("before start-up");

    session.Launch();
    ASSERT_EQ(session.Quit(), kNoErr);
    expectInert("after shut-down");

    // The suite is not put back, so this phase has to come last in the session.
    session.app().suites().Remove("AI Menu Suite");
    EXPECT_EQ(session.Startup(), kSuiteNotFoundErr);
    expectInert("after a failed start-up");
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

// Without the application-started message the late suite and the cursor resources were never
// acquired, so the shut-down must release only what is there.
TEST(Lifecycle, ShutdownIsAnsweredAfterStartupWithoutAppStarted) {
    HostSession session;
    ASSERT_EQ(session.Startup(), kNoErr);
    EXPECT_EQ(session.Shutdown(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

TEST(Lifecycle, SecondStartupKeepsTheFirstObject) {
    HostSession session;
    ASSERT_EQ(session.Startup(), kNoErr);
    // The address is kept because a second object would replace it in the host's record, and the
    // first one would then be lost.
    void* object = session.plugin().globals;
    EXPECT_EQ(session.Startup(), kNoErr);
    EXPECT_EQ(session.plugin().globals, object);
    // Still 120: a second round of acquisitions that was not released would raise the count.
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kSuite), kRequiredSuiteCount);
    EXPECT_EQ(session.Shutdown(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

// Every required suite, taken away in turn: start-up fails with the host's code, and whatever
// was acquired before it is released again.
TEST(Lifecycle, MissingRequiredSuiteAtEachPositionFailsStartupCleanly) {
    // Each position gets its own session, so the call count starts from nothing. At position 3,
    // for example, two suites are acquired, the third call fails, both suites must be released,
    // and the count must be exactly 3.
    for (int position = 1; position <= kRequiredSuiteCount; ++position) {
        HostSession session;
        session.faults().FailFunction("SP Basic Suite", "AcquireSuite", position,
                                      kSuiteNotFoundErr);
        EXPECT_EQ(session.Startup(), kSuiteNotFoundErr) << "position " << position;
        EXPECT_EQ(session.plugin().globals, nullptr) << "position " << position;
        EXPECT_EQ(session.ledger().Outstanding(), 0) << "position " << position << ":\n"
                                                     << session.ledger().Describe();
        EXPECT_EQ(session.faults().Calls("SP Basic Suite", "AcquireSuite"), position)
            << "acquisition must stop at the first failure";
    }
}

TEST(Lifecycle, StartupFailingAfterTheSuitesReleasesThemAgain) {
    // Each pair names a host call that start-up makes once the suites are held, so the clean-up
    // has all of them to release along with whatever the earlier steps created.
    const char* failures[][2] = {
        {"SP Plug-ins Suite", "SetPluginName"},
        {"AI Notifier Suite", "AddNotifier"},
        {"SP Plug-ins Suite", "GetPluginFileSpec"},
        {"AI File Path Suite", "Copy"},
    };
    for (auto& failure : failures) {
        HostSession session;
        // The code belongs to no particular host error, so getting it back from Startup shows that
        // the failure is passed on unchanged and not replaced by a general code.
        const AIErr code = AI_FOURCC('B', 'O', 'O', 'M');
        session.faults().FailFunction(failure[0], failure[1], 1, code);
        EXPECT_EQ(session.Startup(), code) << failure[0] << "/" << failure[1];
        EXPECT_EQ(session.plugin().globals, nullptr);
        EXPECT_EQ(session.ledger().Outstanding(), 0) << failure[0] << "/" << failure[1] << ":\n"
                                                     << session.ledger().Describe();
    }
}

TEST(Lifecycle, LastNotifierRegistrationMayFail) {
    HostSession session;
    // The thirteenth registration: the base's app-started notifier, then twelve of the plug-in.
    session.faults().FailFunction("AI Notifier Suite", "AddNotifier", 13,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    // This failure is tolerated, unlike that of the first registration: thirteen attempts less the
    // refused one leave twelve notifiers, and the plug-in runs on.
    EXPECT_EQ(session.Startup(), kNoErr);
    EXPECT_EQ(session.app().notifiers().size(), 12u);
    EXPECT_EQ(session.Quit(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

TEST(Lifecycle, UnloadAndReloadKeepTheObjectWorkingWithFreshSuites) {
    HostSession session;
    session.Launch();
    // The object must outlive the code that made it, so its address is compared again after the
    // reload.
    void* object = session.plugin().globals;

    ASSERT_EQ(session.app().UnloadCode(session.plugin()), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kSuite), 0);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kFilePath), 0) << "string table gone";
    // If the library stayed resident, its old statics and functions would still work, and the
    // checks after the reload would pass without anything having been bound again.
    EXPECT_FALSE(host::os::DynamicLibrary::IsResident(zorlat_test::PluginFile()))
        << "the library code must really be unloaded for this test to mean anything";
    ASSERT_EQ(session.app().ReloadCode(session.plugin()), kNoErr);
    EXPECT_EQ(session.plugin().globals, object);
    // The late suite is included although no second application-started message is sent, so the
    // reload itself has to bring back all 121.
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kSuite), kAllSuiteCount);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kFilePath), 1) << "string table back";

    // The re-bound object answers through the new code: the shutdown notification reaches it.
    EXPECT_EQ(session.AppShutdown(), kNoErr);
    // The cursor resources go at the application's shut-down notification, before the plug-in's
    // own shut-down message.
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kCursorResources), 0);
    EXPECT_EQ(session.Shutdown(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

TEST(Lifecycle, MessagesBetweenUnloadAndReloadAnswerZero) {
    HostSession session;
    ASSERT_EQ(session.Startup(), kNoErr);
    // Only the message is sent here, without unloading the library, so the entry point can still
    // be called while the plug-in holds no suites.
    ASSERT_EQ(session.Send(kSPAccessCaller, kSPAccessUnloadSelector), kNoErr);
    int64_t callsBefore = session.faults().Calls();
    for (auto [caller, selector] : kOrdinaryMessages)
        EXPECT_EQ(session.Send(caller, selector), kNoErr) << caller << "/" << selector;
    EXPECT_EQ(session.Send(kSPAccessCaller, kSPAccessUnloadSelector), kNoErr)
        << "a second unload finds no suites and calls nothing";
    EXPECT_EQ(session.faults().Calls(), callsBefore);
    // The reload restores the suites first, so that the shut-down after it is an ordinary one and
    // can release everything.
    ASSERT_EQ(session.Send(kSPAccessCaller, kSPAccessReloadSelector), kNoErr);
    EXPECT_EQ(session.Shutdown(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

TEST(Lifecycle, MalformedCallsGetAnErrorCode) {
    HostSession session;
    ASSERT_EQ(session.Startup(), kNoErr);
    // The entry point is called directly, so that each argument can be spoiled on its own.
    auto main = session.plugin().main;
    SPMessageData message{};
    // This message is complete and valid. Each bad variant below is a copy with a single field
    // changed, so the error can only come from that field.
    message.checkWord = kSPValidSPMessageData;
    message.basic = session.app().basicSuite();
    message.self = session.plugin().Ref();
    message.globals = session.plugin().globals;
    EXPECT_EQ(main(nullptr, kSPInterfaceAboutSelector, &message), kBadParameterErr);
    EXPECT_EQ(main(kSPInterfaceCaller, nullptr, &message), kBadParameterErr);
    EXPECT_EQ(main(kSPInterfaceCaller, kSPInterfaceAboutSelector, nullptr), kBadParameterErr);
    SPMessageData wrongCheck = message;
    wrongCheck.checkWord = 0;
    EXPECT_EQ(main(kSPInterfaceCaller, kSPInterfaceAboutSelector, &wrongCheck), kBadParameterErr);
    SPMessageData noBasic = message;
    noBasic.basic = nullptr;
    EXPECT_EQ(main(kSPInterfaceCaller, kSPInterfaceAboutSelector, &noBasic), kBadParameterErr);
    // The header copied in is valid and the rest stays zero, so this is a well-formed call with
    // nothing to notify about: it answers kNoErr, not a parameter error.
    AINotifierMessage noType{};
    noType.d = message;
    EXPECT_EQ(main(kCallerAINotifier, kSelectorAINotify, &noType), kNoErr);
    EXPECT_EQ(session.Shutdown(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

}  // namespace
