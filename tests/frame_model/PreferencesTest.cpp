// The eleven preferences: defaults, what is taken from the host's store, and what is written
// back at shut-down.
#include <limits>

#include "FrameModelFixture.h"
#include "hostcall/SuitePointers.h"
#include "model/Fonts.h"
#include "model/LayoutFrame.h"

namespace frame_model_test {
namespace {

using host::model::PreferenceValue;

// Follows preferences through one run of the plug-in: values are put into the host's store, Start
// loads them into the record behind gCurrentPreferences, and Finish writes that record back.
// Values therefore have to be stored before Start, and the store is compared again only after
// Finish. Expected values are lists of Stored in the order FieldsOf uses, because the record is
// compared by index. The later fixtures repeat the round trip for numbers out of range, fonts the
// host lacks, and strings cut inside a character.
constexpr char kPrefix[] = "ZORLAT";

// Serves both as a value to put into the store and as the value expected from it. The type inside
// the PreferenceValue is part of the comparison.
struct Stored {
    const char* key;
    PreferenceValue value;
};

// What a record holds, field by field in the record's order, as preference values.
std::vector<Stored> FieldsOf(const LayoutPreferences& p) {
    // The order has to match kDefaults and the other expected lists, since ExpectFields pairs them
    // by index. The comparison with 0 turns autoSort into a bool, the type its key is stored with.
    return {
        {"kZORLAT_SubLocationXStr", p.subLocationX}, {"kZORLAT_SubLocationYStr", p.subLocationY},
        {"kZORLAT_SubFontNameStr", p.subFontName},   {"kZORLAT_SubFontSizeStr", p.subFontSize},
        {"kZORLAT_DefLocationXStr", p.defLocationX}, {"kZORLAT_DefLocationYStr", p.defLocationY},
        {"kZORLAT_DefFontNameStr", p.defFontName},   {"kZORLAT_DefFontSizeStr", p.defFontSize},
        {"kZORLAT_DefTextStr", p.defText},           {"kZORLAT_PrecisionStr", p.precision},
        {"kZORLAT_AutoSortStr", p.autoSort != 0}};
}

// The types matter as much as the numbers: precision is an int32_t and auto-sort a bool, and a
// stored value of another type is not taken.
const std::vector<Stored> kDefaults = {{"kZORLAT_SubLocationXStr", 6.0},
                                       {"kZORLAT_SubLocationYStr", -6.0},
                                       {"kZORLAT_SubFontNameStr", std::string("ArialMT")},
                                       {"kZORLAT_SubFontSizeStr", 7.0},
                                       {"kZORLAT_DefLocationXStr", 20.0},
                                       {"kZORLAT_DefLocationYStr", -4.0},
                                       {"kZORLAT_DefFontNameStr", std::string("ArialMT")},
                                       {"kZORLAT_DefFontSizeStr", 10.0},
                                       {"kZORLAT_DefTextStr", std::string("Default Text")},
                                       {"kZORLAT_PrecisionStr", int32_t{0}},
                                       {"kZORLAT_AutoSortStr", true}};

// Constructing the fixture does not start the plug-in, so a test can fill the store first and then
// call Start itself.
class PreferencesTest : public ::testing::TestWithParam<host::os::CodePage>,
                        public FrameModelSession {
  protected:
    PreferencesTest() : FrameModelSession(GetParam()) {}
    void TearDown() override {
        // A test that stopped at a failed assertion may not have reached Finish. Shutting down
        // here lets the ledger check below report real leaks rather than a plug-in that is still
        // running.
        if (gCurrentPlugin) Finish();
        EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
    }
    host::model::PreferenceStore& store() { return session.app().preferences(); }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Put(const char* key, PreferenceValue value) {
        ASSERT_EQ(store().Put(kPrefix, key, std::move(value)), host::model::Status::kOk) << key;
    }
    // Looks up each key, then compares the sizes, so a surplus key in the store fails as well as a
    // missing one. The null check has to stop the helper before the pointer is read.
    void ExpectStored(const std::vector<Stored>& expected) {
        for (const Stored& s : expected) {
            const PreferenceValue* found = store().Find(kPrefix, s.key);
            ASSERT_NE(found, nullptr) << s.key;
            EXPECT_EQ(*found, s.value) << s.key;
        }
        EXPECT_EQ(store().size(), expected.size());
    }
    void ExpectFields(const std::vector<Stored>& expected) {
        const std::vector<Stored> fields = FieldsOf(*gCurrentPreferences);
        // The loop indexes both lists, so unequal lengths must end the helper here.
        ASSERT_EQ(fields.size(), expected.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_STREQ(fields[i].key, expected[i].key);
            EXPECT_EQ(fields[i].value, expected[i].value) << expected[i].key;
        }
    }
};

TEST_P(PreferencesTest, FirstStartHasTheDefaultsAndShutDownStoresAllElevenKeys) {
    Start();
    ASSERT_NE(gCurrentPreferences, nullptr);
    // The global and the plug-in's accessor must name the same record, since other tests change or
    // release it through either one.
    EXPECT_EQ(gCurrentPreferences, plugin().Preferences());
    ExpectFields(kDefaults);
    EXPECT_EQ(store().size(), 0u) << "nothing is written before shut-down";
    Finish();
    ExpectStored(kDefaults);
}

// Odd but usable values pass unchanged: negative offsets, empty font names, a size of 0.5 and a
// precision of -2. None of them may be swapped for a default on the way in or out.
TEST_P(PreferencesTest, StoredValuesAreTakenAsTheyAreAndWrittenBack) {
    // Strings are held in the platform code page, so the same kanji is two bytes in Shift-JIS and
    // three in UTF-8.
    const std::string japanese = shiftJis() ? "\x98\x67 Text" : "枠 Text";
    const std::vector<Stored> stored = {{"kZORLAT_SubLocationXStr", -3.5},
                                        {"kZORLAT_SubLocationYStr", -100.0},
                                        {"kZORLAT_SubFontNameStr", std::string()},
                                        {"kZORLAT_SubFontSizeStr", 9.25},
                                        {"kZORLAT_DefLocationXStr", -0.5},
                                        {"kZORLAT_DefLocationYStr", 4.0},
                                        {"kZORLAT_DefFontNameStr", std::string()},
                                        {"kZORLAT_DefFontSizeStr", 0.5},
                                        {"kZORLAT_DefTextStr", japanese},
                                        {"kZORLAT_PrecisionStr", int32_t{-2}},
                                        {"kZORLAT_AutoSortStr", false}};
    for (const Stored& s : stored) Put(s.key, s.value);
    Start();
    ExpectFields(stored);
    Finish();
    ExpectStored(stored);
}

TEST_P(PreferencesTest, LongStringIsCutTo1023Bytes) {
    std::string text(2000, 'x');
    // Running through the alphabet makes each position tell: the last byte kept is index 1022, and
    // 1022 % 26 = 8 gives 'i'. A string of equal letters would hide a copy that started in the
    // wrong place.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    Put("kZORLAT_DefTextStr", text);
    // Exactly at the limit, so nothing may be lost, not even to a terminator.
    Put("kZORLAT_SubFontNameStr", text.substr(0, 1023));
    Start();
    EXPECT_EQ(gCurrentPreferences->defText, text.substr(0, 1023));
    EXPECT_EQ(gCurrentPreferences->subFontName, text.substr(0, 1023)) << "1023 bytes fit whole";
    Finish();
    // Shut-down writes the shortened text over the 2000 bytes that were stored.
    EXPECT_EQ(*store().Find(kPrefix, "kZORLAT_DefTextStr"), PreferenceValue(text.substr(0, 1023)));
}

// No conversion is tried: the string "12" is not parsed, 2.0 is not turned into an integer, and
// the integer 0 does not count as false. After shut-down the store holds the defaults in their
// proper types.
TEST_P(PreferencesTest, ValueOfAnotherTypeKeepsTheDefault) {
    Put("kZORLAT_SubLocationXStr", std::string("12"));
    Put("kZORLAT_SubFontNameStr", 3.0);
    Put("kZORLAT_PrecisionStr", 2.0);
    Put("kZORLAT_AutoSortStr", int32_t{0});
    Start();
    ExpectFields(kDefaults);
    Finish();
    ExpectStored(kDefaults);
}

TEST_P(PreferencesTest, StoredSubLabelShapesEveryNewLabel) {
    // Differs from the default of 6, so the label's position shows which value was used: left edge
    // 10 plus -3 gives the 7.0 expected below.
    Put("kZORLAT_SubLocationXStr", -3.0);
    Put("kZORLAT_SubFontNameStr", std::string("MyriadPro-Bold"));
    Put("kZORLAT_SubFontSizeStr", 12.5);
    Put("kZORLAT_SubLocationYStr", 40.0);
    Start();
    LayoutFrame frame;
    frame.Build({10, 100, 60, 40}, "1");
    // The label is read through this handle next, so a missing one must end the test.
    ASSERT_NE(frame.labelArt, nullptr);
    const host::model::TextData* label = art(frame.labelArt).text();
    EXPECT_EQ(label->anchor, (Point{7.0, 90.0})) << "the Y offset is not used for drawing";
    EXPECT_EQ(label->runs()[0].features.fontName, "MyriadPro-Bold");
    EXPECT_EQ(label->runs()[0].features.size, 12.5);
    Finish();
}

TEST_P(PreferencesTest, WithoutThePreferenceSuiteAtShutDownNothingIsWritten) {
    Start();
    // Kept because the release sets gCurrentPreferences to null, and the record is looked at again
    // afterwards.
    LayoutPreferences* record = plugin().Preferences();
    const void* suite = zorlat::gSuitePointers[zorlat::kAIPreferenceSlot];
    // An empty slot stands for a suite that the host no longer offers.
    zorlat::gSuitePointers[zorlat::kAIPreferenceSlot] = nullptr;
    record->WriteBackAndRelease();
    // Put back before Finish, so shut-down has a working suite. Only then does an empty store show
    // that the released record was skipped, not that writing was impossible.
    zorlat::gSuitePointers[zorlat::kAIPreferenceSlot] = suite;
    EXPECT_EQ(gCurrentPreferences, nullptr) << "released all the same";
    EXPECT_TRUE(record->defText.empty());
    Finish();
    EXPECT_EQ(store().size(), 0u) << "and shut-down does not write the released record";
}

FRAME_MODEL_CODE_PAGES(PreferencesTest);

// One stored value the host cannot draw with (or, at the ends of the range, one it can).
struct StoredReal {
    const char* key;
    double stored;
    double loaded;  // what the record holds, and so what shut-down writes back
};

// GoogleTest prints the parameter of a failed case with this operator, so the report names the key
// and the value.
std::ostream& operator<<(std::ostream& out, const StoredReal& c) {
    return out << c.key << " stored as " << c.stored;
}

// The parameters are numbers, so one code page is enough. The test calls Finish itself, because
// there is no TearDown here to do it.
class UnusableStoredValue : public ::testing::TestWithParam<StoredReal>, public FrameModelSession {
  protected:
    UnusableStoredValue() : FrameModelSession(host::os::CodePage::kUtf8) {}
};

TEST_P(UnusableStoredValue, FallsBackToItsDefaultWhichIsWrittenBack) {
    const StoredReal& c = GetParam();
    host::model::PreferenceStore& store = session.app().preferences();
    ASSERT_EQ(store.Put(kPrefix, c.key, c.stored), host::model::Status::kOk);
    Start();
    // Starts from all the defaults and changes only the row under test, so the other ten keys are
    // checked to be unaffected. Keys are compared as text through string_view, not as pointers.
    std::vector<Stored> expected = kDefaults;
    for (Stored& s : expected)
        if (std::string_view(s.key) == c.key) s.value = c.loaded;
    const std::vector<Stored> fields = FieldsOf(*gCurrentPreferences);
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].value, expected[i].value) << fields[i].key;
    Finish();
    for (const Stored& s : expected) EXPECT_EQ(*store.Find(kPrefix, s.key), s.value) << s.key;
}

// NaN compares false with every limit, so a check that only rejects values below the minimum or
// above the maximum would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The rows mark out the sub-label size range: 0.1 and 1296 are kept, while 0.05 and 1296.5 fall
// back to 7. For offsets only NaN and the infinities are refused here, as negative offsets are
// ordinary values.
INSTANTIATE_TEST_SUITE_P(Values, UnusableStoredValue,
                         ::testing::Values(StoredReal{"kZORLAT_SubFontSizeStr", 0.0, 7.0},
                                           StoredReal{"kZORLAT_SubFontSizeStr", -7.0, 7.0},
                                           StoredReal{"kZORLAT_SubFontSizeStr", kNaN, 7.0},
                                           StoredReal{"kZORLAT_SubFontSizeStr", 1296.5, 7.0},
                                           StoredReal{"kZORLAT_SubFontSizeStr", 0.05, 7.0},
                                           StoredReal{"kZORLAT_SubFontSizeStr", 0.1, 0.1},
                                           StoredReal{"kZORLAT_SubFontSizeStr", 1296.0, 1296.0},
                                           StoredReal{"kZORLAT_DefFontSizeStr", 0.0, 10.0},
                                           StoredReal{"kZORLAT_DefFontSizeStr", kInfinity, 10.0},
                                           StoredReal{"kZORLAT_SubLocationXStr", kNaN, 6.0},
                                           StoredReal{"kZORLAT_SubLocationXStr", -kInfinity, 6.0},
                                           StoredReal{"kZORLAT_SubLocationYStr", kInfinity, -6.0},
                                           StoredReal{"kZORLAT_DefLocationXStr", kNaN, 20.0},
                                           StoredReal{"kZORLAT_DefLocationYStr", kNaN, -4.0}));

// The parameter is the font name as stored, including the empty one.
class StoredSubLabelFont : public ::testing::TestWithParam<const char*>, public FrameModelSession {
  protected:
    StoredSubLabelFont() : FrameModelSession(host::os::CodePage::kUtf8) {}
};

TEST_P(StoredSubLabelFont, MissingFromTheHostIsDrawnInItsSubstituteAndKeptAsStored) {
    const std::string name = GetParam();
    host::model::PreferenceStore& store = session.app().preferences();
    ASSERT_EQ(store.Put(kPrefix, "kZORLAT_SubFontNameStr", name), host::model::Status::kOk);
    Start();
    // The record keeps the stored name although the host cannot draw with it. Putting the
    // substitute's name here would make shut-down overwrite the user's choice.
    EXPECT_EQ(gCurrentPreferences->subFontName, name);
    LayoutFrame frame;
    frame.Build({10, 100, 60, 40}, "1");
    ASSERT_NE(frame.labelArt, nullptr);
    const std::string drawn = art(frame.labelArt).text()->runs()[0].features.fontName;
    // The run's font name alone does not settle what is drawn, so it is looked up again and its
    // table entry must name the substitute.
    host::model::FontTable& fonts = host::model::InstalledFonts();
    EXPECT_EQ(fonts.Info(fonts.Find(drawn, true).value())->drawnWith,
              host::model::FontTable::kSubstituteFont)
        << drawn;
    // A font problem must not stop Build part way, so the frame's ID entry has to be there as
    // well.
    const host::model::DictionaryEntry* id = entry(frame.groupArt, "kZORLAT_IDStr");
    ASSERT_NE(id, nullptr) << "the frame is whole";
    EXPECT_EQ(*id, host::model::DictionaryEntry(std::string("1")));
    Finish();
    EXPECT_EQ(*store.Find(kPrefix, "kZORLAT_SubFontNameStr"), PreferenceValue(name));
}

INSTANTIATE_TEST_SUITE_P(Names, StoredSubLabelFont, ::testing::Values("", "NoSuchFont-Regular"));

// A character that the 1023-byte limit cuts in two is left out whole, so the text taken and the
// text written back are valid in the platform code page.
struct CutText {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    host::os::CodePage page;
    std::string head;       // once at the start
    std::string character;  // then repeated past the limit
    // The largest head plus whole characters within 1023 bytes. One byte and then three-byte kanji
    // give 1 + 340 * 3 = 1021, because one more kanji would reach 1024.
    size_t expectedBytes;
};

// The code page is handed to the session at construction, before Start reads the text, since it
// decides where one character ends and the next begins.
class CutTextTest : public ::testing::TestWithParam<CutText>, public FrameModelSession {
  protected:
    CutTextTest() : FrameModelSession(GetParam().page) {}
};

TEST_P(CutTextTest, ALongStringIsCutAtACharacterBoundary) {
    const CutText& c = GetParam();
    std::string text = c.head;
    while (text.size() < 1100) text += c.character;
    host::model::PreferenceStore& store = session.app().preferences();
    ASSERT_EQ(store.Put(kPrefix, "kZORLAT_DefTextStr", text), host::model::Status::kOk);
    Start();
    // Copied before Finish, because shut-down releases the record and empties its strings.
    const std::string taken = gCurrentPreferences->defText;
    Finish();
    // The lengths first: a failure then names the cut instead of a thousand bytes.
    ASSERT_EQ(taken.size(), c.expectedBytes);
    EXPECT_TRUE(taken == text.substr(0, c.expectedBytes));
    EXPECT_TRUE(*store.Find(kPrefix, "kZORLAT_DefTextStr") == PreferenceValue(taken))
        << "the text written back";
}

using host::os::CodePage;
// In the trail-byte row the second byte, 0x41, is also ASCII 'A', so a boundary cannot be judged
// from one byte alone: the lead byte at index 1022 has to go with its trail, which leaves 1022.
// Half-width kana are single bytes above 0x7F, so all 1023 fit.
INSTANTIATE_TEST_SUITE_P(
    Texts, CutTextTest,
    ::testing::Values(CutText{"Utf8EAcute", CodePage::kUtf8, "", "é", 1022},
                      CutText{"Utf8Kanji", CodePage::kUtf8, "", "枠", 1023},
                      CutText{"Utf8OneByteThenKanji", CodePage::kUtf8, "a", "枠", 1021},
                      CutText{"Utf8Emoji", CodePage::kUtf8, "", "😀", 1020},
                      CutText{"ShiftJisKanji", CodePage::kShiftJis, "", "\x98\x67", 1022},
                      CutText{"ShiftJisOneByteThenKanji", CodePage::kShiftJis, "a", "\x98\x67",
                              1023},
                      CutText{"ShiftJisAsciiTrailByte", CodePage::kShiftJis, "", "\x83\x41", 1022},
                      CutText{"ShiftJisHalfWidthKana", CodePage::kShiftJis, "", "\xB1", 1023}),
    [](const ::testing::TestParamInfo<CutText>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace frame_model_test
