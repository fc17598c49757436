// The SVG picture of a document: what it holds, and how it looks once rendered.
#include <gtest/gtest.h>

#include <fstream>

#include "DocumentEditor.h"
#include "FrameDocuments.h"
#include "ProgramTestSupport.h"
#include "SvgRendering.h"
#include "SvgWriter.h"

namespace {

using namespace host;
using host_program_test::AddFilledRectangle;
using host_program_test::AddFrame;

// Moves on by one character after each match, so overlapping matches count too: "aa" occurs twice
// in "aaa". The piece must not be empty, because an empty one matches at every position.
size_t Count(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// Draws three rectangles, of which one may appear: the blue one is hidden itself and the green one
// lies in a hidden layer. Each colour occurs once in the document, so counting colours tells which
// rectangle was written. The hidden layer must leave no trace, not even its name.
TEST(SvgPicture, LeavesOutHiddenLayersAndHiddenArt) {
    model::Document document;
    DocumentEditor edit(document);
    const model::LayerId shown = edit.FirstLayer();
    const model::LayerId hidden = edit.AddLayer(u"Secret");
    // Rectangles are given as left, top, right, bottom with v growing upwards, so the top, 100, is
    // larger than the bottom, 0.
    AddFilledRectangle(edit, shown, {0, 100, 100, 0}, host_program_test::kRed);
    const model::ArtId hiddenArt =
        AddFilledRectangle(edit, shown, {10, 90, 90, 10}, host_program_test::kBlue);
    edit.Hide(hiddenArt, true);
    AddFilledRectangle(edit, hidden, {0, 100, 100, 0}, host_program_test::kGreen);
    edit.SetLayerFlag(hidden, model::LayerFlag::kVisible, false);

    const std::string svg = program::DocumentToSvg(document);
    EXPECT_EQ(Count(svg, "<path"), 1u) << svg;
    EXPECT_EQ(Count(svg, "#ff0000"), 1u) << svg;
    EXPECT_EQ(Count(svg, "#0000ff"), 0u) << svg;
    EXPECT_EQ(Count(svg, "#00ff00"), 0u) << svg;
    EXPECT_EQ(Count(svg, "data-layer=\"Secret\""), 0u) << svg;
    EXPECT_EQ(Count(svg, "data-layer=\"Layer 1\""), 1u) << svg;
}

// SVG's y axis points down while the document's points up, so the anchor (20, 50) is written as x
// 20, y -50. The text must have &, < and the quotes escaped, or the markup around it would break.
TEST(SvgPicture, TextsAtTheirAnchorsWithFontAndSizeEscaped) {
    model::Document document;
    DocumentEditor edit(document);
    edit.AddText({20, 50}, u"a<b & \"c\"", "KozGoPr6N-Regular", 14);
    const std::string svg = program::DocumentToSvg(document);
    EXPECT_NE(svg.find("<text x=\"20\" y=\"-50\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("font-family=\"KozGoPr6N-Regular\" font-size=\"14\">a&lt;b &amp; "
                       "&quot;c&quot;</tspan>"),
              std::string::npos)
        << svg;
}

// XML 1.0 does not allow the character U+0001, and a lone surrogate has no valid UTF-8 form.
// Written as they are, either one would make the whole picture unreadable to an XML parser. Each
// becomes one U+FFFD, which is EF BF BD in UTF-8, and the letters around them stay.
TEST(SvgPicture, ControlCharactersAndLoneSurrogatesBecomeReplacementCharacters) {
    model::Document document;
    DocumentEditor edit(document);
    edit.AddText({0, 0}, std::u16string(u"x\u0001y") + char16_t(0xD800) + u"z");
    const std::string svg = program::DocumentToSvg(document);
    EXPECT_NE(svg.find("x\xEF\xBF\xBDy\xEF\xBF\xBDz"), std::string::npos) << svg;
}

// An SVG stroke of width 0 is not painted at all, so it is written as width 1 with
// non-scaling-stroke, which keeps the line equally thin at any zoom. The path starts at the
// frame's lower left corner, (0, 40), written as 0 -40, and runs along the bottom edge first.
TEST(SvgPicture, ZeroWidthStrokeIsAHairlineAndNoFillIsNone) {
    model::Document document;
    DocumentEditor edit(document);
    AddFrame(edit, edit.FirstLayer(), {0, 100, 50, 40}, "1");
    const std::string svg = program::DocumentToSvg(document);
    EXPECT_NE(
        svg.find("<path d=\"M0 -40 L50 -40 L50 -100 L0 -100 L0 -40 Z\" fill=\"none\" "
                 "stroke=\"#000000\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke\""),
        std::string::npos)
        << svg;
}

// Each segment holds its anchor, its incoming and its outgoing control point. The curve takes the
// outgoing point of the first, (0, 50), the incoming point of the second, (100, 50), and then the
// second anchor. With v negated this gives C0 -50 100 -50 100 0.
TEST(SvgPicture, CurvesKeepTheirControlPoints) {
    model::Document document;
    DocumentEditor edit(document);
    const model::ArtId path = edit.AddPath({{0, 0}, {100, 0}}, false);
    std::vector<model::Segment> segments = {{{0, 0}, {0, 0}, {0, 50}, false},
                                            {{100, 0}, {100, 50}, {100, 0}, false}};
    ASSERT_EQ(document.SetSegments(path, 0, segments), model::Status::kOk);
    const std::string svg = program::DocumentToSvg(document);
    EXPECT_NE(svg.find("d=\"M0 0 C0 -50 100 -50 100 0\""), std::string::npos) << svg;
}

// With nothing to measure, the view falls back on a square from (0, 0) to (100, 100) with a margin
// of 10. Its left is -10, its top is -(100 + 10) = -110, and each side is 100 + 2 * 10 = 120.
TEST(SvgPicture, AnEmptyDocumentIsAWhiteSquare) {
    model::Document document;
    const std::string svg = program::DocumentToSvg(document);
    EXPECT_NE(svg.find("viewBox=\"-10 -110 120 120\""), std::string::npos) << svg;
    EXPECT_EQ(Count(svg, "<path"), 0u);
}

// The picture as a person sees it: painted back to front, hidden layers not painted, frame
// lines visible although their stroke width is 0.
TEST(SvgPicture, RenderedPixelsShowWhatIsVisible) {
    model::Document document;
    DocumentEditor edit(document);
    const model::LayerId back = edit.FirstLayer();
    const model::LayerId front = edit.AddLayer(u"Front");
    const model::LayerId secret = edit.AddLayer(u"Secret");
    const model::LayerId frames = edit.AddLayer(u"Zorlat DO NOT MODIFY");
    AddFilledRectangle(edit, back, {0, 100, 100, 0}, host_program_test::kRed);
    AddFilledRectangle(edit, front, {50, 150, 150, 50}, host_program_test::kBlue);
    AddFilledRectangle(edit, secret, {200, 100, 300, 0}, host_program_test::kGreen);
    edit.SetLayerFlag(secret, model::LayerFlag::kVisible, false);
    // The frame spans all the rectangles, so its lines lie around and across them. It is 400 wide
    // and 250 high, so its diagonals rise or fall by 0.625 per unit.
    AddFrame(edit, frames, {-50, 200, 350, -50}, "1");

    host_program_test::TemporaryFolder folder;
    const std::filesystem::path file = folder / "picture.svg";
    ASSERT_TRUE(program::WriteSvg(document, file).ok());
    std::string why;
    std::optional<host_program_test::Picture> picture = host_program_test::RenderSvg(file, why);
    // A machine without the rendering tools skips the pixel checks instead of failing. RenderSvg
    // also returns nothing when rendering goes wrong, so the reason is reported with the skip.
    if (!picture) GTEST_SKIP() << why;

    using host_program_test::Rgb;
    EXPECT_EQ(picture->AtPoint(25, 25), (Rgb{255, 0, 0})) << "the back layer's red";
    // (75, 75) lies in both rectangles, and the later layer must win.
    EXPECT_EQ(picture->AtPoint(75, 75), (Rgb{0, 0, 255})) << "the front layer over the back";
    EXPECT_EQ(picture->AtPoint(125, 125), (Rgb{0, 0, 255})) << "the front layer alone";
    EXPECT_TRUE(host_program_test::IsWhite(picture->AtPoint(250, 60)))
        << "where the hidden layer's green would be";
    EXPECT_TRUE(host_program_test::IsWhite(picture->AtPoint(320, 100))) << "inside the frame";
    EXPECT_TRUE(host_program_test::IsDark(picture->DarkestNear(-50, 100)))
        << "the frame's left edge";
    EXPECT_TRUE(host_program_test::IsDark(picture->DarkestNear(150, 200))) << "its top edge";
    // 50 units left of the right edge a diagonal has moved 50 * 0.625 = 31.25 from its corner: 200
    // - 31.25 = 168.75 here, and -50 + 31.25 = -18.75 for the other one.
    EXPECT_TRUE(host_program_test::IsDark(picture->DarkestNear(300, 168.75))) << "a diagonal";
    EXPECT_TRUE(host_program_test::IsDark(picture->DarkestNear(300, -18.75))) << "the other";
}

}  // namespace
