// A panel that reports ready is sent what it shows, in this order: the preferences, the clear
// message, one row per frame, and the selected frame or no selection; with the frame layer's
// visibility in each, and without a document.
#include "PanelTestSupport.h"
#include "ui/PanelMessages.h"

namespace panel_test {
namespace {

using host::model::LayerFlag;

const std::string kPreferences =
    PanelType(zorlat::panel::kUpdatePreferences) +
    "|<payload><subfontsize>7</subfontsize><subfontname>ArialMT</subfontname><sublocx>6</sublocx>"
    "<sublocy>-6</sublocy><labelfontsize>10</labelfontsize><labelfontname>ArialMT"
    "</labelfontname><labellocx>20</labellocx><labellocy>-4</labellocy><defaulttext>Default Text"
    "</defaulttext><precision>0</precision><autosort>1</autosort></payload>";
const std::string kClear =
    PanelType(zorlat::panel::kClearList) + "|<payload><visible>0</visible></payload>";
const std::string kAdd = PanelType(zorlat::panel::kAddFrame) + "|";
const std::string kItem = PanelType(zorlat::panel::kUpdatePanel) + "|";

std::string NoFrame(const char* visible) {
    return kItem +
           "<payload><item>-1</item><ID></ID><locx>0</locx><locy>0</locy><width>0</width><height>"
           "0</height><visible>" +
           visible + "</visible></payload>";
}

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
                           kAdd + "<payload><zorlat>007: (12.5,-3) - (7.5,7.25)</zorlat>"
                                  "<visible>1</visible></payload>",
                           kAdd + "<payload><zorlat>12: (10,200) - (30,40)</zorlat>"
                                  "<visible>1</visible></payload>",
                           kItem + "<payload><item>1</item><ID>12</ID><locx>10</locx><locy>200"
                                   "</locy><width>30</width><height>40</height><visible>1"
                                   "</visible></payload>",
                       }));
    EXPECT_EQ(session.panel().ListRows(),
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
                           kAdd + "<payload><zorlat>007: (12.5,-3) - (7.5,7.25)</zorlat>"
                                  "<visible>0</visible></payload>",
                           kAdd + "<payload><zorlat>12: (10,200) - (30,40)</zorlat>"
                                  "<visible>0</visible></payload>",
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
