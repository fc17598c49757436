// Reading the plug-in's messages as the panel and the dialog do.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "PanelMirror.h"
#include "PluginTexts.h"

namespace {

using host::ExtensionRuntime;
using host::program::PanelMirror;
using host::program::PayloadElements;
using host::program::ReadPayloadElements;

// Feeds hand-made events to a PanelMirror and checks the rows, item, preferences and size request
// it then holds, and tests the functions that read payloads, summaries and IDs on their own. A
// mirror's state comes from the order of its Take calls, so each case starts with a new one.
// rows() keeps the order in which the messages came, while shownRows() follows the sorting
// preference. Two tests take their messages and expected results from JSON files shared with the
// page's own tests, so a changed case there must suit both readers.
struct ElementsCase {
    // Also the suffix of the generated test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::string payload;
    PayloadElements elements;
    // googletest finds this function by argument lookup and prints the name for a failed case
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ElementsCase& c, std::ostream* os) { *os << c.name; }
};

class PayloadReading : public testing::TestWithParam<ElementsCase> {};

TEST_P(PayloadReading, ListsTheTopLevelElements) {
    EXPECT_EQ(ReadPayloadElements(GetParam().payload), GetParam().elements);
}

// Elements are listed in order with their inner text as it stands: nested tags and a loose "<b>"
// stay in the value, which runs to the element's own closing tag. Reading stops at the first piece
// that does not fit and keeps what came before, so an unclosed second element leaves just the
// first.
INSTANTIATE_TEST_SUITE_P(
    Payloads, PayloadReading,
    testing::Values(
        ElementsCase{
            "Item",
            "<payload><item>0</item><ID>1</ID><locx>10</locx><visible>1</visible></payload>",
            {{"item", "0"}, {"ID", "1"}, {"locx", "10"}, {"visible", "1"}}},
        ElementsCase{"EmptyValue", "<payload><ID></ID></payload>", {{"ID", ""}}},
        ElementsCase{"NestedStaysInValue",
                     "<payload><default><height>100</height><width>100</width></default></payload>",
                     {{"default", "<height>100</height><width>100</width>"}}},
        ElementsCase{"TextIsNotEscaped",
                     "<payload><zorlat>1: (0,5) & <b></zorlat></payload>",
                     {{"zorlat", "1: (0,5) & <b>"}}},
        ElementsCase{"NoPayload", "<item>0</item>", {}}, ElementsCase{"Empty", "", {}},
        ElementsCase{"UnclosedStopsReading", "<payload><a>1</a><b>2</payload>", {{"a", "1"}}},
        ElementsCase{"JunkStopsReading", "<payload><a>1</a>junk<b>2</b></payload>", {{"a", "1"}}},
        ElementsCase{"BadTagStopsReading", "<payload><a b>1</a b></payload>", {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Puts the panel prefix before the name, so a test gives just the short name. The data is set even
// when empty; an event without data needs a reset afterwards.
ExtensionRuntime::SentEvent Panel(const char* name, std::string data) {
    ExtensionRuntime::SentEvent event;
    event.type = std::string(host::program::kPanelEventPrefix) + name;
    event.data = std::move(data);
    return event;
}

TEST(PanelMirror, RowsFollowTheClearAndAddMessages) {
    PanelMirror mirror;
    mirror.Take(Panel("ZorlatAddZorlat", "<payload><zorlat>1: (0,0) - (5,5)</zorlat></payload>"));
    mirror.Take(Panel("ZorlatClearZorlat", "<payload><visible>0</visible></payload>"));
    mirror.Take(
        Panel("ZorlatAddZorlat", "<payload><zorlat>2: a</zorlat><visible>1</visible></payload>"));
    mirror.Take(Panel("ZorlatAddZorlat", "<payload><zorlat>3: b</zorlat></payload>"));
    // The clear message drops row 1, and the two later adds fill the list anew. The `visible`
    // element beside a row does not become part of it.
    EXPECT_EQ(mirror.rows(), (std::vector<std::string>{"2: a", "3: b"}));
    // None of these messages was a ZorlatUpdatePanel, so there is no item at all, which differs
    // from an item with empty values.
    EXPECT_FALSE(mirror.item());
}

TEST(PanelMirror, KeepsTheLastItemMessage) {
    PanelMirror mirror;
    mirror.Take(Panel("ZorlatUpdatePanel", "<payload><item>0</item><ID>1</ID></payload>"));
    mirror.Take(Panel("ZorlatUpdatePanel", "<payload><item>-1</item><ID></ID></payload>"));
    ASSERT_TRUE(mirror.item());
    // The later message replaces the earlier one whole, so nothing of item 0 remains, and the -1
    // is kept as sent.
    EXPECT_EQ(*mirror.item(), (PayloadElements{{"item", "-1"}, {"ID", ""}}));
}

TEST(PanelMirror, IgnoresOtherEventsAndNames) {
    PanelMirror mirror;
    ExtensionRuntime::SentEvent other;
    // The short name is right but the prefix is not the panel's.
    other.type = "com.example.ZorlatAddZorlat";
    other.data = "<payload><zorlat>x</zorlat></payload>";
    mirror.Take(other);
    // One letter too many after a valid prefix: the name must match as a whole, not just at its
    // start.
    mirror.Take(Panel("ZorlatAddZorlatX", "<payload><zorlat>y</zorlat></payload>"));
    mirror.Take(ExtensionRuntime::SentEvent{});
    EXPECT_TRUE(mirror.rows().empty());
}

// The page ignores an add message whose row element it cannot read (onAddFrame), so the mirror
// does too; an empty element is an empty row.
TEST(PanelMirror, AnAddWithoutItsRowElementAddsNothing) {
    PanelMirror mirror;
    ExtensionRuntime::SentEvent event = Panel("ZorlatAddZorlat", "");
    // No data at all, as opposed to the empty text that Panel has just set.
    event.data.reset();
    mirror.Take(event);
    mirror.Take(Panel("ZorlatAddZorlat", "<payload><visible>1</visible></payload>"));
    EXPECT_TRUE(mirror.rows().empty());
    mirror.Take(Panel("ZorlatAddZorlat", "<payload><zorlat></zorlat></payload>"));
    EXPECT_EQ(mirror.rows(), (std::vector<std::string>{""}));
}

TEST(PanelMirror, KeepsTheDialogsSizeRequest) {
    PanelMirror mirror;
    ExtensionRuntime::SentEvent event;
    event.type = std::string(host::program::kDialogEventPrefix) + "ZorlatDialogGetParamsReq";
    event.data = "<payload><default><height>100</height><width>100</width></default></payload>";
    mirror.Take(event);
    ASSERT_TRUE(mirror.sizeRequest());
    // The nested height and width stay inside the value of the single element "default".
    EXPECT_EQ(mirror.sizeRequest()->at(0).first, "default");
}

// The same rows and order as the panel page's own sorting test.
TEST(PanelMirror, ShowsTheRowsSortedByIdWhenThePreferencesAskForIt) {
    const std::vector<std::string> plugInOrder = {"b: (0,0) - (1,1)",   "10: (0,0) - (1,1)",
                                                  "2: (0,0) - (1,1)",   "a: (0,0) - (1,1)",
                                                  "007: (0,0) - (1,1)", "a: b: (0,0) - (1,1)"};
    // Numbers come first, by value, so "007" stands between 2 and 10; then the other IDs as text.
    // The ID "a: b" is read whole and follows "a".
    const std::vector<std::string> sorted = {"2: (0,0) - (1,1)",    "007: (0,0) - (1,1)",
                                             "10: (0,0) - (1,1)",   "a: (0,0) - (1,1)",
                                             "a: b: (0,0) - (1,1)", "b: (0,0) - (1,1)"};
    // The preference arrives before the rows, so the order must hold for rows added after it.
    for (const char* autosort : {"1", "0"}) {
        PanelMirror mirror;
        mirror.Take(Panel("zorlatUpdatePreferencesPanel", std::string("<payload><precision>0"
                                                                      "</precision><autosort>") +
                                                              autosort + "</autosort></payload>"));
        for (const std::string& row : plugInOrder)
            mirror.Take(
                Panel("ZorlatAddZorlat", "<payload><zorlat>" + row + "</zorlat></payload>"));
        // Sorting affects only what is shown; rows() keeps the plug-in's order under both
        // settings.
        EXPECT_EQ(mirror.rows(), plugInOrder) << autosort;
        // The conversion to std::string matters, since comparing two char pointers would compare
        // addresses.
        EXPECT_EQ(mirror.shownRows(), std::string(autosort) == "1" ? sorted : plugInOrder)
            << autosort;
    }
}

TEST(PanelMirror, ReadsTheFrameIdFromTheEndOfASummary) {
    EXPECT_EQ(host::program::SummaryFrameId("12: (1.5,-2) - (30,40)"), "12");
    // The ID itself contains ": (", so the coordinates must be sought from the end; a search from
    // the front would cut it to "a".
    EXPECT_EQ(host::program::SummaryFrameId("a: (b): (1,2) - (3,4)"), "a: (b)");
    // Text without the coordinate part comes back whole.
    EXPECT_EQ(host::program::SummaryFrameId("not a summary"), "not a summary");
    // By value 99 is below 100; compared as text, "0100" would come first.
    EXPECT_LT(host::program::CompareFrameIds("99", "0100"), 0);
    EXPECT_EQ(host::program::CompareFrameIds("7", "7"), 0);
    EXPECT_LT(host::program::CompareFrameIds("007", "7"), 0) << "equal values stand as text";
    // An ID that is no number sorts after one that is, here one of 30 digits, too long for a
    // 64-bit integer.
    EXPECT_GT(host::program::CompareFrameIds("x", "123456789012345678901234567890"), 0);
    // The UTF-8 bytes alone would give the opposite order, since 0xF0 is above 0xEF. In UTF-16 the
    // first character starts with the surrogate 0xD83D, which is below 0xFF71.
    EXPECT_LT(host::program::CompareFrameIds("\xF0\x9F\x98\x80", "\xEF\xBD\xB1"), 0)
        << "U+1F600 before U+FF71, as in UTF-16";
}

// The cases the panel page's own test plays (extensions/tests/panel-rows.test.js): the mirror
// must end with the rows the page shows, in the same order.
TEST(PanelMirror, ShowsTheRowsThePageShowsForEachSharedCase) {
    std::ifstream file(ZORLAT_PANEL_ROW_CASES_FILE, std::ios::binary);
    ASSERT_TRUE(file) << ZORLAT_PANEL_ROW_CASES_FILE;
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json fixture = nlohmann::json::parse(text.str());
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(fixture.at("cases").empty());
    for (const nlohmann::json& c : fixture.at("cases")) {
        const std::string name = c.at("name");
        PanelMirror mirror;
        for (const nlohmann::json& message : c.at("messages")) {
            // Built by hand rather than with Panel, because a shared message holds the full event
            // type and its data may be null, which leaves the event without data.
            ExtensionRuntime::SentEvent event;
            event.type = message.at(0).get<std::string>();
            if (!message.at(1).is_null()) event.data = message.at(1).get<std::string>();
            mirror.Take(event);
        }
        EXPECT_EQ(mirror.shownRows(), c.at("rows").get<std::vector<std::string>>()) << name;
    }
}

// The cases the panel page's reader plays (extensions/tests/panel-messages.test.js): the mirror
// reads the same elements with the same values from each message, so a text holding markup
// shadows nothing in either.
TEST(PanelMirror, ReadsEachSharedMessageAsThePageDoes) {
    std::ifstream file(ZORLAT_PANEL_MESSAGE_CASES_FILE, std::ios::binary);
    ASSERT_TRUE(file) << ZORLAT_PANEL_MESSAGE_CASES_FILE;
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json fixture = nlohmann::json::parse(text.str());
    ASSERT_FALSE(fixture.at("cases").empty());
    const std::string prefix = host::program::kPanelEventPrefix;
    for (const nlohmann::json& c : fixture.at("cases")) {
        const std::string name = c.at("name");
        const std::string type = c.at("message").at(0);
        const std::string data = c.at("message").at(1);
        // Makes sure that cutting off the prefix below leaves the real event name.
        ASSERT_TRUE(type.starts_with(prefix)) << name;
        const std::string eventName = type.substr(prefix.size());
        PayloadElements expected;
        for (const nlohmann::json& element : c.at("read"))
            expected.emplace_back(element.at(0).get<std::string>(),
                                  element.at(1).get<std::string>());
        // Checks the reading function directly, with the elements that belong to this event, for
        // every kind of message.
        EXPECT_EQ(host::program::ReadInOrder(data, host::program::PanelMessageElements(eventName)),
                  expected)
            << name;
        PanelMirror mirror;
        // Panel puts the prefix back, so the mirror gets the type the shared message had.
        mirror.Take(Panel(eventName.c_str(), data));
        // For these two events the mirror keeps the elements it read, so its own copy is checked
        // too.
        if (eventName == "ZorlatUpdatePanel") {
            ASSERT_TRUE(mirror.item()) << name;
            EXPECT_EQ(*mirror.item(), expected) << name;
        } else if (eventName == "zorlatUpdatePreferencesPanel") {
            ASSERT_TRUE(mirror.preferences()) << name;
            EXPECT_EQ(*mirror.preferences(), expected) << name;
        }
    }
}

// What JavaScript's trim takes off, and nothing more, around the autosort integer.
TEST(PanelMirror, ReadsTheAutosortIntegerAsThePageDoes) {
    using host::program::ReadAutoSort;
    const auto read = [](const std::string& value) {
        return ReadAutoSort("<payload><autosort>" + value + "</autosort></payload>");
    };
    // U+200A and U+202F are trimmed, and "01" counts as 1. The literal is split because a hex
    // escape takes in all the hex digits that follow, so "\x8A01" would be one escape.
    EXPECT_EQ(read("\xE2\x80\x8A"
                   "01\xE2\x80\xAF"),
              true);
    EXPECT_EQ(read("\xC2\x85"
                   "1"),
              std::nullopt)
        << "U+0085 is not white space to JavaScript";
    EXPECT_EQ(read("\xE2\x80\x8B"
                   "1"),
              std::nullopt)
        << "nor is U+200B";
    // Minus zero is still zero, hence off. The missing element below gives no value instead, which
    // an optional keeps apart from false.
    EXPECT_EQ(read("-0"), false);
    EXPECT_EQ(ReadAutoSort("<payload></payload>"), std::nullopt);
}

// A long ID is read from the end in one pass; the page's pattern does the same.
TEST(PanelMirror, ReadsTheIdOfAVeryLongSummary) {
    // A million characters make a matcher that starts over at each position very slow, and one
    // that recurses for each character could exhaust the stack.
    const std::string id(1'000'000, 'a');
    EXPECT_EQ(host::program::SummaryFrameId(id + ": (1,2) - (3,4)"), id);
}

}  // namespace
