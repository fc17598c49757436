/*
 * Checks how text keeps its character features as runs, how text edits travel through a Document,
 * and how the font table answers lookups. Most cases fill a TextData with Insert, change a range
 * with Apply and compare the whole run list as one string from Runs, so a wrong split, merge or
 * inherited feature shows at once. Steps that later checks rest on are asserted, so a failed one
 * ends the test there.
 */
#include "ModelTestSupport.h"
#include "model/Fonts.h"

namespace host::model {
namespace {

using namespace testing;

// Runs as "length:font:size" joined by spaces, to compare in one line.
std::string Runs(const TextData& text) {
    std::string out;
    for (const TextRun& run : text.runs()) {
        if (!out.empty()) out += ' ';
        // The cast drops any fraction, so 7.5 would print as 7; the sizes compared through this
        // string are whole numbers.
        out += std::to_string(run.length) + ":" + run.features.fontName + ":" +
               std::to_string(static_cast<int>(run.features.size));
    }
    return out;
}

// Position 2 is the border case: X follows "b" and so joins the first run, 2 + 1 giving
// 3:ArialMT:7. Position 0 has no character before it, and there X takes the features of the first
// run. At 4, the end of the text, both new characters lengthen the last run from 2 to 4.
TEST(TextData, InsertedTextTakesTheFeaturesOfTheCharacterBefore) {
    struct Case {
        size_t position;
        const char16_t* inserted;
        const char16_t* content;
        const char* runs;
    };
    // Start: "abcd" with "ab" in ArialMT 7 and "cd" in the default MyriadPro-Regular 12.
    const Case cases[] = {
        {0, u"X", u"Xabcd", "3:ArialMT:7 2:MyriadPro-Regular:12"},
        {1, u"X", u"aXbcd", "3:ArialMT:7 2:MyriadPro-Regular:12"},
        {2, u"X", u"abXcd", "3:ArialMT:7 2:MyriadPro-Regular:12"},
        {3, u"X", u"abcXd", "2:ArialMT:7 3:MyriadPro-Regular:12"},
        {4, u"XY", u"abcdXY", "2:ArialMT:7 4:MyriadPro-Regular:12"},
    };
    for (const Case& k : cases) {
        // Each case needs a fresh text, since an insertion changes the runs that the next case
        // starts from.
        TextData text;
        ASSERT_EQ(text.Insert(0, u"abcd"), Status::kOk);
        ASSERT_EQ(text.Apply(0, 2, {"ArialMT", 7.0}), Status::kOk);
        ASSERT_EQ(text.Insert(k.position, k.inserted), Status::kOk) << k.position;
        EXPECT_EQ(text.content(), k.content) << k.position;
        EXPECT_EQ(Runs(text), k.runs) << k.position;
    }
}

TEST(TextData, ClearingKeepsTheFeaturesForWhatIsTypedNext) {
    TextData text;
    ASSERT_EQ(text.Insert(0, u"old"), Status::kOk);
    ASSERT_EQ(text.Apply(0, 3, {"ArialMT", 7.0}), Status::kOk);
    // Clear removes the characters but not the features last in force, which is why the next
    // Insert comes out in ArialMT 7 and not in the default font.
    text.Clear();
    EXPECT_EQ(text.content(), u"");
    ASSERT_EQ(text.Insert(0, u"12"), Status::kOk);
    EXPECT_EQ(Runs(text), "2:ArialMT:7");
    // On empty text a change applies to what will be typed.
    text.Clear();
    // The empty range 0 to 0 is valid here. The missing font name leaves ArialMT in place, so only
    // the size changes, from 7 to 9.
    ASSERT_EQ(text.Apply(0, 0, {std::nullopt, 9.0}), Status::kOk);
    ASSERT_EQ(text.Insert(0, u"z"), Status::kOk);
    EXPECT_EQ(Runs(text), "1:ArialMT:9");
}

TEST(TextData, FeatureChangesSplitAndMergeRuns) {
    TextData text;
    ASSERT_EQ(text.Insert(0, u"abcdef"), Status::kOk);
    // The end of a range is exclusive: 1 to 3 covers "b" and "c". Only the font is given, so the
    // size stays 12.
    ASSERT_EQ(text.Apply(1, 3, {"ArialMT", std::nullopt}), Status::kOk);
    EXPECT_EQ(Runs(text), "1:MyriadPro-Regular:12 2:ArialMT:12 3:MyriadPro-Regular:12");
    // This range covers "c", "d" and "e" and crosses a run border. "c" keeps ArialMT and the other
    // two keep the default font, while all three take size 8; "f" stays at 12.
    ASSERT_EQ(text.Apply(2, 5, {std::nullopt, 8.0}), Status::kOk);
    EXPECT_EQ(Runs(text),
              "1:MyriadPro-Regular:12 1:ArialMT:12 1:ArialMT:8 2:MyriadPro-Regular:8 "
              "1:MyriadPro-Regular:12");
    // Once all six characters have equal features, the five runs must merge into one.
    ASSERT_EQ(text.Apply(0, 6, {"ArialMT", 7.0}), Status::kOk);
    EXPECT_EQ(Runs(text), "6:ArialMT:7");
    // The three refusals are an end past the length of 6, an end before the start, and an
    // insertion point past the end. An insertion at 6 itself would be an append.
    EXPECT_EQ(text.Apply(4, 7, {}), Status::kBadParameter);
    EXPECT_EQ(text.Apply(4, 3, {}), Status::kBadParameter);
    EXPECT_EQ(text.Insert(7, u"x"), Status::kBadParameter);
    EXPECT_EQ(text.content(), u"abcdef");
}

TEST(TextData, WidthCountsASurrogatePairAsOneCharacter) {
    TextData text;
    text.anchor = {0, 0};
    ASSERT_EQ(text.Insert(0, u"a\U0001F600"), Status::kOk);
    // The range ends at 3 because positions count UTF-16 units: one for "a" and two for the pair.
    ASSERT_EQ(text.Apply(0, 3, {std::nullopt, 10.0}), Status::kOk);
    // Two characters at size 10 end at 12, or 6 each from an anchor at 0; counting the three units
    // the same way would give 18.
    EXPECT_EQ(TextBounds(text).right, 12.0);
}

TEST(TextArt, DocumentTextEditsReachTheArtAndCheckTheirInput) {
    Document doc;
    const ArtId top = LayerGroup(doc, doc.currentLayer());
    const ArtId text = doc.NewPointText(Placement::kInsideOnTop, top, {3, 4}).value();
    const ArtId path = MakeInside(doc, ArtKind::kPath, top);
    ASSERT_EQ(doc.InsertText(text, 0, u"レイアウト"), Status::kOk);
    EXPECT_EQ(doc.FindArt(text)->text()->content(), u"レイアウト");
    EXPECT_EQ(doc.FindArt(text)->text()->anchor, (Point{3, 4}));
    // A size of zero and an empty font name are both refused, unlike an absent value, which means
    // no change.
    EXPECT_EQ(doc.ApplyCharacterFeatures(text, 0, 1, {std::nullopt, 0.0}), Status::kBadParameter);
    EXPECT_EQ(doc.ApplyCharacterFeatures(text, 0, 1, {"", std::nullopt}), Status::kBadParameter);
    EXPECT_EQ(doc.InsertText(path, 0, u"x"), Status::kWrongArtKind);
    ASSERT_EQ(doc.ClearText(text), Status::kOk);
    EXPECT_TRUE(doc.FindArt(text)->text()->content().empty());
}

TEST(Fonts, InstalledFontsAreFoundAndMissingOnesSubstitutedOnRequest) {
    FontTable fonts;
    const Result<FontId> arial = fonts.Find("ArialMT", false);
    ASSERT_TRUE(arial.ok());
    EXPECT_FALSE(fonts.Info(arial.value())->substituted);
    EXPECT_EQ(fonts.Find("arialmt", false).status(), Status::kNotFound);  // names are exact
    EXPECT_EQ(fonts.Find("NoSuchFont", false).status(), Status::kNotFound);

    const Result<FontId> missing = fonts.Find("NoSuchFont", true);
    ASSERT_TRUE(missing.ok());
    const FontInfo* info = fonts.Info(missing.value());
    EXPECT_EQ(info->postScriptName, "NoSuchFont");
    EXPECT_TRUE(info->substituted);
    EXPECT_EQ(info->drawnWith, FontTable::kSubstituteFont);
    // Asking again gives the same ID, so a missing font gets one entry and not one for each
    // request.
    EXPECT_EQ(fonts.Find("NoSuchFont", true).value(), missing.value());
    // The entry made for the substitute does not make the font count as installed: a lookup
    // without substitution still fails.
    EXPECT_EQ(fonts.Find("NoSuchFont", false).status(), Status::kNotFound);
    // IDs start at 1 and run up to size(), so 0 and size() + 1 lie just outside the valid range
    // and give null.
    EXPECT_EQ(fonts.Info(0), nullptr);
    EXPECT_EQ(fonts.Info(static_cast<FontId>(fonts.size() + 1)), nullptr);
    for (const char* name : {"MyriadPro-Regular", "KozGoPr6N-Regular"})
        EXPECT_TRUE(InstalledFonts().Find(name, false).ok()) << name;
}

}  // namespace
}  // namespace host::model
