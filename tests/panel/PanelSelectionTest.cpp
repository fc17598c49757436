// A frame chosen in the panel's list: the listener records the index and posts the plug-in's
// notification; the notification's handling selects the frame, or clears the selection when
// the index names none, and does nothing while the frame layer is hidden or missing.
#include "PanelTestSupport.h"
#include "ui/OwnNotifiers.h"
#include "ui/PanelMessages.h"

namespace panel_test {
namespace {

using host::model::ArtId;
using host::model::LayerFlag;
using namespace zorlat::panel;

class PanelSelectionTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        DrawFrame("1", {0, 10, 10, 0});
        DrawFrame("2", {20, 10, 30, 0});
        Rebuild();
        plain = session.editor().AddRectangle({100, 110, 110, 100});
        session.editor().SelectOnly(plain);
    }
    // The panel picks a list item; then the host delivers the notification the listener posted,
    // whose handling runs SelectPanelItem.
    void Pick(const char* item) {
        const std::string payload = std::string("<payload><item>") + item + "</item></payload>";
        Deliver(kItemSelect, payload.c_str());
        const std::vector<Posted> posted = session.TakePosted();
        ASSERT_EQ(posted.size(), 1u);
        ASSERT_EQ(posted[0].type, kZorlatObjectSelectedNotifier);
        session.panel().SelectPanelItem();
    }
    bool Selected(ArtId art) {
        return (session.document().FindArt(art)->attributes() & host::model::kArtSelected) != 0;
    }
    host::model::LayerId FrameLayer() {
        return session.editor().TopLevelLayer(u"Zorlat DO NOT MODIFY");
    }
    ArtId plain;
};

TEST_F(PanelSelectionTest, AFrameInTheListIsSentAndSelectedAlone) {
    Pick("1");
    EXPECT_EQ(TakeSent(),
              (std::vector<std::string>{
                  PanelType(kUpdatePanel) +
                      "|<payload><item>1</item><ID>1</ID><locx>0</locx><locy>10</locy>"
                      "<width>10</width><height>10</height><visible>1</visible></payload>",
              }));
    const LayoutFrame& picked = frames()[1];
    EXPECT_EQ(art(picked.groupArt).selectedLeafCount(), art(picked.groupArt).leafCount());
    EXPECT_EQ(art(frames()[0].groupArt).selectedLeafCount(), 0u);
    EXPECT_FALSE(Selected(plain));
}

TEST_F(PanelSelectionTest, WhileTheFrameLayerIsHiddenNothingHappens) {
    session.editor().SetLayerFlag(FrameLayer(), LayerFlag::kVisible, false);
    for (const char* item : {"0", "5"}) {
        Pick(item);
        EXPECT_TRUE(TakeSent().empty()) << item;
        EXPECT_TRUE(Selected(plain)) << item << ": the selection stays";
        EXPECT_EQ(art(frames()[0].groupArt).selectedLeafCount(), 0u) << item;
    }
}

TEST_F(PanelSelectionTest, WithoutAFrameLayerNothingHappens) {
    session.editor().DeleteLayer(FrameLayer());
    session.panel().selectedIndex = 0;
    session.panel().SelectPanelItem();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(Selected(plain));
    Rebuild();
}

TEST_F(PanelSelectionTest, AnIndexThatNamesNoFrameClearsTheSelection) {
    host::DocumentEditor edit = session.editor();
    const ArtId firstLayer = edit.LayerGroup(session.document().TopLevelLayer(1)->id());
    for (const char* item : {"2", "2147483647", "-1", "junk"}) {
        edit.SelectOnly(plain);
        // The insertion point on the frame layer, where the user's art must not go.
        ASSERT_EQ(session.document().SetInsertionPoint(edit.LayerGroup(FrameLayer()),
                                                       host::model::Placement::kInsideOnTop),
                  host::model::Status::kOk);
        Pick(item);
        EXPECT_TRUE(session.document().SelectedArt().empty()) << item;
        EXPECT_TRUE(TakeSent().empty()) << item;
        EXPECT_EQ(session.document().insertionPoint().art, firstLayer)
            << item << ": the insertion point left the frame layer";
        ExpectLedgerAtBaseline(std::string("item ") + item);
    }
}

TEST_F(PanelSelectionTest, BeforeAnyRebuildTheIndexNamesNoFrame) {
    FrameCollection* held = session.panel().frameList;
    session.panel().frameList = nullptr;
    session.panel().selectedIndex = 0;
    session.panel().SelectPanelItem();
    session.panel().frameList = held;
    EXPECT_TRUE(session.document().SelectedArt().empty());
    EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
}  // namespace panel_test
