// What the suite headers promise about replaced values, optional arguments, the insertion point
// and the orders and refusals of the string and file-path calls, checked through the C tables.
#include <cstring>
#include <string>

#include "AIFilePathSuite.h"
#include "SPBasicSuite.h"
#include "SPBlocksSuite.h"
#include "SuiteTestSupport.h"

namespace host_suites_test {
namespace {

using host::model::ArtId;
using host::model::LayerId;

// Drives the host's suites through their function tables and checks their edge cases: type
// replacement, null arguments, refusals and who releases what. The fixture adds the block and
// file-path suites to those its base holds. Tests make their objects through the tables or the
// document editor and read the results back through the tables. What a test receives from a suite
// it must also release, dispose, free or delete, since the base checks the ledger at the end.
class SuiteContracts : public SuiteTest {
  protected:
    // These initializers run after the base constructor, which must have created app by then,
    // because Acquire calls through it. Acquire also notes the name and version for the later
    // release.
    const SPBlocksSuite* blocks = Acquire<SPBlocksSuite>(kSPBlocksSuite, kSPBlocksSuiteVersion);
    const AIFilePathSuite* paths =
        Acquire<AIFilePathSuite>(kAIFilePathSuite, kAIFilePathSuiteVersion);
};

// A setter or put of one type over a value of another replaces it: the value then reads back
// as the new type only.
TEST_F(SuiteContracts, SettersAndPutsReplaceAValueOfAnotherType) {
    AIDictionaryRef d = nullptr;
    ASSERT_OK(art->GetDictionary(H(edit->AddGroup()), &d));
    const AIDictKey key = Key("kZORLAT_IDStr");
    // The text reads as the same number that replaces it, so a get that converted between types
    // would still succeed; the refusal below rules that out.
    ASSERT_OK(dict->SetStringEntry(d, key, "12"));
    ASSERT_OK(dict->SetIntegerEntry(d, key, 12));
    int32_t integer = 0;
    ASSERT_OK(dict->GetIntegerEntry(d, key, &integer));
    EXPECT_EQ(integer, 12);
    const char* text = nullptr;
    EXPECT_CODE(kWrongEntryTypeErr, dict->GetStringEntry(d, key, &text)) << "the string is gone";
    ASSERT_OK(dict->SetRealEntry(d, key, 0.5));
    ASSERT_OK(dict->SetBooleanEntry(d, key, 1));
    AIBoolean boolean = 0;
    ASSERT_OK(dict->GetBooleanEntry(d, key, &boolean));
    EXPECT_TRUE(boolean);
    // -1 is neither the stored 0.5 nor a converted boolean, so a write by the refused get would
    // show.
    AIReal real = -1;
    EXPECT_CODE(kWrongEntryTypeErr, dict->GetRealEntry(d, key, &real));
    EXPECT_EQ(real, -1) << "a refused get leaves the value alone";
    ASSERT_OK(dict->Release(d));

    ASSERT_OK(prefs->PutStringPreference("ZORLAT", "precision", "2"));
    ASSERT_OK(prefs->PutIntegerPreference("ZORLAT", "precision", 3));
    // integer still holds 12 from the dictionary half, so reading 3 proves that this get wrote it.
    ASSERT_OK(prefs->GetIntegerPreference("ZORLAT", "precision", &integer));
    EXPECT_EQ(integer, 3);
    char buffer[8] = "kept";
    EXPECT_CODE(kWrongPreferenceTypeErr,
                prefs->GetStringPreference("ZORLAT", "precision", buffer, sizeof buffer));
    ASSERT_OK(prefs->PutRealPreference("ZORLAT", "precision", 1.5));
    ASSERT_OK(prefs->PutBooleanPreference("ZORLAT", "precision", 0));
    ASSERT_OK(prefs->GetBooleanPreference("ZORLAT", "precision", &boolean));
    EXPECT_FALSE(boolean);
    EXPECT_CODE(kWrongPreferenceTypeErr, prefs->GetRealPreference("ZORLAT", "precision", &real));
}

// Choosing a layer drops an insertion point set before; setting one makes its layer current.
TEST_F(SuiteContracts, TheCurrentLayerAndTheInsertionPointMoveTogether) {
    const LayerId first = edit->FirstLayer();
    const LayerId front = edit->AddLayer(u"Front");
    // The group lies in the first layer while the front layer is made current, so setting the
    // insertion point has to change the current layer.
    const ArtId group = edit->AddGroup(edit->LayerGroup(first));
    edit->SetCurrentLayer(front);

    ASSERT_OK(art->SetInsertionPoint(H(group)));
    AILayerHandle current = nullptr;
    ASSERT_OK(layers->GetCurrentLayer(&current));
    EXPECT_EQ(current, H(first)) << "the insertion point's layer";

    ASSERT_OK(layers->SetCurrentLayer(H(front)));
    AIArtHandle at = nullptr;
    int16_t placement = 0;
    ASSERT_OK(art->GetInsertionPoint(&at, &placement, nullptr)) << "editable may be null";
    EXPECT_EQ(at, H(edit->LayerGroup(front))) << "the group's insertion point is dropped";
    EXPECT_EQ(placement, kPlaceInsideOnTop);

    // Going back to the first layer gives its layer group as the insertion point. If the host
    // remembered a point per layer, this would return the inner group instead.
    ASSERT_OK(layers->SetCurrentLayer(H(first)));
    ASSERT_OK(art->GetInsertionPoint(&at, &placement, nullptr));
    EXPECT_EQ(at, H(edit->LayerGroup(first))) << "and does not come back with its layer";
}

// Empty input may be given as null with a count of 0; a byte count out-argument may be null.
TEST_F(SuiteContracts, EmptyInputsAndByteCountsMayBeNull) {
    // Captureless lambdas convert to this one function-pointer type, which lets three different
    // calls share a table. Each passes null, so only the count varies.
    struct Case {
        const char* what;
        AIErr (*make)(const AIUnicodeStringSuite*, size_t, AIUnicodeStringRef*);
    };
    const Case cases[] = {
        {"UTF-8", [](const AIUnicodeStringSuite* s, size_t n,
                     AIUnicodeStringRef* t) { return s->NewFromUTF8(nullptr, n, t); }},
        {"platform", [](const AIUnicodeStringSuite* s, size_t n,
                        AIUnicodeStringRef* t) { return s->NewFromPlatform(nullptr, n, t); }},
        {"UTF-16", [](const AIUnicodeStringSuite* s, size_t n,
                      AIUnicodeStringRef* t) { return s->NewFromUTF16(nullptr, n, t); }},
    };
    for (const Case& c : cases) {
        AIUnicodeStringRef text = nullptr;
        // A count of 1 promises a unit that null cannot supply. The refusal leaves text null, so
        // there is nothing to dispose before the next call reuses it.
        EXPECT_CODE(kBadParameterErr, c.make(strings, 1, &text)) << c.what << ": null with a count";
        EXPECT_EQ(text, nullptr) << c.what;
        ASSERT_OK(c.make(strings, 0, &text)) << c.what;
        EXPECT_EQ(Take(text), u"") << c.what;
    }

    AIUnicodeStringRef text = NewString(u"枠 7");
    for (auto as : {strings->AsUTF8, strings->AsPlatform}) {
        char* block = nullptr;
        ASSERT_OK(as(text, &block, nullptr));
        ASSERT_NE(block, nullptr);
        EXPECT_GT(std::strlen(block), 0u);
        // The block came from the host and belongs to the caller, who gives it back through the
        // blocks suite, not with free or delete.
        ASSERT_OK(blocks->FreeBlock(block));
    }
    ASSERT_OK(strings->Dispose(text));
}

// Compare must give exactly -1, 0 or 1, not merely the right sign. A prefix sorts before the
// longer text, as "1" before "12", and Z (0x5A) comes before a (0x61). IsEqual is case-sensitive
// and treats null as equal only to null, not to an empty string.
TEST_F(SuiteContracts, CompareOrdersByCodeUnitAndIsEqualTakesNull) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int32_t order;
    };
    const Case cases[] = {
        {u"12", u"12", 0}, {u"12", u"13", -1}, {u"13", u"12", 1},
        {u"1", u"12", -1}, {u"", u"", 0},      {u"Z", u"a", -1} /* by unit, not by letter */,
        {u"枠", u"A", 1},  {u"", u"abc", -1},  {u"12345", u"12", 1},
    };
    for (const Case& c : cases) {
        AIUnicodeStringRef a = NewString(c.a);
        AIUnicodeStringRef b = NewString(c.b);
        // 99 is not a possible answer here, so a call that succeeds without writing order fails
        // the check.
        int32_t order = 99;
        ASSERT_OK(strings->Compare(a, b, &order));
        EXPECT_EQ(order, c.order) << host::Utf16ToUtf8(c.a) << " vs " << host::Utf16ToUtf8(c.b);
        ASSERT_OK(strings->Dispose(a));
        ASSERT_OK(strings->Dispose(b));
    }

    const SPBasicSuite* basic = app->basicSuite();
    EXPECT_TRUE(basic->IsEqual("AI Go", "AI Go"));
    EXPECT_FALSE(basic->IsEqual("AI Go", "AI go"));
    EXPECT_TRUE(basic->IsEqual(nullptr, nullptr));
    EXPECT_FALSE(basic->IsEqual(nullptr, ""));
    EXPECT_FALSE(basic->IsEqual("", nullptr));
}

// A null block reallocates into a new one, which the caller frees like any other.
TEST_F(SuiteContracts, ReallocatingNullAllocates) {
    const SPBasicSuite* basic = app->basicSuite();
    struct Case {
        const char* suite;
        AIErr(AIAPI* reallocate)(void*, size_t, void**);
        AIErr(AIAPI* free)(void*);
    };
    for (const Case& c : {Case{kSPBlocksSuite, blocks->ReallocateBlock, blocks->FreeBlock},
                          Case{kSPBasicSuite, basic->ReallocateBlock, basic->FreeBlock}}) {
        void* block = nullptr;
        ASSERT_OK(c.reallocate(nullptr, 4, &block)) << c.suite;
        ASSERT_NE(block, nullptr) << c.suite;
        std::memcpy(block, "abc", 4);
        void* grown = nullptr;
        // Growing must carry the old 4 bytes over, terminator included, or the string comparison
        // fails. After success only grown is owned; block must not be used or freed again.
        ASSERT_OK(c.reallocate(block, 64, &grown)) << c.suite;
        EXPECT_STREQ(static_cast<const char*>(grown), "abc") << c.suite;
        ASSERT_OK(c.free(grown)) << c.suite;
    }
}

// One component only: anything that would lead the path elsewhere is refused and leaves it as
// it was.
TEST_F(SuiteContracts, AddComponentTakesOneNameOnly) {
    AIUnicodeStringRef base = NewString(u"/tmp/zorlat-folder");
    AIFilePathRef folder = nullptr;
    ASSERT_OK(paths->NewFromText(base, &folder));
    // The text can go as soon as the path exists; the copies and full paths below still come out
    // right.
    ASSERT_OK(strings->Dispose(base));
    struct Case {
        const char16_t* name;
        AIErr expected;
    };
    // Refusal of the dots concerns the whole name: "." and ".." fail, yet the dot inside
    // PlugPlugOwl.dll is accepted. A separator is refused at the start and in the middle alike.
    const Case cases[] = {
        {u"", kBadParameterErr},      {u".", kBadParameterErr},
        {u"..", kBadParameterErr},    {u"a/b", kBadParameterErr},
        {u"/etc", kBadParameterErr},  {u"../PlugPlugOwl.dll", kBadParameterErr},
        {u"PlugPlugOwl.dll", kNoErr},
    };
    for (const Case& c : cases) {
        AIFilePathRef joined = nullptr;
        // Each case joins onto its own copy, so the accepted name does not stay on folder for
        // another case.
        ASSERT_OK(paths->Copy(folder, &joined));
        AIUnicodeStringRef name = NewString(c.name);
        EXPECT_CODE(c.expected, paths->AddComponent(joined, name)) << host::Utf16ToUtf8(c.name);
        ASSERT_OK(strings->Dispose(name));
        AIUnicodeStringRef full = nullptr;
        ASSERT_OK(paths->GetFullPath(joined, &full));
        // The component is joined with the platform's own separator.
#ifdef _WIN32
        const char16_t* joinedPath = u"/tmp/zorlat-folder\\PlugPlugOwl.dll";
#else
        const char16_t* joinedPath = u"/tmp/zorlat-folder/PlugPlugOwl.dll";
#endif
        EXPECT_EQ(Take(full), c.expected == kNoErr ? joinedPath : u"/tmp/zorlat-folder")
            << host::Utf16ToUtf8(c.name);
        ASSERT_OK(paths->Delete(joined));
    }
    ASSERT_OK(paths->Delete(folder));
}

// Unset features give no font reference at all; uniform features are the caller's to release.
TEST_F(SuiteContracts, FeaturesHandOutOnlyWhatTheCallerReleases) {
    ATECharFeaturesRef unset = nullptr;
    ASSERT_OK(features->Initialize(&unset));
    // Both out-arguments start with values the call must overwrite: assigned is true, and font is
    // a made-up non-null pointer that is only compared, never followed.
    AIBoolean assigned = 1;
    ATEFontRef font = reinterpret_cast<ATEFontRef>(uintptr_t{1});
    ASSERT_OK(features->GetFont(unset, &assigned, &font));
    EXPECT_FALSE(assigned);
    EXPECT_EQ(font, nullptr);
    ASSERT_OK(features->Release(unset));

    const ArtId text = edit->AddText({0, 0}, u"12", "ArialMT", 10);
    ATETextRangeRef whole = nullptr;
    ASSERT_OK(textFrame->GetATETextRange(H(text), &whole));
    ATECharFeaturesRef uniform = nullptr;
    ASSERT_OK(range->GetUniformCharFeatures(whole, &uniform));
    EXPECT_EQ(app->ledger().Count(host::LedgerKind::kCharFeatures, uniform), 1);
    ASSERT_OK(features->Release(uniform));

    // Deleting the text does not release the range; without the Release below, the ledger would
    // not be empty at the end.
    edit->Delete(text);
    int32_t size = 0;
    EXPECT_CODE(kBadHandleErr, range->GetSize(whole, &size)) << "its text is gone";
    ASSERT_OK(range->Release(whole)) << "a range whose text is gone is still released";
}

}  // namespace
}  // namespace host_suites_test
