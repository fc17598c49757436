// AI Dictionary Suite: typed entries, keys, counted references.
#include "SuiteTestSupport.h"

namespace host_suites_test {
namespace {

// Checks the dictionary calls on the dictionary of one group: typed entries, key rules, the life
// of string pointers and reference counting. The tests write and read through dict, then look
// behind it through app, where the ledger and the string store show what the host still holds.
// GroupDictionary hands out one counted reference, which the test has to give back with Release.
// String entries are read as borrowed pointers, so the tests use them before that last Release.
class DictionarySuites : public SuiteTest {
  protected:
    // Uses EXPECT_EQ because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. After a failure the caller carries on with whatever is in ref.
    AIDictionaryRef GroupDictionary() {
        AIDictionaryRef ref = nullptr;
        EXPECT_EQ(art->GetDictionary(H(group), &ref), kNoErr);
        return ref;
    }
    // Runs while the fixture is being constructed, before SetUp, so the base class must have edit
    // ready in its constructor.
    host::model::ArtId group = edit->AddGroup();
};

TEST_F(DictionarySuites, EntriesOfEveryTypeReadBackAndRefuseOtherTypes) {
    AIDictionaryRef d = GroupDictionary();
    const AIDictKey integer = Key("int"), real = Key("real"), boolean = Key("bool"),
                    text = Key("text");
    ASSERT_OK(dict->SetIntegerEntry(d, integer, -7));
    ASSERT_OK(dict->SetRealEntry(d, real, 2.5));
    // Writes 5 but expects 1 back below: any true value is normalised, not stored as given.
    ASSERT_OK(dict->SetBooleanEntry(d, boolean, 5));
    ASSERT_OK(dict->SetStringEntry(d, text, "\x83\x8c 12"));
    int32_t i = 0;
    AIReal r = 0;
    AIBoolean b = 0;
    const char* s = nullptr;
    ASSERT_OK(dict->GetIntegerEntry(d, integer, &i));
    ASSERT_OK(dict->GetRealEntry(d, real, &r));
    ASSERT_OK(dict->GetBooleanEntry(d, boolean, &b));
    ASSERT_OK(dict->GetStringEntry(d, text, &s));
    EXPECT_EQ(i, -7);
    EXPECT_EQ(r, 2.5);
    EXPECT_EQ(b, 1);
    EXPECT_STREQ(s, "\x83\x8c 12") << "narrow bytes kept as given";

    struct Case {
        const char* what;
        AIErr expected;
        AIErr actual;
    };
    const AIDictKey missing = Key("missing");
    // The calls run here, in list order, while the table is built; the loop below only compares
    // the stored results. Three of the failed gets are handed i, which is what gives the later
    // check for -7 its meaning.
    const Case cases[] = {
        {"integer as real", kWrongEntryTypeErr, dict->GetRealEntry(d, integer, &r)},
        {"real as integer", kWrongEntryTypeErr, dict->GetIntegerEntry(d, real, &i)},
        {"string as boolean", kWrongEntryTypeErr, dict->GetBooleanEntry(d, text, &b)},
        {"boolean as string", kWrongEntryTypeErr, dict->GetStringEntry(d, boolean, &s)},
        {"missing integer", kNoSuchKeyErr, dict->GetIntegerEntry(d, missing, &i)},
        {"missing string", kNoSuchKeyErr, dict->GetStringEntry(d, missing, &s)},
        {"delete missing", kNoSuchKeyErr, dict->DeleteEntry(d, missing)},
        {"made-up key", kBadParameterErr,
         dict->GetIntegerEntry(d, reinterpret_cast<AIDictKey>(uintptr_t{0xFFFFFF}), &i)},
        {"null key", kBadParameterErr, dict->SetIntegerEntry(d, nullptr, 1)},
    };
    for (const Case& c : cases) EXPECT_CODE(c.expected, c.actual) << c.what;
    EXPECT_EQ(i, -7) << "a failed get leaves the value alone";

    AIBoolean known = false;
    ASSERT_OK(dict->DeleteEntry(d, integer));
    ASSERT_OK(dict->IsKnown(d, integer, &known));
    EXPECT_FALSE(known);
    ASSERT_OK(dict->IsKnown(d, text, &known));
    EXPECT_TRUE(known);
    AIDictKey empty = nullptr;
    EXPECT_CODE(kBadParameterErr, dict->Key("", &empty));
    EXPECT_EQ(Key("int"), integer) << "the same text gives the same key";
    ASSERT_OK(dict->Release(d));
}

TEST_F(DictionarySuites, StringEntryStaysValidWhileOtherEntriesAreAdded) {
    AIDictionaryRef d = GroupDictionary();
    ASSERT_OK(dict->SetStringEntry(d, Key("kZORLAT_IDStr"), "12"));
    const char* id = nullptr;
    ASSERT_OK(dict->GetStringEntry(d, Key("kZORLAT_IDStr"), &id));
    // The names filler0 to filler63 are all different, so each pass adds an entry instead of
    // replacing one, giving the storage reason to grow.
    for (int k = 0; k < 64; ++k)
        ASSERT_OK(dict->SetIntegerEntry(d, Key(("filler" + std::to_string(k)).c_str()), k));
    const char* again = nullptr;
    ASSERT_OK(dict->GetStringEntry(d, Key("kZORLAT_IDStr"), &again));
    // Compares addresses, not text. Equal text at a new address would mean that the pointer a
    // caller already holds no longer belongs to the entry.
    EXPECT_EQ(again, id);
    EXPECT_STREQ(id, "12");
    ASSERT_OK(dict->Release(d));
    EXPECT_EQ(app->dictionaryStrings().dictionaryCount(), 0u)
        << "copies go with the last reference";
}

TEST_F(DictionarySuites, ReferencesAreCountedAndOutliveTheirArt) {
    AIDictionaryRef d = GroupDictionary();
    ASSERT_OK(dict->AddRef(d));
    ASSERT_OK(dict->SetIntegerEntry(d, Key("kZORLAT_TypeStr"), 3));
    // One reference comes from GetDictionary and one from AddRef, hence 2; setting an entry adds
    // none.
    EXPECT_EQ(app->ledger().Count(host::LedgerKind::kDictionaryRef, d), 2);
    ASSERT_OK(art->DisposeArt(H(group)));
    int32_t value = 0;
    EXPECT_CODE(kBadHandleErr, dict->GetIntegerEntry(d, Key("kZORLAT_TypeStr"), &value))
        << "the art and its dictionary are gone";
    ASSERT_OK(dict->Release(d)) << "but the references are still the caller's to give back";
    ASSERT_OK(dict->Release(d));
    // Both references have been returned, so a third Release is refused instead of taking the
    // count below zero.
    EXPECT_CODE(kBadHandleErr, dict->Release(d));
    EXPECT_CODE(kBadHandleErr, dict->AddRef(d)) << "no reference left to add to";
    EXPECT_CODE(kBadHandleErr, dict->AddRef(nullptr));
}

}  // namespace
}  // namespace host_suites_test
