/*
 * Checks a store of typed preference values that are looked up by prefix and key and can be saved
 * to a JSON file and loaded again. The first test works in memory, the second sends values at the
 * edges of their types through a file, and the third feeds the loader missing, damaged and
 * unreadable input. Failures are expected as statuses, and for malformed files also as a message
 * that names the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/Preferences.h"

namespace host::model {
namespace {

// The suite and test names are part of the path, so tests running at the same time do not share a
// file. It has to be called from inside a running test, as there is no current test info
// otherwise.
std::filesystem::path TempFile(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(::testing::TempDir()) /
           (std::string(test->test_suite_name()) + "." + test->name() + "." + name);
}

TEST(Preferences, ValuesAreTypedAndKeyedByPrefixAndKey) {
    PreferenceStore store;
    ASSERT_EQ(store.Put("ZORLAT", "kZORLAT_SubLocationXStr", -6.0), Status::kOk);
    ASSERT_EQ(store.Put("ZORLAT", "kZORLAT_PrecisionStr", int32_t{3}), Status::kOk);
    ASSERT_EQ(store.Put("ZORLAT", "kZORLAT_AutoSortStr", false), Status::kOk);
    ASSERT_EQ(store.Put("ZORLAT", "kZORLAT_DefTextStr", std::string()), Status::kOk);
    ASSERT_EQ(store.Put("OTHER", "kZORLAT_PrecisionStr", int32_t{9}), Status::kOk);

    EXPECT_EQ(store.GetReal("ZORLAT", "kZORLAT_SubLocationXStr").value(), -6.0);
    EXPECT_EQ(store.GetInteger("ZORLAT", "kZORLAT_PrecisionStr").value(), 3);
    EXPECT_EQ(store.GetInteger("OTHER", "kZORLAT_PrecisionStr").value(), 9);
    EXPECT_FALSE(store.GetBoolean("ZORLAT", "kZORLAT_AutoSortStr").value());
    EXPECT_EQ(store.GetString("ZORLAT", "kZORLAT_DefTextStr").value(), "");
    // An integer is not converted when a real is asked for; the type stored must match the getter.
    EXPECT_EQ(store.GetReal("ZORLAT", "kZORLAT_PrecisionStr").status(), Status::kWrongType);
    EXPECT_EQ(store.GetString("ZORLAT", "missing").status(), Status::kNotFound);
    ASSERT_EQ(store.Put("ZORLAT", "kZORLAT_PrecisionStr", std::string("text")), Status::kOk);
    EXPECT_EQ(store.GetString("ZORLAT", "kZORLAT_PrecisionStr").value(), "text");
    EXPECT_EQ(store.Put("", "k", true), Status::kBadParameter);
    // The byte 0xff never occurs in UTF-8, so this key is not valid text and is refused.
    EXPECT_EQ(store.Put("ZORLAT", "\xff", true), Status::kBadParameter);
    // Five different prefix and key pairs were stored. Replacing the integer with a string reused
    // its entry, and the two refused calls added none.
    EXPECT_EQ(store.size(), 5u);
}

TEST(Preferences, TheStoreSurvivesSavingAndLoading) {
    PreferenceStore store;
    // 0.1 has no exact binary form, so the stores compare equal only if the digits written to the
    // file read back as the same double.
    ASSERT_EQ(store.Put("ZORLAT", "real", 0.1), Status::kOk);
    ASSERT_EQ(store.Put("ZORLAT", "min", int32_t{INT32_MIN}), Status::kOk);
    ASSERT_EQ(store.Put("ZORLAT", "flag", true), Status::kOk);
    ASSERT_EQ(store.Put("ZORLAT", "font", std::string("ArialMT")), Status::kOk);
    // These bytes are not valid UTF-8. Unlike a key, a string value may hold them, and they have
    // to pass through the JSON file unchanged.
    ASSERT_EQ(store.Put("ZORLAT", "cp932", std::string("\x83\x8c\x83\x43")), Status::kOk);
    ASSERT_EQ(store.Put("ZORLAT", "long", std::string(2000, 'x')), Status::kOk);
    const std::filesystem::path file = TempFile("json");
    ASSERT_TRUE(store.Save(file).ok());
    const Result<PreferenceStore> loaded = PreferenceStore::Load(file);
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    EXPECT_EQ(loaded.value(), store);
    std::filesystem::remove(file);
}

TEST(Preferences, AMissingFileIsAnEmptyStoreAndABadOneAnError) {
    // A file that does not exist counts as a store with no entries, not as an error.
    const Result<PreferenceStore> missing = PreferenceStore::Load(TempFile("absent"));
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(missing.value().size(), 0u);

    // Leaves the outer object open; a case that uses it adds the entries and the closing brace.
    const std::string head = R"({"format":"zorlat-host-preferences","version":1,"entries":)";
    // 2147483648 is one more than a 32-bit integer can hold. 18446744073709551615 would become -1
    // if it were forced into a signed 64-bit number, and would then wrongly pass the range check.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{"},
        {"another format", R"({"format":"zorlat-host-document","version":1,"entries":[]})"},
        {"entries not a list", head + "{}}"},
        {"type and value disagree",
         head + R"([{"prefix":"Z","key":"k","type":"integer","value":1.5}]})"},
        {"integer out of range",
         head + R"([{"prefix":"Z","key":"k","type":"integer","value":2147483648}]})"},
        {"integer beyond 64 bits signed",
         head + R"([{"prefix":"Z","key":"k","type":"integer","value":18446744073709551615}]})"},
        {"unknown type", head + R"([{"prefix":"Z","key":"k","type":"colour","value":1}]})"},
        {"empty key", head + R"([{"prefix":"Z","key":"","type":"boolean","value":true}]})"},
    };
    for (const auto& [what, text] : cases) {
        const std::filesystem::path file = TempFile("bad");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before Load opens it.
        std::ofstream(file, std::ios::binary) << text;
        const Result<PreferenceStore> loaded = PreferenceStore::Load(file);
        EXPECT_EQ(loaded.status(), Status::kMalformedFile) << what;
        EXPECT_NE(loaded.message().find(file.string()), std::string::npos) << what;
        std::filesystem::remove(file);
    }
    // A directory exists but cannot be read as a file, so it is reported as a file error and not
    // taken for a missing file.
    EXPECT_EQ(PreferenceStore::Load(::testing::TempDir()).status(), Status::kFileError);
}

}  // namespace
}  // namespace host::model
