// The panel opened from its menu item once frames exist, through the loaded library: after its
// page reports ready it receives exactly the preferences, the clear message, one add per frame
// front-most first, and the selected frame or no selection, byte for byte and in that order.
#include "EndToEndTest.h"
#include "PanelReadyMessages.h"

namespace end_to_end_test {
namespace {

// The state the document is put in after both frames are drawn and before the panel opens, so all
// four cases start from the same two frames.
enum class Before { kFrameSelected, kNothingSelected, kFrameLayerHidden, kNoDocument };

struct OpeningCase {
    const char* name;
    Before before;
    // Event names without the panel's prefix, with their payloads.
    std::vector<std::pair<std::string, std::string>> received;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
    // otherwise dump the struct's contents.
    friend void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }
};

// A row gives the ID, the top left corner, then width and height rather than the opposite corner.
// Frame "2" is dragged from (12.5,-3) to (20,-10.25), so it is 20 - 12.5 = 7.5 wide and -3 -
// (-10.25) = 7.25 high; y grows upward.
const std::string kFrontRow = "2: (12.5,-3) - (7.5,7.25)";
const std::string kBackRow = "1: (10,200) - (30,40)";

class PanelOpeningTest : public EndToEndTest, public testing::WithParamInterface<OpeningCase> {
  protected:
    // The two frames, then the selection tool, which leaves nothing selected.
    void DrawTwoFrames() {
        ChooseFrameTool();
        ASSERT_EQ(user().Drag({10, 200}, {40, 160}), kNoErr);
        // Drawn second, so it lies in front and is listed first. Its negative and fractional
        // corners check the number format too: -3 must appear without decimals and 7.25 in full.
        ASSERT_EQ(user().Drag({12.5, -3}, {20, -10.25}), kNoErr);
        ASSERT_EQ(user().ChooseTool(host::Toolbox::kSelectionTool), kNoErr);
        ASSERT_TRUE(Selected().empty());
    }
    void Prepare(Before before) {
        switch (before) {
            // The back frame is picked because it is not the first row: front-most first puts "1"
            // at list index 1, so a panel message that simply took the first row would not match.
            case Before::kFrameSelected: {
                const std::optional<FrameInDocument> back = FrameWithId("1");
                ASSERT_TRUE(back.has_value());
                user().SelectOnly(back->group);
                break;
            }
            case Before::kNothingSelected:
                break;
            case Before::kFrameLayerHidden:
                // Hides the layer by editing the document directly, without a panel request. Both
                // frames must still be listed, with "0" in place of "1" as their visibility.
                user().EditDocument([](host::model::Document& document) {
                    host::DocumentEditor edit(document);
                    edit.SetLayerFlag(edit.TopLevelLayer(kFrameLayerTitle),
                                      host::model::LayerFlag::kVisible, false);
                });
                break;
            case Before::kNoDocument:
                // The frames existed until this close, so rows left over from the closed document
                // would show up as unexpected add messages.
                ASSERT_EQ(app().documents().Close(&document()), host::model::Status::kOk);
                ASSERT_EQ(app().currentDocument(), nullptr);
                break;
        }
    }
};

TEST_P(PanelOpeningTest, ThePageReceivesExactlyTheAnswerToItsReady) {
    const OpeningCase& c = GetParam();
    DrawTwoFrames();
    Prepare(c.before);
    // Drops the messages that drawing and preparing caused, so that they don't mix with those of
    // the opening.
    TakeSent();

    ASSERT_EQ(user().ChooseMenuItem(kPanelMenuKey), kNoErr);
    ASSERT_TRUE(runtime().IsOpen(kPanelExtensionId));
    // These four types cover every message the cases expect. The preferences event begins with a
    // lower-case z, unlike the others, and the comparison below is case-sensitive.
    std::vector<std::string> listened;
    for (const char* name : {"ZorlatClearZorlat", "ZorlatAddZorlat", "ZorlatUpdatePanel",
                             "zorlatUpdatePreferencesPanel"})
        listened.push_back(kPanelPrefix + std::string(name));
    ASSERT_TRUE(runtime().PageLoaded(kPanelExtensionId, listened));
    EXPECT_TRUE(runtime().TakeReceived(kPanelExtensionId).empty())
        << "the page received something before it reported ready";
    ASSERT_EQ(DeliverPanel("ZorlatPanelReady", "<payload></payload>"), 1);

    // Type and payload are joined into one string per event, so a single vector comparison checks
    // count, order and exact bytes. An absent type or payload becomes a readable placeholder in
    // the failure output.
    std::vector<std::string> received;
    for (const host::ExtensionRuntime::SentEvent& event :
         runtime().TakeReceived(kPanelExtensionId)) {
        EXPECT_EQ(event.scope, 1);
        EXPECT_EQ(event.appId, "Zorlat");
        EXPECT_FALSE(event.extensionId.has_value());
        received.push_back(event.type.value_or("(no type)") + "|" +
                           event.data.value_or("(no data)"));
    }
    std::vector<std::string> expected;
    for (const auto& [name, payload] : c.received)
        expected.push_back(kPanelPrefix + name + "|" + payload);
    EXPECT_EQ(received, expected);
}

const std::pair<std::string, std::string> kPreferences = {"zorlatUpdatePreferencesPanel",
                                                          panel_ready::kDefaultPreferences};
const std::pair<std::string, std::string> kClear = {"ZorlatClearZorlat", panel_ready::kClear};

std::pair<std::string, std::string> Add(const std::string& row, const std::string& visible) {
    return {"ZorlatAddZorlat", panel_ready::Add(row, visible)};
}

// A selected frame and no selection arrive as the same event type; only the payload tells them
// apart.
std::pair<std::string, std::string> Item(const std::string& payload) {
    return {"ZorlatUpdatePanel", payload};
}

// The visibility value in the last message follows the frame layer even when nothing is selected:
// "0" when it is hidden, "1" when it is shown, and also "1" when there is no document.
INSTANTIATE_TEST_SUITE_P(
    Openings, PanelOpeningTest,
    testing::Values(OpeningCase{"FrameSelected",
                                Before::kFrameSelected,
                                {kPreferences, kClear, Add(kFrontRow, "1"), Add(kBackRow, "1"),
                                 Item(panel_ready::Item("1", "1", "10", "200", "30", "40", "1"))}},
                    OpeningCase{"NothingSelected",
                                Before::kNothingSelected,
                                {kPreferences, kClear, Add(kFrontRow, "1"), Add(kBackRow, "1"),
                                 Item(panel_ready::NoFrame("1"))}},
                    OpeningCase{"FrameLayerHidden",
                                Before::kFrameLayerHidden,
                                {kPreferences, kClear, Add(kFrontRow, "0"), Add(kBackRow, "0"),
                                 Item(panel_ready::NoFrame("0"))}},
                    OpeningCase{"NoDocument",
                                Before::kNoDocument,
                                {kPreferences, kClear, Item(panel_ready::NoFrame("1"))}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace end_to_end_test
