// Faults the sweep and the misuse table found, each kept by a test named after what broke.
#include <gtest/gtest.h>

#include "AIContextSuite.h"
#include "HostSession.h"
#include "LiveObjects.h"
#include "StandInSuites.h"

namespace {

constexpr int64_t kAllSuiteCount = 121;  // base, own and late tables

// A second application-started notification made a second set of cursor resources and took the
// late suite a second time; shut-down gave back one of each.
TEST(Regression, RepeatedApplicationStartedLeakedCursorResourcesAndTheLateSuite) {
    zorlat_test::HostSession session;
    session.Launch();
    EXPECT_EQ(session.AppStarted(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kCursorResources), 1);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kSuite), kAllSuiteCount);
    EXPECT_EQ(session.Quit(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

}  // namespace

namespace {

// Pushes an application context and pops it, with the pop failing when `failPop`; the host
// then goes away.
void PushAndPopContext(bool failPop) {
    host::HostOptions options;
    options.applicationFolder = zorlat_test::BinFolder();
    host::HostApp app(options, host::StandInSuites());
    const void* table = nullptr;
    ASSERT_EQ(app.basicSuite()->AcquireSuite(kAIContextSuite, kAIContextSuiteVersion, &table),
              kNoErr);
    auto* contexts = static_cast<const AIContextSuite*>(table);
    host::PluginRecord& plugin = app.AddInProcessPlugin(zorlat_test::PluginFile(), nullptr);
    AIAppContextHandle context = nullptr;
    ASSERT_EQ(contexts->PushAppContext(plugin.Ref(), &context), kNoErr);
    if (failPop) app.faults().FailFunction(kAIContextSuite, "PopAppContext", 1, kCantHappenErr);
    EXPECT_EQ(contexts->PopAppContext(context), failPop ? kCantHappenErr : kNoErr);
    app.basicSuite()->ReleaseSuite(kAIContextSuite, kAIContextSuiteVersion);
}

// A context whose pop failed stayed on the host's context stack, and the host never freed it.
// Under the sanitizers the leak check at exit sees it; elsewhere the live objects do.
TEST(Regression, ContextWhosePopFailedWasNeverFreed) {
    PushAndPopContext(false);  // what a host makes once per process
    const int64_t before = zorlat_reliability::LiveObjects();
    PushAndPopContext(true);
    if (zorlat_reliability::CountingObjects()) {
        EXPECT_EQ(zorlat_reliability::LiveObjects(), before);
    }
}

}  // namespace
