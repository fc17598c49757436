// A panel that reports ready is sent what it shows, in this order: the preferences, the clear
// message, one row per frame, and the selected frame or no selection; with the frame layer's
// visibility in each, and without a document.
#include "PanelReadyMessages.h"
#include "PanelTestSupport.h"
#include "ui/PanelMessages.h"

namespace panel_test {
namespace {

using host::model::LayerFlag;

const std::string kPreferences =
    PanelType(zorlat::panel::kUpdatePreferences) + "|" + panel_ready::kDefaultPreferences;
const std::string kClear = PanelType(zorlat::panel::kClearList) + "|" + panel_ready::kClear;
const std::string kAdd = PanelType(zorlat::panel::kAddFrame) + "|";
const std::string kItem = PanelType(zorlat::panel::kUpdatePanel) + "|";

std::string NoFrame(const char* visible) { return kItem + panel_ready::NoFrame(visible); }

class PanelReadyTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        twelve = DrawFrame("12", {10, 200, 40, 160});
        DrawFrame("007", {12.5, -3, 20, -10.25});
        // A rebuild the panel does not see: it opens later.
        Rebuild();
    }
    void HideFrameLayer() {
        host::DocumentEditor edit = session.editor();
        edit.SetLayerFlag(edit.TopLevelLayer(u"Zorlat DO NOT MODIFY"), LayerFlag::kVisible, false);
    }
    std::vector<std::string> Ready() {
        Deliver(zorlat::panel::kPanelReady, "<payload></payload>");
        return TakeSent();
    }
    AIArtHandle twelve = nullptr;
};

TEST_F(PanelReadyTest, SendsThePreferencesTheListAndTheSelectedFrame) {
    session.editor().SelectOnly(host::ArtIdOf(twelve));
    EXPECT_EQ(Ready(), (std::vector<std::string>{
                           kPreferences,
                           kClear,
                           kAdd + panel_ready::Add("007: (12.5,-3) - (7.5,7.25)", "1"),
                           kAdd + panel_ready::Add("12: (10,200) - (30,40)", "1"),
                           kItem + panel_ready::Item("1", "12", "10", "200", "30", "40", "1"),
                       }));
    EXPECT_EQ(session.sent().Rows(),
              (std::vector<std::string>{"007: (12.5,-3) - (7.5,7.25)", "12: (10,200) - (30,40)"}));
    EXPECT_TRUE(session.TakePosted().empty());
    ExpectLedgerAtBaseline("ready");
}

TEST_F(PanelReadyTest, WithNothingSelectedTheItemMeansNoFrame) {
    const std::vector<std::string> sent = Ready();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[4], NoFrame("1"));
    // A second opening is answered the same way.
    EXPECT_EQ(Ready(), sent);
}

TEST_F(PanelReadyTest, WithTheFrameLayerHiddenEveryRowAndTheItemSayHidden) {
    HideFrameLayer();
    EXPECT_EQ(Ready(), (std::vector<std::string>{
                           kPreferences,
                           kClear,
                           kAdd + panel_ready::Add("007: (12.5,-3) - (7.5,7.25)", "0"),
                           kAdd + panel_ready::Add("12: (10,200) - (30,40)", "0"),
                           NoFrame("0"),
                       }));
}

TEST_F(PanelReadyTest, WithoutADocumentTheListIsEmpty) {
    ASSERT_EQ(session.app().documents().Close(&session.document()), host::model::Status::kOk);
    ASSERT_EQ(session.app().currentDocument(), nullptr);
    // The change the host reports when the document closes, which the panel does not see.
    Rebuild();
    EXPECT_EQ(Ready(), (std::vector<std::string>{kPreferences, kClear, NoFrame("1")}));
}

}  // namespace
}  // namespace panel_test
