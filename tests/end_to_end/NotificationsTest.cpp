// The document's events as the panel sees them: selection and document changes in their
// message order, the panel's hide-all and item-select requests (also before any change has
// built the frame list), and saving, which changes nothing.
#include <filesystem>

#include "EndToEndTest.h"

namespace end_to_end_test {
namespace {

class NotificationsTest : public EndToEndTest {
  protected:
    // Two frames: "1" spanning (0, 100) to (100, 0), "2" spanning (200, 100) to (300, 0); the
    // second is selected, as the tool leaves it.
    void DrawTwoFrames() {
        ChooseFrameTool();
        ASSERT_EQ(user().Drag({0, 100}, {100, 0}), kNoErr);
        ASSERT_EQ(user().Drag({200, 100}, {300, 0}), kNoErr);
        ASSERT_EQ(Frames().size(), 2u);
        ASSERT_EQ(user().ChooseTool(host::Toolbox::kSelectionTool), kNoErr);
        TakeSent();
    }
    // The item message's index, or nothing for another message.
    static std::optional<std::string> ItemOf(const SentEvent& event) {
        if (event.type != "ZorlatUpdatePanel") return std::nullopt;
        return ElementOf(event.data, "item");
    }
    // The messages as "clear", "add <summary>", "item <index>".
    std::vector<std::string> Described(const std::vector<SentEvent>& events) {
        std::vector<std::string> out;
        for (const SentEvent& event : events) {
            if (event.type == "ZorlatClearZorlat")
                out.push_back("clear");
            else if (event.type == "ZorlatAddZorlat")
                out.push_back("add " + ElementOf(event.data, "zorlat").value_or("?"));
            else if (auto item = ItemOf(event))
                out.push_back("item " + *item);
            else
                out.push_back(event.type);
        }
        return out;
    }
};

// The list follows the document's art order, front-most first: the newer frame comes first.
const std::vector<std::string> kRebuilt = {"clear", "add 2: (200,100) - (100,100)",
                                           "add 1: (0,100) - (100,100)"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(NotificationsTest, ASelectionChangeRebuildsTheListThenShowsTheSelectedFrameOrNone) {
    DrawTwoFrames();
    const ArtId ordinary = edit().AddRectangle({400, 100, 500, 0});
    struct Case {
        const char* name;
        std::vector<ArtId> select;
        std::vector<std::string> messages;
    };
    const FrameInDocument first = *FrameWithId("1");
    const FrameInDocument second = *FrameWithId("2");
    const Case cases[] = {
        {"the first frame", {first.group}, Join(kRebuilt, {"item 1"})},
        {"ordinary art", {ordinary}, Join(kRebuilt, {"item -1"})},
        {"the second frame", {second.group}, Join(kRebuilt, {"item 0"})},
        {"both frames: the later in the list",
         {first.group, second.group},
         Join(kRebuilt, {"item 1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user().DeselectAll();
        TakeSent();
        // Each selection is a change of its own; the last one's messages tell the outcome.
        for (ArtId art : c.select) {
            TakeSent();
            user().Select(art);
        }
        EXPECT_EQ(Described(TakeSent()), c.messages);
    }
}

// An item message sent before the rebuild named a row that the rebuild's clear took away, and
// the panel was left with no frame to edit: the list comes first, then the selected frame.
TEST_F(NotificationsTest, ADocumentChangeRebuildsThenShowsTheSelectedFrameAtItsNewIndex) {
    DrawTwoFrames();
    const ArtId ordinary = edit().AddRectangle({400, 100, 500, 0});
    user().SelectOnly(FrameWithId("2")->group);
    TakeSent();
    user().Move(ordinary, 10, 0);
    EXPECT_EQ(Described(TakeSent()), Join(kRebuilt, {"item 0"}));

    // Deleting the selected frame changes the content and the selection; each change sends the
    // list without it, and no frame.
    user().Delete(FrameWithId("2")->group);
    const std::vector<std::string> described = Described(TakeSent());
    const std::vector<std::string> rebuiltWithoutIt = {"clear", "add 1: (0,100) - (100,100)"};
    EXPECT_EQ(described,
              Join(Join(rebuiltWithoutIt, {"item -1"}), Join(rebuiltWithoutIt, {"item -1"})));
    EXPECT_EQ(Frames().size(), 1u);
}

TEST_F(NotificationsTest, HideAllHidesAndShowsTheFrameLayer) {
    DrawTwoFrames();
    const host::model::Layer* layer = FrameLayer();
    struct Step {
        const char* hide;
        bool visibleAfter;
    };
    const Step steps[] = {{"true", false}, {"true", false}, {"false", true},
                          {"TRUE", true},  {"", true},      {"false", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("hide ") + step.hide);
        EXPECT_EQ(DeliverPanel("ZorlatHideAllClicked",
                               std::string("<payload><hide>") + step.hide + "</hide></payload>"),
                  1);
        EXPECT_EQ(user().notificationResult(), kNoErr);
        EXPECT_EQ(layer->visible(), step.visibleAfter);
    }
    EXPECT_EQ(Frames().size(), 2u);
}

TEST_F(NotificationsTest, ItemSelectSelectsTheFrameChosenInThePanel) {
    DrawTwoFrames();
    struct Case {
        const char* item;
        std::optional<std::string> selectedId;
    };
    // List positions follow the document's art order: the newer frame first.
    const Case cases[] = {{"0", "2"}, {"1", "1"}, {"7", std::nullopt}, {"-1", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("item ") + c.item);
        user().SelectOnly(FrameWithId("1")->group);
        EXPECT_EQ(DeliverPanel("ZorlatItemSelect",
                               std::string("<payload><item>") + c.item + "</item></payload>"),
                  1);
        EXPECT_EQ(user().notificationResult(), kNoErr);
        if (c.selectedId)
            EXPECT_TRUE(SelectedAlone(*FrameWithId(*c.selectedId)));
        else
            EXPECT_TRUE(Selected().empty());
    }
}

// Frames in a document the plug-in has not yet been told about: no change has built its list.
class BeforeAnyRebuildTest : public EndToEndTest {
  protected:
    bool StartsInSetUp() const override { return false; }
    void SetUp() override {
        EndToEndTest::SetUp();
        ASSERT_EQ(user().StartApplication(), kNoErr);
        app().documents().New();  // opened by a script: no notification
        const LayerId layer = edit().AddLayer(kFrameLayerTitle);
        group = edit().AddGroup(edit().LayerGroup(layer));
        edit().SetEntry(group, "kZORLAT_IDStr", std::string("5"));
        edit().AddAtBack(true);
        edit().AddPath({{0, 100}}, true, group);
        edit().AddRectangle({0, 100, 100, 0}, group);
        edit().AddPath({{0, 0}, {100, 100}}, false, group);
        edit().AddPath({{100, 0}, {0, 100}}, false, group);
        edit().AddText({6, 90}, u"5", "MyriadPro-Regular", 12, group);
        app().interaction().AcceptChanges(&document());
        TakeSent();
    }
    ArtId group;
};

TEST_F(BeforeAnyRebuildTest, HideAllActsOnTheDocumentsFrameLayer) {
    EXPECT_EQ(DeliverPanel("ZorlatHideAllClicked", "<payload><hide>true</hide></payload>"), 1);
    EXPECT_EQ(user().notificationResult(), kNoErr);
    EXPECT_FALSE(FrameLayer()->visible());
}

TEST_F(BeforeAnyRebuildTest, ItemSelectSelectsTheDocumentsFrame) {
    EXPECT_EQ(DeliverPanel("ZorlatItemSelect", "<payload><item>0</item></payload>"), 1);
    EXPECT_EQ(user().notificationResult(), kNoErr);
    EXPECT_TRUE(SelectedAlone(*FrameWithId("5")));
}

TEST_F(BeforeAnyRebuildTest, TheToolNumbersAndSelectsFramesOfTheUnlistedDocument) {
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({200, 100}, {300, 0}), kNoErr);
    // The document has no counter: the new frame is numbered above the one it holds.
    std::optional<FrameInDocument> frame = FrameWithId("6");
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(SelectedAlone(*frame));
    // A click on the older frame's rectangle selects it.
    ASSERT_EQ(user().Click({50, 0}), kNoErr);
    EXPECT_TRUE(SelectedAlone(*FrameWithId("5")));
}

TEST_F(NotificationsTest, SavingAndSavingAsChangeNothing) {
    DrawTwoFrames();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("zorlat-e2e-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ".json");
    const uint64_t revision = document().revision();
    const std::vector<FrameInDocument> before = Frames();
    const bool layerVisible = FrameLayer()->visible();
    const std::vector<ArtId> selected = Selected();

    ASSERT_TRUE(user().SaveAs(file).ok());
    EXPECT_EQ(user().notificationResult(), kNoErr);
    ASSERT_TRUE(user().Save().ok());
    EXPECT_EQ(user().notificationResult(), kNoErr);

    EXPECT_EQ(document().revision(), revision);
    EXPECT_EQ(Frames().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Frames()[i].id, before[i].id);
        EXPECT_EQ(Frames()[i].rectangle, before[i].rectangle);
    }
    EXPECT_EQ(FrameLayer()->visible(), layerVisible);
    EXPECT_EQ(Selected(), selected);
    EXPECT_TRUE(TakeSent().empty()) << "the panel is told nothing";
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace end_to_end_test
