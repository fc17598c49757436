// AI Text Frame Suite, the text engine's range, character-feature and font suites, AI Font Suite.
#include <cmath>
#include <string>

#include "SuiteTestSupport.h"
#include "model/Fonts.h"

namespace host_suites_test {
namespace {

class TextSuites : public SuiteTest {
  protected:
    AIArtHandle NewText(AIRealPoint anchor) {
        AIArtHandle made = nullptr;
        EXPECT_EQ(textFrame->NewPointText(kPlaceAboveAll, nullptr, kHorizontalTextOrientation,
                                          anchor, &made),
                  kNoErr);
        return made;
    }
    // Each call hands out a range that the test must release, or the ledger check at the end
    // fails.
    ATETextRangeRef RangeOf(AIArtHandle text) {
        ATETextRangeRef r = nullptr;
        EXPECT_EQ(textFrame->GetATETextRange(text, &r), kNoErr);
        return r;
    }
    std::u16string Contents(ATETextRangeRef r) {
        int32_t length = 0;
        // A null buffer with no capacity only asks for the length; the second call then fills a
        // string of exactly that size.
        EXPECT_EQ(range->GetContents(r, nullptr, 0, &length), kNoErr);
        std::u16string text(static_cast<size_t>(length), u'\0');
        EXPECT_EQ(range->GetContents(r, reinterpret_cast<uint16_t*>(text.data()), length, &length),
                  kNoErr);
        return text;
    }
    void Insert(ATETextRangeRef r, std::u16string_view text) {
        EXPECT_EQ(range->InsertAfter(r, reinterpret_cast<const uint16_t*>(text.data()),
                                     static_cast<int32_t>(text.size())),
                  kNoErr);
    }
    // Features with the font found by name (substitution allowed) and the size.
    ATECharFeaturesRef Features(const char* font, float size) {
        // The font reference is released as soon as it is set, and the features still carry the
        // font afterwards. The features themselves belong to the caller, who must release them.
        ATECharFeaturesRef f = nullptr;
        EXPECT_EQ(features->Initialize(&f), kNoErr);
        AIFontKey key = nullptr;
        EXPECT_EQ(fonts->FindFont(font, kAnyFontTechnology, 0, true, &key), kNoErr);
        ATEFontRef ate = nullptr;
        EXPECT_EQ(fonts->FontFromFontKey(key, &ate), kNoErr);
        EXPECT_EQ(features->SetFont(f, ate), kNoErr);
        EXPECT_EQ(ateFont->Release(ate), kNoErr);
        EXPECT_EQ(features->SetFontSize(f, size), kNoErr);
        return f;
    }
    // Goes from the font reference to its key and from there to the name. The reference stays the
    // caller's to release.
    std::string FontName(ATEFontRef ate) {
        AIFontKey key = nullptr;
        EXPECT_EQ(fonts->FontKeyFromFont(ate, &key), kNoErr);
        char name[64];
        EXPECT_EQ(fonts->GetPostScriptFontName(key, name, sizeof(name)), kNoErr);
        return name;
    }
    // Reads the document model directly, past the suites, so a test can compare what was really
    // stored. The handle must be that of a live text object, as nothing here checks for null.
    const host::model::TextData& Model(AIArtHandle text) {
        return *document().FindArt(host::ArtIdOf(text))->text();
    }
};

TEST_F(TextSuites, LabelIsWrittenAsTheFramesDoIt) {
    const AIArtHandle label = NewText({6, 90});
    AIRealPoint anchor{};
    ASSERT_OK(textFrame->GetPointTextAnchor(label, &anchor));
    EXPECT_EQ(anchor.h, 6);
    EXPECT_EQ(anchor.v, 90);
    ATETextRangeRef r = RangeOf(label);
    // Removing from text that is still empty succeeds, so the same sequence serves for a new label
    // and for one already filled.
    ASSERT_OK(range->Remove(r));
    Insert(r, u"12");
    ATECharFeaturesRef f = Features("ArialMT", 7.0f);
    ASSERT_OK(range->SetLocalCharFeatures(r, f));
    ASSERT_OK(features->Release(f));
    int32_t size = 0;
    ASSERT_OK(range->GetSize(r, &size));
    // The range was empty before the insert and now covers both characters, which is why the
    // features set through it reached them.
    EXPECT_EQ(size, 2);
    EXPECT_EQ(Contents(r), u"12");
    ASSERT_OK(range->Release(r));

    // Setting the ID again: the whole text goes, the features stay.
    r = RangeOf(label);
    ASSERT_OK(range->Remove(r));
    // No features are set this time. The checks below find the new characters in one run with
    // ArialMT at 7 points, so the emptied text kept its features for the next insert.
    Insert(r, u"345");
    ASSERT_OK(range->Release(r));
    const host::model::TextData& text = Model(label);
    EXPECT_EQ(text.content(), u"345");
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].features.fontName, "ArialMT");
    EXPECT_EQ(text.runs()[0].features.size, 7.0);
    AIRealRect bounds{};
    ASSERT_OK(art->GetArtTransformBounds(label, nullptr, kNoStrokeBounds, &bounds));
    // Three characters, each 0.6 of the size wide, give 3 * 0.6 * 7 = 12.6.
    EXPECT_DOUBLE_EQ(bounds.right - bounds.left, 3 * 0.6 * 7.0) << "measured with the new size";
}

TEST_F(TextSuites, RangesFollowInsertAndRemoveAndUniformFeatures) {
    const AIArtHandle text = NewText({0, 0});
    ATETextRangeRef whole = RangeOf(text);
    Insert(whole, u"ab");
    // The emoji lies outside the basic plane and takes two UTF-16 units, so the range grows from 2
    // to 4 units and must not split the pair.
    Insert(whole, u"\U0001F600");
    EXPECT_EQ(Contents(whole), u"ab\U0001F600") << "inserted after the range, which grows";
    ATECharFeaturesRef big = Features("MyriadPro-Bold", 20.0f);
    // A second range over the same text, taken after the inserts and so covering all of it. The
    // test edits through this one and later looks at what became of the first.
    ATETextRangeRef second = RangeOf(text);
    ASSERT_OK(range->SetLocalCharFeatures(second, big));
    ASSERT_OK(features->Release(big));
    // Only the size is assigned here. Setting these features must change the size and leave the
    // font, which the uniform features read below confirm: 8 points, still MyriadPro-Bold.
    ATECharFeaturesRef size8 = nullptr;
    ASSERT_OK(features->Initialize(&size8));
    ASSERT_OK(features->SetFontSize(size8, 8.0f));
    ASSERT_OK(range->Remove(second));
    Insert(second, u"c");
    ASSERT_OK(range->SetLocalCharFeatures(second, size8));
    ASSERT_OK(features->Release(size8));
    EXPECT_EQ(Contents(second), u"c");
    // Inserted after the size was set, so "d" has to take over the features of "c"; otherwise the
    // range would not be uniform in size.
    Insert(second, u"d");

    ATECharFeaturesRef uniform = nullptr;
    ASSERT_OK(range->GetUniformCharFeatures(second, &uniform));
    AIBoolean assigned = false;
    float size = 0;
    ATEFontRef font = nullptr;
    ASSERT_OK(features->GetFontSize(uniform, &assigned, &size));
    EXPECT_TRUE(assigned);
    EXPECT_EQ(size, 8.0f);
    // The font handed out here is a reference of its own and is released apart from the features
    // it came from.
    ASSERT_OK(features->GetFont(uniform, &assigned, &font));
    EXPECT_TRUE(assigned);
    EXPECT_EQ(FontName(font), "MyriadPro-Bold");
    ASSERT_OK(ateFont->Release(font));
    ASSERT_OK(features->Release(uniform));

    // The first range, clamped to the text shortened through the second, covers what is there.
    EXPECT_EQ(Contents(whole), u"cd");
    ASSERT_OK(range->Release(second));
    ASSERT_OK(range->Release(whole));

    // New features have nothing assigned. The font variable still holds the released reference
    // from above, so finding null in it shows that the call clears its output.
    ATECharFeaturesRef empty = nullptr;
    ASSERT_OK(features->Initialize(&empty));
    ASSERT_OK(features->GetFont(empty, &assigned, &font));
    EXPECT_FALSE(assigned);
    EXPECT_EQ(font, nullptr);
    ASSERT_OK(features->GetFontSize(empty, &assigned, &size));
    EXPECT_FALSE(assigned);
    // The text engine takes 0.1 to 1296 points, as the application does.
    const std::pair<float, AIErr> sizes[] = {
        {0.0f, kBadParameterErr},         {-1.0f, kBadParameterErr},
        {0.09f, kBadParameterErr},        {1296.5f, kBadParameterErr},
        {NAN, kBadParameterErr},          {INFINITY, kBadParameterErr},
        {float(kATEMinFontSize), kNoErr}, {float(kATEMaxFontSize), kNoErr},
    };
    // Both limits are themselves accepted, while 0.09 and 1296.5 just outside them are refused, as
    // are NaN and infinity. The table converts the limits to float because that is the type the
    // setter takes.
    for (const auto& [given, expected] : sizes)
        EXPECT_CODE(expected, features->SetFontSize(empty, given)) << given;
    ASSERT_OK(features->Release(empty));
}

// Names match by exact case, so "arialmt" is not found although "ArialMT" is. With substitution
// allowed, an unknown name and even an empty one succeed.
TEST_F(TextSuites, FontsAreFoundOrSubstituted) {
    struct Case {
        const char* name;
        AIBoolean substitute;
        AIErr expected;
    };
    const Case cases[] = {
        {"ArialMT", false, kNoErr},
        {"ArialMT", true, kNoErr},
        {"NoSuchFont-Regular", false, kNotFoundErr},
        {"NoSuchFont-Regular", true, kNoErr},
        {"arialmt", false, kNotFoundErr},
        {"", false, kNotFoundErr},
        {"", true, kNoErr},
    };
    for (const Case& c : cases) {
        AIFontKey key = nullptr;
        EXPECT_CODE(c.expected, fonts->FindFont(c.name, kAnyFontTechnology, 0, c.substitute, &key))
            << c.name << " substitute " << c.substitute;
    }
    AIFontKey a = nullptr, b = nullptr;
    ASSERT_OK(fonts->FindFont("NoSuchFont-Regular", kAnyFontTechnology, 0, true, &a));
    ASSERT_OK(fonts->FindFont("NoSuchFont-Regular", kAnyFontTechnology, 0, true, &b));
    EXPECT_EQ(a, b) << "the same substitute each time";
    // The font key carries the model's font number in its pointer value, so casting it back gives
    // the entry in the table of installed fonts.
    const host::model::FontInfo* info = host::model::InstalledFonts().Info(
        static_cast<host::model::FontId>(reinterpret_cast<uintptr_t>(a)));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->substituted);
    EXPECT_EQ(info->drawnWith, "MyriadPro-Regular");
    AIFontKey unnamed = nullptr;
    ASSERT_OK(fonts->FindFont("", kAnyFontTechnology, 0, true, &unnamed));
    char substitute[32];
    ASSERT_OK(fonts->GetPostScriptFontName(unnamed, substitute, sizeof(substitute)));
    EXPECT_STREQ(substitute, "MyriadPro-Regular") << "an empty name is drawn in the substitute";
    char cut[4];
    // Four bytes hold three characters and the terminator. They come from "NoSuchFont-Regular": a
    // substituted font keeps the name it was asked for, and only drawnWith names the font used
    // instead.
    ASSERT_OK(fonts->GetPostScriptFontName(a, cut, sizeof(cut)));
    EXPECT_STREQ(cut, "NoS");

    ATEFontRef first = nullptr, second = nullptr;
    ASSERT_OK(fonts->FontFromFontKey(a, &first));
    ASSERT_OK(fonts->FontFromFontKey(a, &second));
    // Two references made from one key count separately, so each needs its own release.
    EXPECT_EQ(app->ledger().Outstanding(host::LedgerKind::kAteFont), 2);
    ASSERT_OK(ateFont->Release(first));
    ASSERT_OK(ateFont->Release(second));
    EXPECT_CODE(kBadHandleErr, ateFont->Release(second)) << "released once too often";
    AIFontKey none = nullptr;
    // A released reference is refused as input too, not just by a second release.
    EXPECT_CODE(kBadHandleErr, fonts->FontKeyFromFont(first, &none));
    EXPECT_CODE(kBadHandleErr,
                fonts->FontFromFontKey(reinterpret_cast<AIFontKey>(uintptr_t{999999}), &first));
}

// A range does not keep its text alive, and the death of the text does not release the range.
// Calls on it fail with a bad handle, yet it stays in the ledger until it is released.
TEST_F(TextSuites, DisposedTextAndReleasedObjectsAnswerBadHandle) {
    const AIArtHandle text = NewText({0, 0});
    ATETextRangeRef r = RangeOf(text);
    ATECharFeaturesRef f = nullptr;
    ASSERT_OK(features->Initialize(&f));
    ASSERT_OK(art->DisposeArt(text));
    int32_t size = 0;
    EXPECT_CODE(kBadHandleErr, range->GetSize(r, &size)) << "its text is gone";
    EXPECT_CODE(kBadHandleErr, range->SetLocalCharFeatures(r, f));
    ASSERT_OK(range->Release(r)) << "the range is still the caller's to release";
    EXPECT_CODE(kBadHandleErr, range->Release(r));
    ASSERT_OK(features->Release(f));
    EXPECT_CODE(kBadHandleErr, features->SetFontSize(f, 3.0f));
    // A live object of the wrong kind gets a different code from a dead handle, so a caller can
    // tell the two apart.
    const AIArtHandle path1 = H(edit->AddRectangle({0, 1, 1, 0}));
    EXPECT_CODE(kBadArtTypeErr, textFrame->GetATETextRange(path1, &r));
    AIArtHandle made = nullptr;
    // Point text is made in horizontal orientation only; the vertical one is refused as a bad
    // parameter.
    EXPECT_CODE(kBadParameterErr, textFrame->NewPointText(kPlaceAboveAll, nullptr,
                                                          kVerticalTextOrientation, {0, 0}, &made));
    // Checked by kind here, so a leak is named before the general check in TearDown. The calls
    // refused above must not have left a range behind either.
    for (auto kind : {host::LedgerKind::kTextRange, host::LedgerKind::kCharFeatures})
        EXPECT_EQ(app->ledger().Outstanding(kind), 0) << host::LedgerKindName(kind);
}

}  // namespace
}  // namespace host_suites_test
