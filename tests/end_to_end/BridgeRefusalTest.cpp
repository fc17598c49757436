// The bridge refusing a call, as the host's fault injection makes it: what a lost message
// would cost the user is handled, the rest is sent again by the next change.
#include "EndToEndTest.h"
#include "ItemPayload.h"

namespace end_to_end_test {
namespace {

constexpr AIErr kRefused = AI_FOURCC('R', 'E', 'F', 'U');
constexpr AIErr kReleaseFailed = AI_FOURCC('E', 'D', 'T', 'M');
constexpr AIErr kMenuFailed = AI_FOURCC('E', 'S', 'H', 'D');
constexpr char kBridge[] = "PlugPlugOwl";

std::string EditPayload(const char* item, const char* id) {
    return zorlat_test::ItemPayload(item, id, "0", "100", "40", "40");
}

class BridgeRefusalTest : public EndToEndTest {
  protected:
    void Refuse(const char* function, int64_t nth = 1) {
        app().faults().FailFunction(kBridge, function, nth, kRefused);
    }
    void DrawFrame() {
        ChooseFrameTool();
        ASSERT_EQ(user().Drag({0, 100}, {100, 0}), kNoErr);
        ASSERT_TRUE(FrameWithId("1"));
    }
};

// A lost clear leaves the panel's old rows before the new ones, so the panel's index may name
// another frame: the edit by index is refused until a rebuild's clear gets through.
TEST_F(BridgeRefusalTest, AnEditByIndexIsRefusedWhileThePanelsListIsOutOfStep) {
    DrawFrame();
    Refuse("PlugPlugDispatchEvent");
    user().DeselectAll();  // the rebuild's clear is lost
    DeliverPanel("ZorlatUpdateClicked", EditPayload("0", "5"));
    EXPECT_TRUE(FrameWithId("1")) << "the frame was edited through an index out of step";
    EXPECT_FALSE(FrameWithId("5"));

    user().SelectOnly(FrameWithId("1")->group);  // a rebuild that reaches the panel
    DeliverPanel("ZorlatUpdateClicked", EditPayload("0", "5"));
    EXPECT_TRUE(FrameWithId("5"));
}

// The user heard nothing and the panel stayed out of step until the selection changed: the
// refusal itself sends the list and the selected frame again, and the edit after it applies.
TEST_F(BridgeRefusalTest, ARefusalOutOfStepSendsTheListAndTheFrameAtOnce) {
    struct Case {
        const char* name;
        const char* event;
        std::string payload;
    };
    const Case cases[] = {
        {"an edit", "ZorlatUpdateClicked", EditPayload("0", "5")},
        {"a selection", "ZorlatItemSelect", "<payload><item>0</item></payload>"},
    };
    DrawFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user().DeselectAll();
        Refuse("PlugPlugDispatchEvent");
        user().SelectOnly(FrameWithId("1")->group);  // the rebuild's clear is lost
        TakeSent();
        DeliverPanel(c.event, c.payload);
        EXPECT_TRUE(FrameWithId("1")) << "refused while out of step";
        EXPECT_EQ(TakeSentTypes(), (std::vector<std::string>{"ZorlatClearZorlat", "ZorlatAddZorlat",
                                                             "ZorlatUpdatePanel"}));
        app().faults().Clear();
    }
    DeliverPanel("ZorlatUpdateClicked", EditPayload("0", "5"));
    EXPECT_TRUE(FrameWithId("5")) << "in step again at once";
}

// A lost row would shift every later row one place: no row follows it.
TEST_F(BridgeRefusalTest, NoRowIsSentAfterALostOne) {
    DrawFrame();
    ASSERT_EQ(user().Drag({200, 100}, {300, 0}), kNoErr);
    user().DeselectAll();
    TakeSent();
    Refuse("PlugPlugDispatchEvent", 2);  // the clear gets through, the first row does not
    user().SelectOnly(FrameWithId("1")->group);
    size_t rows = 0;
    for (const SentEvent& event : TakeSent()) rows += event.type == "ZorlatAddZorlat" ? 1 : 0;
    EXPECT_EQ(rows, 0u);
    DeliverPanel("ZorlatItemSelect", "<payload><item>0</item></payload>");
    EXPECT_TRUE(SelectedAlone(*FrameWithId("1"))) << "the selection moved by a stale index";
}

// Listeners the bridge refused at set-up are registered when the user opens the panel.
class RefusedSetUpTest : public BridgeRefusalTest {
  protected:
    bool StartsInSetUp() const override { return false; }
};

TEST_F(RefusedSetUpTest, OpeningThePanelRegistersTheListenersTheBridgeRefused) {
    const std::string update = kPanelPrefix + std::string("ZorlatUpdateClicked");
    Refuse("PlugPlugAddEventListener");
    StartApplication();
    EXPECT_EQ(runtime().ListenerCount(update.c_str()), 0);
    EXPECT_EQ(user().ChooseMenuItem(kPanelMenuKey), kNoErr);
    EXPECT_EQ(runtime().ListenerCount(update.c_str()), 1);
    EXPECT_TRUE(runtime().IsOpen(kPanelExtensionId));
}

TEST_F(RefusedSetUpTest, APanelThatCouldNotBeHeardIsNotOpened) {
    Refuse("PlugPlugAddEventListener");
    StartApplication();
    Refuse("PlugPlugAddEventListener");
    EXPECT_EQ(user().ChooseMenuItem(kPanelMenuKey), kMenuFailed);
    EXPECT_FALSE(runtime().IsOpen(kPanelExtensionId));
}

// A click whose dialog cannot open makes no frame, and the release says so.
TEST_F(BridgeRefusalTest, AClickWhoseDialogCannotOpenAnswersTheReleasesCode) {
    ChooseFrameTool();
    Refuse("PlugPlugLoadExtension");
    EXPECT_EQ(user().Click({600, 600}), kReleaseFailed);
    EXPECT_FALSE(runtime().IsOpen(kDialogExtensionId));
    EXPECT_TRUE(Frames().empty());
}

// Listeners left registered after shut-down would call into a plug-in that is gone.
TEST_F(BridgeRefusalTest, QuittingRemovesEveryListenerEvenWhenARemovalIsRefused) {
    ASSERT_GT(runtime().ListenerCount(), 0);
    Refuse("PlugPlugRemoveEventListener");
    EXPECT_EQ(user().QuitApplication(), kNoErr);
    EXPECT_EQ(runtime().ListenerCount(), 0);
}

}  // namespace
}  // namespace end_to_end_test
