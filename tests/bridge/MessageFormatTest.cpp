// The panel and dialog wire format as pure functions: the exact bytes of every outgoing message,
// the value formats, and the reading of incoming payloads, well-formed and malformed.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "prefs/LayoutPreferences.h"
#include "ui/DialogMessages.h"
#include "ui/ExtensionConfiguration.h"
#include "ui/ExtensionMarkup.h"
#include "ui/PanelMessages.h"

namespace {

using namespace zorlat;

// The values come from the LayoutPreferences constants while the expected message spells them out,
// so changing a default in LayoutPreferences makes the defaults case fail until its text is
// changed as well.
panel::PreferenceSnapshot DefaultSnapshot() {
    panel::PreferenceSnapshot p;
    p.subLocationX = LayoutPreferences::kDefaultSubLocationX;
    p.subLocationY = LayoutPreferences::kDefaultSubLocationY;
    p.subFontName = LayoutPreferences::kDefaultSubFontName;
    p.subFontSize = LayoutPreferences::kDefaultSubFontSize;
    p.defLocationX = LayoutPreferences::kDefaultDefLocationX;
    p.defLocationY = LayoutPreferences::kDefaultDefLocationY;
    p.defFontName = LayoutPreferences::kDefaultDefFontName;
    p.defFontSize = LayoutPreferences::kDefaultDefFontSize;
    p.defText = LayoutPreferences::kDefaultDefText;
    p.precision = LayoutPreferences::kDefaultPrecision;
    p.autoSort = LayoutPreferences::kDefaultAutoSort;
    return p;
}

// Starts from the defaults and replaces seven fields with values that strain the formatter. The
// sub location and the label font keep their defaults, so the expected message still shows 6, -6,
// 10 and ArialMT for them.
panel::PreferenceSnapshot UnusualSnapshot() {
    panel::PreferenceSnapshot p = DefaultSnapshot();
    p.subFontSize = 0.25;
    p.subFontName = "Kozuka Gothic Pr6N";
    // Both label locations have seven digits, one more than the stream format keeps: 1000000
    // becomes 1e+06, and 1234567 is rounded to 1.23457e+06, so its last digits do not reach the
    // panel.
    p.defLocationX = 1000000;
    p.defLocationY = 1234567;
    // Raw markup and a ready-made entity side by side. The expected message repeats both
    // unchanged, which shows that the builder neither escapes nor decodes the text it is given.
    p.defText = "A & B <c> &amp;";
    // A negative precision is written as it stands; the builder does not clamp it to zero.
    p.precision = -3;
    p.autoSort = 0;
    return p;
}

// The message is built while the case table is initialised, so all builders have run before the
// first comparison. The name only serves to tell the cases apart in a failure.
struct Outgoing {
    const char* name;
    std::string built;
    const char* expected;
};

// An add message as a rebuild writes it: the halves made once, the summary between them.
std::string InHalves(std::string_view summary, std::optional<bool> layerVisible) {
    // The summary goes in between the halves untouched. Only the closing half depends on the
    // layer: true or false adds a visible element of 1 or 0, and an empty optional leaves the
    // element out altogether.
    const panel::AddMessageHalves halves;
    return halves.opening + std::string(summary) + halves.Closing(layerVisible);
}

// Whole strings are compared, so element order and the absence of white space are part of the
// format. Coordinates and IDs are passed as text and must come out character for character: "007"
// keeps its zeros.
TEST(OutgoingMessages, EveryMessageIsWrittenExactly) {
    // An empty optional as the last argument drops the visible element instead of writing 0. No
    // selection is item -1 with an empty ID. The size request takes the height first, which only
    // the 80 by 120 case can prove, since 100 by 100 looks the same either way round.
    const Outgoing cases[] = {
        {"item with a visible layer",
         panel::BuildItemMessage(2, "007", "10", "20.5", "100", "50", true),
         "<payload><item>2</item><ID>007</ID><locx>10</locx><locy>20.5</locy><width>100</width>"
         "<height>50</height><visible>1</visible></payload>"},
        {"item with a hidden layer", panel::BuildItemMessage(0, "1", "-3", "4", "0", "0", false),
         "<payload><item>0</item><ID>1</ID><locx>-3</locx><locy>4</locy><width>0</width>"
         "<height>0</height><visible>0</visible></payload>"},
        {"item without a collection", panel::BuildItemMessage(5, "12", "1", "2", "3", "4", {}),
         "<payload><item>5</item><ID>12</ID><locx>1</locx><locy>2</locy><width>3</width>"
         "<height>4</height></payload>"},
        {"item with markup in the ID", panel::BuildItemMessage(1, "a&b<c>", "1", "2", "3", "4", {}),
         "<payload><item>1</item><ID>a&b<c></ID><locx>1</locx><locy>2</locy><width>3</width>"
         "<height>4</height></payload>"},
        {"no frame, with a collection", panel::BuildNoSelectionMessage("0", true),
         "<payload><item>-1</item><ID></ID><locx>0</locx><locy>0</locy><width>0</width>"
         "<height>0</height><visible>1</visible></payload>"},
        {"no frame, without a collection", panel::BuildNoSelectionMessage("0", {}),
         "<payload><item>-1</item><ID></ID><locx>0</locx><locy>0</locy><width>0</width>"
         "<height>0</height></payload>"},
        {"clear", panel::BuildClearMessage(), "<payload><visible>0</visible></payload>"},
        {"add in halves, visible layer", InHalves("3: (10,20) - (100,50)", true),
         "<payload><zorlat>3: (10,20) - (100,50)</zorlat><visible>1</visible></payload>"},
        {"add in halves, hidden layer", InHalves("4: (0,0) - (1,1)", false),
         "<payload><zorlat>4: (0,0) - (1,1)</zorlat><visible>0</visible></payload>"},
        {"add in halves, without a collection", InHalves("5: (1,2) - (3,4)", {}),
         "<payload><zorlat>5: (1,2) - (3,4)</zorlat></payload>"},
        {"preferences with the defaults", panel::BuildPreferencesMessage(DefaultSnapshot()),
         "<payload><subfontsize>7</subfontsize><subfontname>ArialMT</subfontname>"
         "<sublocx>6</sublocx><sublocy>-6</sublocy><labelfontsize>10</labelfontsize>"
         "<labelfontname>ArialMT</labelfontname><labellocx>20</labellocx>"
         "<labellocy>-4</labellocy><defaulttext>Default Text</defaulttext>"
         "<precision>0</precision><autosort>1</autosort></payload>"},
        {"preferences with markup in the default text",
         panel::BuildPreferencesMessage(UnusualSnapshot()),
         "<payload><subfontsize>0.25</subfontsize><subfontname>Kozuka Gothic Pr6N</subfontname>"
         "<sublocx>6</sublocx><sublocy>-6</sublocy><labelfontsize>10</labelfontsize>"
         "<labelfontname>ArialMT</labelfontname><labellocx>1e+06</labellocx>"
         "<labellocy>1.23457e+06</labellocy><defaulttext>A & B <c> &amp;</defaulttext>"
         "<precision>-3</precision><autosort>0</autosort></payload>"},
        {"size request", dialog::BuildSizeRequest("100", "100"),
         "<payload><default><height>100</height><width>100</width></default></payload>"},
        {"size request puts the height first", dialog::BuildSizeRequest("80", "120"),
         "<payload><default><height>80</height><width>120</width></default></payload>"},
    };
    // A mismatch does not end the loop, so one run reports all messages that changed.
    for (const Outgoing& c : cases) EXPECT_EQ(c.built, c.expected) << c.name;
}

// The names are written out here instead of being taken from the constants, because the other side
// of the bridge must use the same spelling. Note the irregular ones: clearing the list is
// "ZorlatClearZorlat", and the preferences event begins with a small z.
TEST(OutgoingMessages, EventTypesAreAPrefixAndAName) {
    const std::string panelPrefix = kPanelEventPrefix, dialogPrefix = kDialogEventPrefix;
    // The dot belongs to the prefix. The expected types below join prefix and name directly, so a
    // prefix without its dot would run the two together.
    EXPECT_EQ(panelPrefix.back(), '.');
    EXPECT_EQ(dialogPrefix.back(), '.');
    // Distinct prefixes keep panel and dialog events apart even if both sides should one day use
    // the same event name.
    EXPECT_NE(panelPrefix, dialogPrefix);
    EXPECT_STRNE(kPanelExtensionId, kDialogExtensionId);
    const struct {
        std::string type;
        std::string expected;
    } cases[] = {
        {panel::EventType(panel::kUpdateClicked), panelPrefix + "ZorlatUpdateClicked"},
        {panel::EventType(panel::kHideAllClicked), panelPrefix + "ZorlatHideAllClicked"},
        {panel::EventType(panel::kPanelReady), panelPrefix + "ZorlatPanelReady"},
        {panel::EventType(panel::kItemSelect), panelPrefix + "ZorlatItemSelect"},
        {panel::EventType(panel::kUpdatePanel), panelPrefix + "ZorlatUpdatePanel"},
        {panel::EventType(panel::kClearList), panelPrefix + "ZorlatClearZorlat"},
        {panel::EventType(panel::kAddFrame), panelPrefix + "ZorlatAddZorlat"},
        {panel::EventType(panel::kUpdatePreferences), panelPrefix + "zorlatUpdatePreferencesPanel"},
        {dialog::EventType(dialog::kDialogReady), dialogPrefix + "ZorlatDialogReady"},
        {dialog::EventType(dialog::kGetParamsRequest), dialogPrefix + "ZorlatDialogGetParamsReq"},
        {dialog::EventType(dialog::kGetParamsResponse), dialogPrefix + "ZorlatDialogGetParamsResp"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.type, c.expected);
}

// Reals follow the default stream format with six significant digits: 123456 survives whole,
// 1234567 turns into 1.23457e+06, and 0.1 + 0.2 prints as 0.3 although the sum is not exactly
// that. Negative zero keeps its sign, so "-0" and "0" are different outputs.
TEST(ValueFormats, StreamRealsIntegersAndFlags) {
    const struct {
        double value;
        const char* expected;
    } reals[] = {{7.0, "7"},           {-6.0, "-6"},
                 {0.25, "0.25"},       {1000000.0, "1e+06"},
                 {123456.0, "123456"}, {1234567.0, "1.23457e+06"},
                 {0.1 + 0.2, "0.3"},   {0.00001, "1e-05"},
                 {-0.0, "-0"},         {0.0, "0"}};
    for (const auto& r : reals)
        EXPECT_EQ(markup::FormatStreamReal(r.value), r.expected) << r.expected;
    EXPECT_EQ(markup::FormatInteger(0), "0");
    EXPECT_EQ(markup::FormatInteger(-1), "-1");
    // The lowest value is the edge for any formatter that negates first: its magnitude,
    // 2147483648, does not fit into 32 signed bits.
    EXPECT_EQ(markup::FormatInteger(INT32_MIN), "-2147483648");
    EXPECT_EQ(markup::FormatInteger(INT32_MAX), "2147483647");
    EXPECT_EQ(markup::FormatFlag(true), "1");
    EXPECT_EQ(markup::FormatFlag(false), "0");
}

// ---- reading ----

struct Extraction {
    const char* name;
    std::string payload;
    const char* element;
    std::optional<std::string> expected;  // nullopt: the element counts as absent
};

// Both tags are searched from the start of the payload, and the value counts only if the open tag
// comes first. In "</a><a>x</a>" the first close tag is at 0 and the open tag at 4, so the element
// is absent although a proper pair follows. In "<a><a>x</a>" the first open tag wins and the
// second becomes part of the value.
TEST(ExtractElement, FindsTheFirstOpenAndTheFirstCloseTag) {
    // 1,048,576 characters, placed before and after the element, so that it is found well past any
    // small fixed buffer.
    const std::string junk(1 << 20, 'x');
    const Extraction cases[] = {
        {"plain", "<payload><a>x</a></payload>", "a", "x"},
        {"empty value", "<payload><a></a></payload>", "a", ""},
        {"order does not matter", "<b>2</b><a>1</a>", "a", "1"},
        {"the first occurrence wins", "<a>1</a><a>2</a>", "a", "1"},
        {"whatever surrounds the tags is kept", " <a> 1 \n</a> ", "a", " 1 \n"},
        {"a longer name is another element", "<ab>1</ab><a>2</a>", "a", "2"},
        {"nested elements", "<default><height>80</height><width>120</width></default>", "height",
         "80"},
        {"the outer element holds the inner markup", "<default><height>80</height></default>",
         "default", "<height>80</height>"},
        {"a second open tag inside the value", "<a><a>x</a>", "a", "<a>x"},
        {"no payload wrapper needed", "<ID>12</ID>", "ID", "12"},
        {"names are case-sensitive", "<ID>5</ID>", "id", std::nullopt},
        {"no open tag", "<payload>x</a></payload>", "a", std::nullopt},
        {"no close tag", "<payload><a>x</payload>", "a", std::nullopt},
        {"close tag before the open tag", "</a>x<a>", "a", std::nullopt},
        {"a stray close tag first", "</a><a>x</a>", "a", std::nullopt},
        {"an open tag with attributes is no open tag", "<a k='1'>v</a>", "a", std::nullopt},
        {"empty payload", "", "a", std::nullopt},
        {"a very long payload", junk + "<a>far</a>" + junk, "a", "far"},
    };
    for (const Extraction& c : cases) {
        std::optional<std::string_view> value = markup::ExtractElement(c.payload, c.element);
        // This has to stop the test: the comparison below dereferences the expected value, which
        // must not happen when the case expects the element to be absent.
        ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.name;
        if (value) {
            EXPECT_EQ(*value, *c.expected) << c.name;
        }
        // The same rule in UTF-16, as the panel reads.
        std::u16string wide(c.payload.begin(), c.payload.end());
        // Widening the payload character by character is correct only because the cases in this
        // table are plain ASCII. The element name stays a narrow string in both calls.
        std::optional<std::u16string_view> wideValue = markup::ExtractElement(wide, c.element);
        ASSERT_EQ(wideValue.has_value(), c.expected.has_value()) << c.name << " (UTF-16)";
        if (wideValue) {
            EXPECT_EQ(std::u16string(*wideValue),
                      std::u16string(c.expected->begin(), c.expected->end()))
                << c.name << " (UTF-16)";
        }
    }
}

// Decoding happens once and does not look at its own result: "&amp;amp;" gives "&amp;", not "&".
// Other entities stay as they are. An absent element and an empty one both give an empty string,
// so a caller cannot tell them apart here.
TEST(PanelValues, OnlyTheFirstAmpersandEntityIsDecoded) {
    const struct {
        std::u16string payload;
        std::u16string expected;
    } cases[] = {
        {u"<ID>a&amp;b&amp;c</ID>", u"a&b&amp;c"},
        {u"<ID>&amp;amp;</ID>", u"&amp;"},
        {u"<ID>&lt;1&gt;</ID>", u"&lt;1&gt;"},
        {u"<ID>&amp</ID>", u"&amp"},
        {u"<ID>レイアウト&amp;枠</ID>", u"レイアウト&枠"},
        {u"<ID></ID>", u""},
        {u"<ID>12", u""},  // absent reads as empty
        {u"</ID>12<ID>", u""},
    };
    for (const auto& c : cases) {
        // Only for the failure message. Units outside ASCII are cut down to single bytes and
        // become unreadable, while the comparison itself uses the full UTF-16 text.
        const std::string shown(c.payload.begin(), c.payload.end());
        EXPECT_EQ(panel::ReadValue(c.payload, panel::kIdElement), c.expected) << shown;
    }
}

// The answer has three states. Anything but the exact lower-case words, including a leading space,
// a number or a missing close tag, gives no value.
TEST(PanelValues, AHideRequestIsExactlyTrueOrFalse) {
    const struct {
        std::u16string payload;
        std::optional<bool> expected;
    } cases[] = {
        {u"<payload><hide>true</hide></payload>", true},
        {u"<payload><hide>false</hide></payload>", false},
        {u"<payload><hide>TRUE</hide></payload>", std::nullopt},
        {u"<payload><hide>True</hide></payload>", std::nullopt},
        {u"<payload><hide>1</hide></payload>", std::nullopt},
        {u"<payload><hide> true</hide></payload>", std::nullopt},
        {u"<payload><hide></hide></payload>", std::nullopt},
        {u"<payload></payload>", std::nullopt},
        {u"<payload><hide>true</payload>", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string shown(c.payload.begin(), c.payload.end());
        // Comparing optionals keeps "no value" distinct from false, so an unreadable request
        // cannot pass for a request to show.
        EXPECT_EQ(panel::ReadHideRequest(c.payload), c.expected) << shown;
    }
}

// Width and height are handed on as text without checking that they are numbers, and entities are
// left alone, unlike the panel's values. Absent or misordered elements read as empty, and a null
// payload gives two empty texts and no cancel.
TEST(DialogValues, TheAnswerIsReadAsBytes) {
    const struct {
        const char* name;
        const char* payload;
        const char* width;
        const char* height;
        bool cancelled;
    } cases[] = {
        {"values",
         "<payload><width>120</width><height>80</height><cancelled>false</cancelled></payload>",
         "120", "80", false},
        {"cancelled",
         "<payload><width>1</width><height>2</height><cancelled>true</cancelled></payload>", "1",
         "2", true},
        {"a capital initial is not a cancel", "<cancelled>True</cancelled><width>1</width>", "1",
         "", false},
        {"an empty cancel is not a cancel",
         "<width>5</width><height>6</height><cancelled></cancelled>", "5", "6", false},
        {"no cancel element", "<width>5</width><height>6</height>", "5", "6", false},
        {"no entity decoding", "<width>1&amp;2</width><height>x</height>", "1&amp;2", "x", false},
        {"misordered tags read as empty", "</width>9<width><height>3", "", "", false},
        {"not numbers stay text", "<width>wide</width><height>-0.5e3</height>", "wide", "-0.5e3",
         false},
        {"null data", nullptr, "", "", false},
    };
    // Failures are labelled with the case name and not with the payload, since the payload is null
    // in one case and must not be streamed.
    for (const auto& c : cases) {
        dialog::SizeResponse response = dialog::ReadSizeResponse(c.payload);
        EXPECT_EQ(response.widthText, c.width) << c.name;
        EXPECT_EQ(response.heightText, c.height) << c.name;
        EXPECT_EQ(response.cancelled, c.cancelled) << c.name;
    }
}

TEST(DialogValues, AZeroByteEndsThePayload) {
    // The event's data is zero-terminated text: nothing after an embedded zero byte is seen.
    const char payload[] = "<width>7</width>\0<height>8</height><cancelled>true</cancelled>";
    // The array decays to a plain pointer, so its real length is lost and reading ends after the
    // width. The escape is a single zero byte because the "<" after it is no octal digit.
    dialog::SizeResponse response = dialog::ReadSizeResponse(payload);
    EXPECT_EQ(response.widthText, "7");
    EXPECT_EQ(response.heightText, "");
    // The cancel element lies behind the zero byte, so even its "true" has no effect.
    EXPECT_FALSE(response.cancelled);
}

}  // namespace
