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

// Under code page 932 the plug-in's texts are Shift-JIS bytes: the page gets the text they stand
// for, the plug-in gets the page's text as Shift-JIS, and the dump of what was sent keeps bytes.
TEST_F(PanelTest, ThePageAndThePlugInEachGetTextsInTheirOwnEncoding) {
    host::ExtensionRuntime& runtime = session.relay();
    ZorlatPanelController& panel = session.panel();
    const std::string kUtf8Id =
        "\xE6\x9E\xA0"
        "1";  // 枠1
    const std::string kShiftJisId =
        "\x98\x67"
        "1";
    session.app().SetCodePage(host::os::CodePage::kShiftJis);
    DrawFrame(kShiftJisId, {0, 10, 10, 0});
    Rebuild();
    ASSERT_EQ(panel.LoadExtension(), kNoErr);
    ASSERT_TRUE(runtime.PageLoaded(kPanelExtensionId, {PanelType(panel::kAddFrame)}));
    panel.SendAddFrame(frames()[0]);
    const std::vector<host::ExtensionRuntime::SentEvent> received =
        runtime.TakeReceived(kPanelExtensionId);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].data, "<payload><zorlat>" + kUtf8Id +
                                    ": (0,10) - (10,10)</zorlat><visible>1</visible></payload>");
    EXPECT_NE(runtime.TakeSent().back().data->find(kShiftJisId), std::string::npos)
        << "what the plug-in sent stays as it sent it";

    const std::string select = "<payload><item>0</item><ID>" + kUtf8Id +
                               "</ID><locx></locx><locy></locy><width></width><height></height>"
                               "</payload>";
    EXPECT_EQ(runtime.DeliverFromPage(PanelType(panel::kItemSelect), select.c_str()), 1);
    EXPECT_EQ(panel.editId, kUtf8Id) << "the plug-in read its own code page";
    // Raw bytes are the plug-in's own: UTF-8 read as Shift-JIS is another text.
    EXPECT_EQ(runtime.Deliver(PanelType(panel::kItemSelect), select.c_str()), 1);
    EXPECT_NE(panel.editId, kUtf8Id);
    session.app().SetCodePage(host::os::CodePage::kUtf8);
}

}  // namespace
}  // namespace panel_test
