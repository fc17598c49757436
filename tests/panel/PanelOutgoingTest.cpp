// What the panel controller sends, byte for byte, with the host's own number texts: the item
// message with and without a frame and a visibility piece, the clear, add and preferences
// messages, and which frame counts as the selected one.
#include "PanelTestSupport.h"
#include "model/FrameCollection.h"
#include "prefs/LayoutPreferences.h"
#include "ui/PanelMessages.h"

namespace panel_test {
namespace {

using host::model::LayerFlag;

// The expected texts below are the message type, a bar and the payload, which is the form TakeSent
// hands back.
const std::string kUpdatePanel = PanelType(zorlat::panel::kUpdatePanel);
const std::string kClear = PanelType(zorlat::panel::kClearList);
const std::string kAdd = PanelType(zorlat::panel::kAddFrame);

class PanelOutgoingTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Rectangles are left, top, right, bottom: 12 is 40 - 10 = 30 wide and 200 - 160 = 40
        // high, 007 is 7.5 wide and -3 - (-10.25) = 7.25 high. The list puts the newer frame
        // first, so frames()[0] is 007 and frames()[1] is 12.
        first = DrawFrame("12", {10, 200, 40, 160});
        second = DrawFrame("007", {12.5, -3, 20, -10.25});
        Rebuild();
    }
    void HideFrameLayer(bool hidden) {
        host::DocumentEditor edit = session.editor();
        edit.SetLayerFlag(edit.TopLevelLayer(u"Zorlat DO NOT MODIFY"), LayerFlag::kVisible,
                          !hidden);
    }
    // Handles of the two frame groups in drawing order, which is the reverse of their order in
    // frames().
    AIArtHandle first = nullptr;
    AIArtHandle second = nullptr;
};

TEST_F(PanelOutgoingTest, ItemMessagesCarryTheFrameAndTheLayersVisibility) {
    ZorlatPanelController& panel = session.panel();
    ASSERT_EQ(frames().size(), 2u);
    // The second argument goes out as the item number just as it is given: further down the record
    // at index 0 is sent as item 7. The layer's visibility is read anew at each send, so the same
    // frame gives 1 and then 0.
    panel.SendFrameItem(&frames()[1], 1);
    HideFrameLayer(true);
    panel.SendFrameItem(&frames()[1], 1);
    panel.SendNoSelection();
    HideFrameLayer(false);
    panel.SendNoSelection();
    FrameCollection* held = panel.frameList;
    // Without a collection the visible piece is left out altogether; it is not sent as 0, which
    // would stand for a hidden layer. The pointer is kept in held and put back afterwards.
    panel.frameList = nullptr;
    panel.SendNoSelection();
    // A record of the collection while the controller holds none.
    panel.SendFrameItem(&held->Frames()[0], 7);
    // A null record sends nothing, so the seven calls give six messages.
    panel.SendFrameItem(nullptr, 0);
    panel.frameList = held;

    EXPECT_EQ(TakeSent(),
              (std::vector<std::string>{
                  kUpdatePanel + "|<payload><item>1</item><ID>12</ID><locx>10</locx><locy>200"
                                 "</locy><width>30</width><height>40</height><visible>1</visible>"
                                 "</payload>",
                  kUpdatePanel + "|<payload><item>1</item><ID>12</ID><locx>10</locx><locy>200"
                                 "</locy><width>30</width><height>40</height><visible>0</visible>"
                                 "</payload>",
                  kUpdatePanel + "|<payload><item>-1</item><ID></ID><locx>0</locx><locy>0</locy>"
                                 "<width>0</width><height>0</height><visible>0</visible></payload>",
                  kUpdatePanel + "|<payload><item>-1</item><ID></ID><locx>0</locx><locy>0</locy>"
                                 "<width>0</width><height>0</height><visible>1</visible></payload>",
                  kUpdatePanel + "|<payload><item>-1</item><ID></ID><locx>0</locx><locy>0</locy>"
                                 "<width>0</width><height>0</height></payload>",
                  kUpdatePanel + "|<payload><item>7</item><ID>007</ID><locx>12.5</locx><locy>-3"
                                 "</locy><width>7.5</width><height>7.25</height></payload>",
              }))
        << "the frames are listed in document order, the newer first";
}

TEST_F(PanelOutgoingTest, ClearAndAddMessages) {
    ZorlatPanelController& panel = session.panel();
    panel.SendClearList();
    panel.SendAddFrame(frames()[0]);
    HideFrameLayer(true);
    panel.SendAddFrame(frames()[1]);
    // This clear also empties the rows behind ListRows, so at the end they hold just the one frame
    // added after it.
    panel.SendClearList();
    FrameCollection* held = panel.frameList;
    panel.frameList = nullptr;
    panel.SendAddFrame(held->Frames()[1]);
    panel.frameList = held;
    HideFrameLayer(false);

    EXPECT_EQ(TakeSent(), (std::vector<std::string>{
                              kClear + "|<payload><visible>0</visible></payload>",
                              kAdd + "|<payload><zorlat>007: (12.5,-3) - (7.5,7.25)</zorlat>"
                                     "<visible>1</visible></payload>",
                              kAdd + "|<payload><zorlat>12: (10,200) - (30,40)</zorlat>"
                                     "<visible>0</visible></payload>",
                              kClear + "|<payload><visible>0</visible></payload>",
                              kAdd + "|<payload><zorlat>12: (10,200) - (30,40)</zorlat></payload>",
                          }))
        << "the clear message's flag is 0 even while the layer is visible";
    EXPECT_EQ(panel.ListRows(), (std::vector<std::string>{"12: (10,200) - (30,40)"}));
}

TEST_F(PanelOutgoingTest, TheRebuildSendsClearThenOneAddPerFrame) {
    // Called on the plugin directly and not through Rebuild, because the messages of the rebuild
    // are what is checked.
    session.plugin().RebuildFrameList();
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{
                              kClear + "|<payload><visible>0</visible></payload>",
                              kAdd + "|<payload><zorlat>007: (12.5,-3) - (7.5,7.25)</zorlat>"
                                     "<visible>1</visible></payload>",
                              kAdd + "|<payload><zorlat>12: (10,200) - (30,40)</zorlat>"
                                     "<visible>1</visible></payload>",
                          }));
}

TEST_F(PanelOutgoingTest, PreferencesAreSentAsStoredWithoutEscaping) {
    const std::string type = PanelType(zorlat::panel::kUpdatePreferences);
    ASSERT_NE(gCurrentPreferences, nullptr);
    EXPECT_EQ(session.panel().SendPayload(), kNoErr);
    const std::string saved = gCurrentPreferences->defText;
    // Holds markup characters and an entity that is already escaped. Escaping on the way out would
    // change both, and the second message expects the text as it is.
    gCurrentPreferences->defText = "A & B <c> &amp;";
    gCurrentPreferences->subFontSize = 7.25;
    // A stored 5 goes out as 1: the message carries autosort as a flag and not as the stored
    // number.
    gCurrentPreferences->autoSort = 5;
    EXPECT_EQ(session.panel().SendPayload(), kNoErr);
    EXPECT_EQ(session.panel().preferences.defText, "A & B <c> &amp;") << "the snapshot is taken";
    // The preferences are a global, so the changed fields are put back at once. Two of them return
    // to the default constants and not to saved values, so the test relies on starting with the
    // defaults.
    gCurrentPreferences->defText = saved;
    gCurrentPreferences->subFontSize = LayoutPreferences::kDefaultSubFontSize;
    gCurrentPreferences->autoSort = LayoutPreferences::kDefaultAutoSort;

    EXPECT_EQ(TakeSent(),
              (std::vector<std::string>{
                  type + "|<payload><subfontsize>7</subfontsize><subfontname>ArialMT</subfontname>"
                         "<sublocx>6</sublocx><sublocy>-6</sublocy><labelfontsize>10"
                         "</labelfontsize><labelfontname>ArialMT</labelfontname><labellocx>20"
                         "</labellocx><labellocy>-4</labellocy><defaulttext>Default Text"
                         "</defaulttext><precision>0</precision><autosort>1</autosort></payload>",
                  type + "|<payload><subfontsize>7.25</subfontsize><subfontname>ArialMT"
                         "</subfontname><sublocx>6</sublocx><sublocy>-6</sublocy><labelfontsize>10"
                         "</labelfontsize><labelfontname>ArialMT</labelfontname><labellocx>20"
                         "</labellocx><labellocy>-4</labellocy><defaulttext>A & B <c> &amp;"
                         "</defaulttext><precision>0</precision><autosort>1</autosort></payload>",
              }));
}

TEST_F(PanelOutgoingTest, WithoutPreferencesNothingIsSentAndTheFailureIsAnswered) {
    LayoutPreferences* current = gCurrentPreferences;
    gCurrentPreferences = nullptr;
    EXPECT_EQ(session.panel().SendPayload(), kNotFoundErr);
    gCurrentPreferences = current;
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(PanelOutgoingTest, TheSelectedFrameIsTheOneWithTheHighestIndex) {
    host::DocumentEditor edit = session.editor();
    const struct {
        const char* name;
        std::vector<AIArtHandle> selected;
        // The index counts in list order: selecting second, the newer frame, gives 0, and first
        // gives 1. With both selected a single message is sent, for index 1. With nothing selected
        // SendSelectedFrame stays silent; the message for an empty selection is left to
        // SendNoSelection.
        const char* expectedIndex;  // nullptr: nothing sent
    } cases[] = {
        {"none selected", {}, nullptr},
        {"the first", {second}, "0"},
        {"the second", {first}, "1"},
        {"both", {first, second}, "1"},
    };
    for (const auto& c : cases) {
        edit.DeselectAll();
        for (AIArtHandle group : c.selected)
            for (host::model::ArtId child : edit.Children(host::ArtIdOf(group))) edit.Select(child);
        session.panel().SendSelectedFrame();
        const std::vector<std::string> sent = TakeSent();
        if (!c.expectedIndex) {
            EXPECT_TRUE(sent.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.name;
        // Both tags are part of the search, so 1 cannot match inside a longer number.
        EXPECT_NE(sent[0].find(std::string("<item>") + c.expectedIndex + "</item>"),
                  std::string::npos)
            << c.name << ": " << sent[0];
    }
    edit.DeselectAll();
}

TEST_F(PanelOutgoingTest, OneSelectionQuerySendsWhatEachFramesSelectedBitAndTheCheckSend) {
    host::DocumentEditor edit = session.editor();
    const host::model::ArtId plain = edit.AddRectangle({100, 110, 110, 100});
    const std::vector<host::model::ArtId> firstMember = {edit.Children(host::ArtIdOf(first))[1]};
    const struct {
        const char* name;
        std::vector<host::model::ArtId> selected;
    } cases[] = {
        {"nothing", {}},
        {"plain art", {plain}},
        {"one member of the first", firstMember},
        {"all of the second", edit.Children(host::ArtIdOf(second))},
        {"both and plain art", {firstMember[0], edit.Children(host::ArtIdOf(second))[0], plain}},
    };
    ZorlatPanelController& panel = session.panel();
    host::Faults& faults = session.faults();
    for (const auto& c : cases) {
        // Each selection is run with the matching query working and refused, since SendSelection
        // must send the same as the reference both times.
        for (const bool refused : {false, true}) {
            const std::string name = std::string(c.name) + (refused ? ", query refused" : "");
            edit.DeselectAll();
            for (host::model::ArtId art : c.selected) edit.Select(art);
            // The reference: each frame's selected bit, then the check's own query.
            if (refused)
                faults.FailFunction(kAIMatchingArtSuite, "GetMatchingArt", 1, kCantHappenErr);
            panel.SendSelectedFrame();
            if (!SelectionHasFrame()) panel.SendNoSelection();
            faults.Clear();
            const std::vector<std::string> expected = TakeSent();
            // The reference sends either a frame or the empty item, so it has something to show in
            // each case. Two empty lists would agree below without proving anything.
            ASSERT_FALSE(expected.empty()) << name;

            // Clear drops the planned failure but keeps the call counts, so the counts are noted
            // here and compared after the call. The failure has to be planned again for the second
            // half.
            const int64_t bitReads = faults.Calls(kAIArtSuite, "GetArtUserAttr");
            const int64_t queries = faults.Calls(kAIMatchingArtSuite, "GetMatchingArt");
            if (refused)
                faults.FailFunction(kAIMatchingArtSuite, "GetMatchingArt", 1, kCantHappenErr);
            panel.SendSelection();
            faults.Clear();
            EXPECT_EQ(TakeSent(), expected) << name;
            EXPECT_EQ(faults.Calls(kAIMatchingArtSuite, "GetMatchingArt") - queries, 1) << name;
            // The bit reads are checked only while the query works; when it is refused their
            // number is left open.
            if (!refused) {
                EXPECT_EQ(faults.Calls(kAIArtSuite, "GetArtUserAttr"), bitReads)
                    << name << ": no frame's bit is read";
            }
        }
    }
    edit.DeselectAll();
    // After five selections, each with a working and a refused query, no block of a query's result
    // may still be held.
    ExpectLedgerAtBaseline("the selection's blocks");
}

TEST_F(PanelOutgoingTest, AFrameWhoseRectangleIsGoneIsNotOfferedWithZeros) {
    // The rectangle is deleted without a rebuild, so the list still holds a record whose art is
    // gone. SendFrameItem must notice this itself and send nothing.
    session.editor().Delete(host::ArtIdOf(frames()[0].rectangleArt));
    session.panel().SendFrameItem(&frames()[0], 0);
    EXPECT_TRUE(TakeSent().empty()) << "the panel would write the zeros back at the next edit";
}

TEST_F(PanelOutgoingTest, AFailingNumberConversionReachesTheCaller) {
    // The first conversion fails, so the error comes up while the message is being put together.
    // No part of it may have gone out by then.
    session.faults().FailFunction("AI User Suite", "NumberToText", 1,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    EXPECT_THROW(session.panel().SendNoSelection(), ai::Error);
    EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
}  // namespace panel_test
