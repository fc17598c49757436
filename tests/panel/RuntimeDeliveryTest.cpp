// The stand-in runtime delivers what the plug-in sends to an extension only while its page is
// loaded and listens: before it opens, before its page has loaded and after it has closed, the
// events are lost to the page though the plug-in did send them.
#include "PanelTestSupport.h"
#include "ui/PanelMessages.h"

namespace panel_test {
namespace {

using namespace zorlat;

TEST_F(PanelTest, OnlyALoadedPageReceivesAndOnlyTheTypesItListensTo) {
    host::ExtensionRuntime& runtime = session.relay();
    ZorlatPanelController& panel = session.panel();
    const std::string clear = PanelType(panel::kClearList);
    const std::vector<std::string> listens = {clear};

    panel.SendClearList();
    EXPECT_FALSE(runtime.PageLoaded(kPanelExtensionId, listens)) << "the panel is not open";
    ASSERT_EQ(panel.LoadExtension(), kNoErr);
    EXPECT_FALSE(runtime.IsPageReady(kPanelExtensionId));
    panel.SendClearList();  // opened, but its page has not loaded
    ASSERT_TRUE(runtime.PageLoaded(kPanelExtensionId, listens));
    EXPECT_TRUE(runtime.TakeReceived(kPanelExtensionId).empty()) << "what came before is lost";

    panel.SendClearList();
    panel.SendNoSelection();  // a type the page does not listen to
    const std::vector<host::ExtensionRuntime::SentEvent> received =
        runtime.TakeReceived(kPanelExtensionId);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, clear);
    EXPECT_EQ(received[0].data, "<payload><visible>0</visible></payload>");

    panel.SendClearList();
    ASSERT_TRUE(runtime.Close(kPanelExtensionId));
    EXPECT_FALSE(runtime.IsPageReady(kPanelExtensionId));
    panel.SendClearList();
    EXPECT_TRUE(runtime.TakeReceived(kPanelExtensionId).empty()) << "a closed page has nothing";
    EXPECT_EQ(runtime.TakeSent().size(), 6u) << "the plug-in sent every one of them";
}

}  // namespace
}  // namespace panel_test
