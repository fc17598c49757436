// What the panel sends the plug-in, read into the controller: the item payload with its empty,
// absent, malformed and non-numeric values, the hide request, the ready event's payload; and what
// each listener posts.
#include <cctype>

#include "PanelTestSupport.h"
#include "model/FrameCollection.h"
#include "ui/OwnNotifiers.h"
#include "ui/PanelMessages.h"

namespace panel_test {
namespace {

using namespace zorlat::panel;

// One payload and the controller's fields after it. Two rules meet in the table: a missing or
// empty item or ID keeps the earlier value, while a missing, empty or non-numeric measure becomes
// 0. An item that has text but no usable whole number becomes -1.
struct ItemCase {
    const char* name;
    std::string payload;
    int32_t index;
    std::string id;
    double x, y, width, height;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case would be reported as a dump of the struct's bytes.
void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.name; }

// Before each case: index 3, ID "old", every number 9.
const ItemCase kItemCases[] = {
    {"every element",
     "<payload><item>2</item><ID>15</ID><locx>1.5</locx><locy>-2</locy><width>30"
     "</width><height>40</height></payload>",
     2, "15", 1.5, -2, 30, 40},
    {"ampersand entity twice", "<payload><ID>a&amp;b&amp;c</ID></payload>", 3, "a&b&amp;c", 0, 0, 0,
     0},
    {"other entities stay", "<payload><ID>&lt;1&gt;</ID></payload>", 3, "&lt;1&gt;", 0, 0, 0, 0},
    {"empty item keeps the index", "<payload><item></item><ID>4</ID></payload>", 3, "4", 0, 0, 0,
     0},
    {"empty ID keeps the ID", "<payload><item>1</item><ID></ID></payload>", 1, "old", 0, 0, 0, 0},
    {"empty locx is 0",
     "<payload><locx></locx><locy>5</locy><width>6</width><height>7</height>"
     "</payload>",
     3, "old", 0, 5, 6, 7},
    {"no elements", "<payload></payload>", 3, "old", 0, 0, 0, 0},
    {"not markup at all", "hello", 3, "old", 0, 0, 0, 0},
    {"item not a number", "<payload><item>abc</item></payload>", -1, "old", 0, 0, 0, 0},
    {"item with blanks", "<payload><item> 4 </item></payload>", 4, "old", 0, 0, 0, 0},
    {"item too large", "<payload><item>99999999999</item></payload>", -1, "old", 0, 0, 0, 0},
    {"item negative", "<payload><item>-1</item></payload>", -1, "old", 0, 0, 0, 0},
    {"item with a fraction", "<payload><item>1.5</item></payload>", -1, "old", 0, 0, 0, 0},
    {"locx not a number", "<payload><locx>abc</locx><locy>1e3</locy></payload>", 3, "old", 0, 1000,
     0, 0},
    {"close tag before open tag", "<payload></ID>17<ID><locx>2</locx></payload>", 3, "old", 2, 0, 0,
     0},
    {"close tag missing", "<payload><ID>17</payload>", 3, "old", 0, 0, 0, 0},
    {"open tag missing", "<payload>17</ID><item>0</item></payload>", 0, "old", 0, 0, 0, 0},
    {"first occurrence wins", "<payload><ID>1</ID><ID>2</ID></payload>", 3, "1", 0, 0, 0, 0},
    {"any order, junk around", "junk<height>4</height> <item>1</item>x<ID>8</ID>", 1, "8", 0, 0, 0,
     4},
    {"markup inside a value", "<payload><ID><b>1</b></ID></payload>", 3, "<b>1</b>", 0, 0, 0, 0},
    {"names are case-sensitive", "<payload><id>5</id><ITEM>1</ITEM></payload>", 3, "old", 0, 0, 0,
     0},
    {"non-ASCII identifier", "<payload><ID>枠1</ID></payload>", 3, "枠1", 0, 0, 0, 0},
    {"very long junk", std::string(1 << 20, '<') + "<item>1</item>" + std::string(1 << 20, 'x'), 1,
     "old", 0, 0, 0, 0},
};

// PanelTest is an ordinary fixture, so the parameter access comes from the second base. That way
// the session and its helpers are shared with the tests that take no parameter.
class ItemPayloadTest : public PanelTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemPayloadTest, IsReadIntoTheControllerAndPostsTheSelection) {
    const ItemCase& c = GetParam();
    ZorlatPanelController& panel = session.panel();
    // The starting values reveal what happened to a field: 3, "old" or 9 afterwards means it was
    // left alone, 0 or -1 that it was written.
    panel.selectedIndex = 3;
    panel.editId = "old";
    panel.editX = panel.editY = panel.editWidth = panel.editHeight = 9;

    Deliver(kItemSelect, c.payload.c_str());

    // Blanks around a 4 are tolerated, but 1.5 is no whole number and 99999999999 does not fit 32
    // bits, so both read as -1.
    EXPECT_EQ(panel.selectedIndex, c.index);
    EXPECT_EQ(panel.editId, c.id) << "an item selection does not clear the ID first";
    // Exact comparison of doubles is fine here: expected values such as 1.5, -2 and 1000 (from the
    // text 1e3) have exact binary forms.
    EXPECT_EQ(panel.editX, c.x);
    EXPECT_EQ(panel.editY, c.y);
    EXPECT_EQ(panel.editWidth, c.width);
    EXPECT_EQ(panel.editHeight, c.height);
    const std::vector<Posted> posted = session.TakePosted();
    // One notification follows even when nothing could be read, so whoever handles it may find the
    // index at -1.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, kZorlatObjectSelectedNotifier);
    // No data travels with the notification; the selection has to be taken from the controller's
    // fields, which are therefore filled before it is handled.
    EXPECT_EQ(posted[0].data, nullptr);
    EXPECT_TRUE(TakeSent().empty()) << "the listener itself sends nothing";
    ExpectLedgerAtBaseline(c.name);
}

INSTANTIATE_TEST_SUITE_P(Panel, ItemPayloadTest, ::testing::ValuesIn(kItemCases),
                         [](const auto& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique. "empty locx is 0" becomes
                             // empty_locx_is_0, so two case names must differ in more than blanks
                             // or punctuation.
                             std::string name;
                             // The cast inside matters: isalnum is undefined for negative values,
                             // which a plain char can hold.
                             for (char ch : std::string(param.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST_F(PanelTest, AnItemSelectionWithoutDataReadsAsAnEmptyPayload) {
    session.panel().selectedIndex = 2;
    // Null data counts as a payload without elements: the index stays 2, yet the notification is
    // still posted. The returned 1 is the number of listeners called.
    EXPECT_EQ(session.relay().Deliver(PanelType(kItemSelect), nullptr), 1);
    EXPECT_EQ(session.panel().selectedIndex, 2);
    EXPECT_EQ(session.TakePosted().size(), 1u);
}

TEST_F(PanelTest, OnlyExactlyTrueOrFalseIsAHideRequest) {
    const struct {
        const char* payload;
        bool posts;
        bool hideAll;  // after the event, starting from the opposite where it posts
    } cases[] = {
        {"<payload><hide>true</hide></payload>", true, true},
        {"<payload><hide>false</hide></payload>", true, false},
        {"<payload><hide>TRUE</hide></payload>", false, false},
        {"<payload><hide>True</hide></payload>", false, false},
        {"<payload><hide>1</hide></payload>", false, false},
        {"<payload><hide>0</hide></payload>", false, false},
        {"<payload><hide></hide></payload>", false, false},
        {"<payload><hide> true</hide></payload>", false, false},
        {"<payload><hide>true</payload>", false, false},
        {"<payload></hide>true<hide></payload>", false, false},
        {"<payload></payload>", false, false},
    };
    ZorlatPanelController& panel = session.panel();
    for (const auto& c : cases) {
        // Where a change is expected the flag starts at the opposite, so a listener that did
        // nothing would fail. Elsewhere it starts at false, so a payload wrongly taken as true
        // would show; one wrongly taken as false is caught by the number of posts.
        panel.hideAll = c.posts ? !c.hideAll : c.hideAll;
        Deliver(kHideAllClicked, c.payload);
        EXPECT_EQ(panel.hideAll, c.hideAll) << c.payload;
        const std::vector<Posted> posted = session.TakePosted();
        // Has to be an assertion, because the block below reads the first entry.
        ASSERT_EQ(posted.size(), c.posts ? 1u : 0u) << c.payload;
        if (c.posts) {
            EXPECT_EQ(posted[0].type, kZorlatHideLayerNotifier);
            EXPECT_EQ(posted[0].data, nullptr);
        }
        ExpectLedgerAtBaseline(c.payload);
    }
    // Checked once after the loop: messages collect until taken, so this covers all the cases.
    EXPECT_TRUE(TakeSent().empty()) << "the panel is not told the new state";
}

TEST_F(PanelTest, HidingTwicePostsTwiceAndTheLayerStaysHidden) {
    DrawFrame("1", {0, 10, 10, 0});
    Rebuild();
    // The request names a state and is no toggle. If it were handled as one, the second round
    // would make the layer visible again.
    for (int round = 1; round <= 2; ++round) {
        Deliver(kHideAllClicked, "<payload><hide>true</hide></payload>");
        ASSERT_EQ(session.TakePosted().size(), 1u) << "round " << round;
        // What the notification's handling does with the request.
        session.plugin().FrameList()->SetLayerHidden(session.panel().hideAll);
        EXPECT_FALSE(session.plugin().FrameList()->IsLayerVisible()) << "round " << round;
        ExpectLedgerAtBaseline("hide request " + std::to_string(round));
    }
    // The way back: the opposite request must reach the controller too, or the layer would stay
    // hidden.
    Deliver(kHideAllClicked, "<payload><hide>false</hide></payload>");
    ASSERT_EQ(session.TakePosted().size(), 1u);
    session.plugin().FrameList()->SetLayerHidden(session.panel().hideAll);
    EXPECT_TRUE(session.plugin().FrameList()->IsLayerVisible());
}

TEST_F(PanelTest, TheReadyEventsPayloadIsNotRead) {
    Rebuild();
    ZorlatPanelController& panel = session.panel();
    // Chosen to differ from the payload's 1 and 2, so that reading it would be noticed.
    panel.selectedIndex = 4;
    panel.editId = "x";
    Deliver(kPanelReady, "<payload><item>1</item><ID>2</ID></payload>");
    // Here the event itself is null, not only its data. The listener must still run, which it can
    // do only without touching the event.
    EXPECT_EQ(session.relay().DeliverEvent(PanelType(kPanelReady), nullptr), 1);
    EXPECT_FALSE(TakeSent().empty()) << "each ready is answered (PanelReadyTest)";
    EXPECT_TRUE(session.TakePosted().empty());
    EXPECT_EQ(panel.selectedIndex, 4);
    EXPECT_EQ(panel.editId, "x");
}

}  // namespace
}  // namespace panel_test
