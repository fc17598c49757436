// The summary line the panel shows for a frame, the display rectangle behind it, and the
// coordinate text.
#include <cmath>

#include "FrameModelFixture.h"
#include "hostcall/HostText.h"
#include "hostcall/SuitePointers.h"
#include "model/FrameText.h"
#include "model/LayoutFrame.h"

namespace frame_model_test {
namespace {

// Turns frames and plain numbers into text and compares the result byte for byte. The
// parameterised tests build a LayoutFrame in the host's document, read its line back, or send
// strings through UnicodeText, and some arm a host fault first to see it come out as ai::Error.
// They run under the code pages that FRAME_MODEL_CODE_PAGES supplies, while the DisplayRect test
// works on bare rectangles.
class SummaryTextTest : public FrameTextTest {};

TEST_P(SummaryTextTest, SummaryLineHasExactlyTheseBytes) {
    // AIRealRect lists left, top, right, bottom, and the line shows the corner followed by width
    // and height. {0, 100, 50, 40} gives 50 - 0 and 100 - 40, hence (50,60). The last row keeps
    // the rounding error of 123456.2 - 123456, so tidying the digits would break it.
    const struct {
        std::string id;
        AIRealRect rect;
        std::string rest;
    } cases[] = {
        {"3", {0, 100, 50, 40}, ": (0,100) - (50,60)"},
        {"12", {0.5, 100.25, 50.75, 40}, ": (0.5,100.25) - (50.25,60.25)"},
        {PlatformId("12"), {-20, -5, 0, -30}, ": (-20,-5) - (20,25)"},
        {"999999", {123456, 0.1, 123456.2, 0}, ": (123456,0.1) - (0.19999999999708962,0.1)"},
    };
    for (const auto& c : cases) {
        LayoutFrame frame;
        frame.Build(c.rect, c.id);
        EXPECT_EQ(frame.GetSummaryText(), c.id + c.rest);
    }
}

// With one decimal 0.125 could not survive, so an unchanged line shows that the preference plays
// no part. The width is 1.5 - 0.125 = 1.375.
TEST_P(SummaryTextTest, PrecisionPreferenceLeavesTheLineAlone) {
    LayoutFrame frame;
    frame.Build({0.125, 10, 1.5, 0}, "1");
    const std::string line = frame.GetSummaryText();
    gCurrentPreferences->precision = 1;
    EXPECT_EQ(frame.GetSummaryText(), line);
    EXPECT_EQ(line, "1: (0.125,10) - (1.375,10)");
}

TEST_P(SummaryTextTest, LineWithoutReadableBoundsOrId) {
    LayoutFrame frame;
    frame.Build({0, 10, 10, 0}, "4");
    // Only the rectangle goes. The group and its ID entry stay, so the line still has its number.
    editor().Delete(host::ArtIdOf(frame.rectangleArt));
    EXPECT_EQ(frame.GetSummaryText(), "4:") << "the rectangle was deleted";
    EXPECT_FALSE(frame.DisplayRect().has_value());

    LayoutFrame unnamed;
    unnamed.Build({0, 10, 10, 0}, "5");
    editor().SetEntry(host::ArtIdOf(unnamed.groupArt), "kZORLAT_IDStr", std::string());
    EXPECT_EQ(unnamed.GetSummaryText(), ": (0,10) - (10,10)");
}

TEST_P(SummaryTextTest, CoordinateTextReadsBackToTheSameValue) {
    for (AIReal value : {0.0, -0.0, 1.0 / 3.0, -42.5, 1e-7, 123456.789, 5e300, -1e-300}) {
        const std::string text = FormatCoordinate(value);
        zorlat::UnicodeText unicode = zorlat::UnicodeText::FromPlatform(text);
        // Starts at 1, which is not among the values, so a conversion that wrote nothing would be
        // noticed.
        AIReal parsed = 1;
        ASSERT_EQ(zorlat::sAIUser()->TextToReal(unicode.Get(), &parsed), kNoErr) << text;
        EXPECT_EQ(parsed, value) << text;
        // 0.0 == -0.0 holds, so the sign of zero needs a check of its own.
        EXPECT_EQ(std::signbit(parsed), std::signbit(value)) << text;
    }
}

TEST_P(SummaryTextTest, CoordinateFailureIsRaised) {
    session.faults().FailFunction("AI User Suite", "NumberToText", 1,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    EXPECT_THROW(FormatCoordinate(1.0), ai::Error);
}

// Host text as platform bytes: short ASCII is read as UTF-16 without the host's conversion, so
// it must give exactly the bytes the conversion gives, and everything else must still go through
// it, in either code page.
TEST_P(SummaryTextTest, PlatformTextHasTheBytesOfTheHostsConversion) {
    const std::string longAscii(100, '7');
    // The last three sit on either side of a length step: 63 digits plus one kanji make 64 UTF-16
    // units, then come 64 and 65 ASCII digits. The accented letter has no Shift-JIS form, so there
    // the host's replacement is what must match.
    const std::string cases[] = {
        "12.5",
        "",
        "-0.000001",
        "レイアウト枠",
        "ID-\xC3\xA9",
        longAscii,
        std::string(63, '1') + "枠",
        std::string(64, '2'),
        std::string(65, '3'),
    };
    for (const std::string& utf8 : cases) {
        const zorlat::UnicodeText text = zorlat::UnicodeText::FromUtf8(utf8);
        char* block = nullptr;
        size_t size = 0;
        ASSERT_EQ(zorlat::sAIUnicodeString()->AsPlatform(text.Get(), &block, &size), kNoErr);
        // The bytes are copied out before FreeBlock, after which the block may not be read.
        const std::string expected(block, size);
        ASSERT_EQ(zorlat::sSPBlocks()->FreeBlock(block), kNoErr);
        EXPECT_EQ(text.ToPlatform(), expected) << utf8;
        // The leading x shows that AppendPlatform adds to the string instead of replacing it.
        std::string appended = "x";
        text.AppendPlatform(appended);
        EXPECT_EQ(appended, "x" + expected) << utf8;
    }
}

TEST_P(SummaryTextTest, PlatformTextFailureIsRaised) {
    const zorlat::UnicodeText text = zorlat::UnicodeText::FromUtf8("12");
    // Two ASCII digits take the short path, so a failure while reading the UTF-16 must be raised
    // there too.
    session.faults().FailFunction("AI Unicode String Suite", "GetUTF16", 1,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    EXPECT_THROW(text.ToPlatform(), ai::Error);
}

FRAME_MODEL_CODE_PAGES(SummaryTextTest);

// Each row holds the same two corners, so the answer is the same: the smaller x, the larger y, and
// 100 - 40 = 60 as a height that never turns negative.
TEST(DisplayRect, CornerAndSizeWhateverTheOrderOfTheBounds) {
    const struct {
        const char* bounds;
        AIRealRect rect;
    } cases[] = {
        {"normalised", {0, 100, 50, 40}},
        {"mirrored left to right", {50, 100, 0, 40}},
        {"upside down", {0, 40, 50, 100}},
        {"both", {50, 40, 0, 100}},
    };
    for (const auto& c : cases) {
        const FrameDisplayRect r = DisplayRectOf(c.rect);
        EXPECT_EQ(r.x, 0) << c.bounds;
        EXPECT_EQ(r.y, 100) << c.bounds;
        EXPECT_EQ(r.width, 50) << c.bounds;
        EXPECT_EQ(r.height, 60) << c.bounds;
    }
    // Equal corners are a valid rectangle of no size, and its position is kept.
    const FrameDisplayRect point = DisplayRectOf({7, 3, 7, 3});
    EXPECT_EQ(point.width, 0);
    EXPECT_EQ(point.height, 0);
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, 3);
}

}  // namespace
}  // namespace frame_model_test
