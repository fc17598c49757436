// AI Preference Suite over the store that lives in the preferences folder between runs.
#include <cstring>

#include "StandInSuites.h"
#include "SuiteTestSupport.h"

namespace host_suites_test {
namespace {

constexpr const char* kPrefix = "ZORLAT";

class PreferenceSuites : public SuiteTest {};

// The values are put through one host and read through the next, so a match proves they went by
// way of the preferences folder and not memory. No explicit save is made between the two, so
// keeping them is left to the host.
TEST_F(PreferenceSuites, ValuesOfEveryTypeSurviveARestart) {
    ASSERT_OK(prefs->PutRealPreference(kPrefix, "kZORLAT_SubLocationYStr", -6.25));
    ASSERT_OK(prefs->PutIntegerPreference(kPrefix, "kZORLAT_PrecisionStr", -3));
    // Any nonzero boolean counts as true: 7 goes in here and 1 comes back after the restart.
    ASSERT_OK(prefs->PutBooleanPreference(kPrefix, "kZORLAT_AutoSortStr", 7));
    ASSERT_OK(prefs->PutStringPreference(kPrefix, "kZORLAT_SubFontNameStr", "KozGoPr6N-Regular"));
    ASSERT_OK(prefs->PutStringPreference(kPrefix, "kZORLAT_DefTextStr", ""));
    // Same key, other prefix. If the prefix were not part of the lookup, this later 9 would
    // replace the -3 read back below.
    ASSERT_OK(prefs->PutIntegerPreference("OTHER", "kZORLAT_PrecisionStr", 9));
    // This also renews prefs, so the gets below go through the new host's table.
    RestartHost();

    AIReal real = 0;
    int32_t integer = 0;
    AIBoolean boolean = 0;
    char text[64];
    ASSERT_OK(prefs->GetRealPreference(kPrefix, "kZORLAT_SubLocationYStr", &real));
    EXPECT_EQ(real, -6.25);
    ASSERT_OK(prefs->GetIntegerPreference(kPrefix, "kZORLAT_PrecisionStr", &integer));
    EXPECT_EQ(integer, -3) << "prefixes keep keys apart";
    ASSERT_OK(prefs->GetBooleanPreference(kPrefix, "kZORLAT_AutoSortStr", &boolean));
    EXPECT_EQ(boolean, 1);
    ASSERT_OK(prefs->GetStringPreference(kPrefix, "kZORLAT_SubFontNameStr", text, sizeof(text)));
    EXPECT_STREQ(text, "KozGoPr6N-Regular");
    // Filled with x so that the empty result has to come from a terminator written by the get.
    std::memset(text, 'x', sizeof(text));
    ASSERT_OK(prefs->GetStringPreference(kPrefix, "kZORLAT_DefTextStr", text, sizeof(text)));
    EXPECT_STREQ(text, "") << "an empty string is a value";
}

TEST_F(PreferenceSuites, MissingWrongTypeAndCutStrings) {
    ASSERT_OK(prefs->PutRealPreference(kPrefix, "real", 1.5));
    ASSERT_OK(prefs->PutStringPreference(kPrefix, "long", std::string(2000, 'a').c_str()));
    // The value 42 marks each output as untouched; the checks after the table rely on it.
    AIReal real = 42;
    int32_t integer = 42;
    AIBoolean boolean = 42;
    char text[1024];
    std::strcpy(text, "default");
    struct Case {
        const char* what;
        AIErr expected;
        AIErr actual;
    };
    // The calls run while the array is being built, in the order listed, so every get has finished
    // before the first code is compared.
    const Case cases[] = {
        {"missing real", kNotFoundErr, prefs->GetRealPreference(kPrefix, "absent", &real)},
        {"missing string", kNotFoundErr,
         prefs->GetStringPreference(kPrefix, "absent", text, sizeof(text))},
        {"other prefix", kNotFoundErr, prefs->GetRealPreference("OTHER", "real", &real)},
        {"real as integer", kWrongPreferenceTypeErr,
         prefs->GetIntegerPreference(kPrefix, "real", &integer)},
        {"real as boolean", kWrongPreferenceTypeErr,
         prefs->GetBooleanPreference(kPrefix, "real", &boolean)},
        {"real as string", kWrongPreferenceTypeErr,
         prefs->GetStringPreference(kPrefix, "real", text, sizeof(text))},
        {"string as real", kWrongPreferenceTypeErr,
         prefs->GetRealPreference(kPrefix, "long", &real)},
        {"no capacity", kBadParameterErr, prefs->GetStringPreference(kPrefix, "long", text, 0)},
        {"empty key", kBadParameterErr, prefs->PutIntegerPreference(kPrefix, "", 1)},
        {"null prefix", kBadParameterErr, prefs->PutIntegerPreference(nullptr, "k", 1)},
    };
    for (const Case& c : cases) EXPECT_CODE(c.expected, c.actual) << c.what;
    EXPECT_EQ(real, 42) << "a failed get leaves the default in place";
    EXPECT_EQ(integer, 42);
    EXPECT_EQ(boolean, 42);
    EXPECT_STREQ(text, "default");

    // A string too long for the buffer is cut and still reported as success: 2000 characters into
    // 1024 bytes leaves 1023 and the terminator.
    ASSERT_OK(prefs->GetStringPreference(kPrefix, "long", text, sizeof(text)));
    EXPECT_EQ(std::strlen(text), 1023u) << "cut to the capacity less one and terminated";
    ASSERT_OK(prefs->PutIntegerPreference(kPrefix, "real", 5)) << "a put replaces any type";
    ASSERT_OK(prefs->GetIntegerPreference(kPrefix, "real", &integer));
    EXPECT_EQ(integer, 5);
    ASSERT_TRUE(app->SavePreferences().ok());
    EXPECT_TRUE(std::filesystem::exists(app->preferencesFile()));
}

TEST_F(PreferenceSuites, MalformedFileStartsAnEmptyStoreAndSaysWhy) {
    const std::filesystem::path file = app->preferencesFile();
    // This must come while app is alive, since releasing the suites goes through it. It also
    // empties the list of acquired suites, which makes TearDown skip its own check; that check
    // would otherwise use the app reset below.
    ExpectLedgerEmpty();
    edit.reset();
    app.reset();
    // The first host is gone by now, so it cannot write over the malformed text. Opening with "wb"
    // drops whatever the file held.
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("{not json", f);
    std::fclose(f);
    host::HostOptions options;
    options.preferencesFolder = folder_.path();
    // A local host on the same folder, so it reads the file just written while app stays null.
    host::HostApp second(options, host::StandInSuites());
    EXPECT_EQ(second.preferences().size(), 0u);
    EXPECT_FALSE(second.preferencesLoadError().empty());
    EXPECT_EQ(second.ledger().Outstanding(), 0);
}

}  // namespace
}  // namespace host_suites_test
