// Shut-down of a plug-in object that has no panel controller: the entry point never produces
// one (start-up makes the controller before anything can fail after it), so the object is
// driven directly.
#include <gtest/gtest.h>

#include "HostSession.h"
#include "SPMessageData.h"
#include "hostcall/SuitePointers.h"
#include "plugin/ZorlatPlugin.h"

extern "C" AIErr PluginMain(const char* caller, const char* selector, void* message) noexcept;

namespace {

TEST(ShutdownWithoutPanelController, ReleasesNoSelfLockOfItsOwnAndStillReleasesTheSuites) {
    zorlat_test::HostSession session(PluginMain);
    SPMessageData message{};
    message.checkWord = kSPValidSPMessageData;
    message.self = session.plugin().Ref();
    message.basic = session.app().basicSuite();
    zorlat::sSPBasic = message.basic;

    auto* plugin = new ZorlatPlugin(message.self);
    // The base start-up only: suites, name, application-started notifier, one self-lock.
    ASSERT_EQ(plugin->Plugin::OnStartup(&message), kNoErr);
    ASSERT_EQ(plugin->PanelController(), nullptr);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kAccessRef), 1);
    EXPECT_GT(session.ledger().Outstanding(host::LedgerKind::kSuite), 0);

    EXPECT_EQ(plugin->OnShutdown(&message), kNoErr);
    EXPECT_EQ(gCurrentPlugin, nullptr);
    EXPECT_FALSE(plugin->HoldsSuites());
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
    delete plugin;
}

}  // namespace
