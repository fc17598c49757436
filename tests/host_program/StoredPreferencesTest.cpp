// The preferences file of zorlat-host run, across runs with the real plug-in: values the host
// cannot use, a file that cannot be read, and a file that cannot be written.
#include <gtest/gtest.h>

#include <fstream>

#include "ProgramTestSupport.h"

namespace host_program_test {
namespace {

using nlohmann::json;

// Opens the root object and leaves it open: a test appends the entries array and the closing brace
// to get a whole file.
const std::string kHead = R"({"format":"zorlat-host-preferences","version":1,"entries":)";

// The entries of a preferences file, as "PREFIX/KEY" -> value.
std::map<std::string, json> Entries(const std::filesystem::path& file) {
    // If a prefix and key occur twice, the later entry replaces the earlier one. json::parse
    // throws on malformed text, so a call to this function also checks that the file is valid
    // JSON.
    std::map<std::string, json> entries;
    const json root = json::parse(ReadFile(file));
    for (const json& entry : root["entries"])
        entries[entry["prefix"].get<std::string>() + "/" + entry["key"].get<std::string>()] =
            entry["value"];
    return entries;
}

// The two unusable values are treated differently. The size 0 is replaced by 7 both in the drawing
// and in the file. The empty name is drawn as MyriadPro-Regular, but the file keeps the empty
// string.
TEST(StoredPreferences, UnusableLabelSizeAndEmptyFontStillDrawWholeFramesAndTheSizeIsRepaired) {
    TemporaryFolder folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program runs and reads it.
    std::ofstream(folder / "preferences.json")
        << kHead
        << R"([{"prefix":"ZORLAT","key":"kZORLAT_SubFontSizeStr","type":"real","value":0},)"
           R"({"prefix":"ZORLAT","key":"kZORLAT_SubFontNameStr","type":"string","value":""}]})";
    const std::filesystem::path svg = folder / "picture.svg";
    auto result =
        RunScriptText("new\ntool\ndrag 10 100 60 40\ndump\n", folder, {"--svg", svg.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 1u) << result.out;
    ASSERT_EQ(result.dumps[0]["frames"].size(), 1u) << result.dumps[0];
    EXPECT_EQ(result.dumps[0]["frames"][0]["id"], "1");
    // The trailing 1< ties font and size to the label text of frame 1, so that other text in the
    // picture cannot satisfy the search.
    EXPECT_NE(ReadFile(svg).find(R"(font-family="MyriadPro-Regular" font-size="7">1<)"),
              std::string::npos)
        << ReadFile(svg);
    const auto entries = Entries(folder / "preferences.json");
    EXPECT_EQ(entries.at("ZORLAT/kZORLAT_SubFontSizeStr"), 7.0) << "the default is written back";
    EXPECT_EQ(entries.at("ZORLAT/kZORLAT_SubFontNameStr"), "") << "the name is kept as stored";
}

// Two bad files are put in the same place one after the other. The second must not take the name
// under which the first was kept, so it gets the suffix -2.
TEST(StoredPreferences, AnUnreadableFileIsKeptAsideAndNeverWrittenOver) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "preferences.json";
    // The entries array is complete but the root object's closing brace is missing, so this is
    // almost JSON; the second text is not JSON at all.
    const std::string first =
        kHead + R"([{"prefix":"OTHER","key":"k","type":"integer","value":1}])";  // cut short
    const std::string second = "not preferences at all";
    const std::pair<std::string, const char*> runs[] = {{first, "preferences.json.unreadable"},
                                                        {second, "preferences.json.unreadable-2"}};
    for (const auto& [text, keptAs] : runs) {
        // Replaces the good file that the previous round left here, so each run starts from a bad
        // one. Binary mode keeps the bytes as they are for the exact comparison with the copy
        // below.
        std::ofstream(file, std::ios::binary) << text;
        auto result = RunScriptText("new\n", folder);
        EXPECT_EQ(result.status, 0) << result.err;
        const std::filesystem::path aside = folder / keptAs;
        EXPECT_NE(result.err.find("could not be read"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("kept as " + aside.string()), std::string::npos) << result.err;
        EXPECT_EQ(ReadFile(aside), text);
        // Entries parses the file, so this also shows that the new one is well formed.
        EXPECT_EQ(Entries(file).count("ZORLAT/kZORLAT_SubFontSizeStr"), 1u)
            << "the run wrote a new file in its place";
    }
    // Checked after both rounds, since it is the second run that could have replaced the first
    // copy.
    EXPECT_EQ(ReadFile(folder / "preferences.json.unreadable"), first) << "not written over";
}

// The entry belongs to a prefix other than ZORLAT. It must still be in the file after a run whose
// script also restarts, so writing must carry over entries that the plug-in does not own.
TEST(StoredPreferences, EntriesOfOtherPrefixesSurviveTheRun) {
    TemporaryFolder folder;
    std::ofstream(folder / "preferences.json")
        << kHead << R"([{"prefix":"OTHER","key":"k","type":"string","value":"kept"}]})";
    auto result = RunScriptText("new\nrestart\n", folder);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Entries(folder / "preferences.json").at("OTHER/k"), "kept");
}

TEST(StoredPreferences, AFailedWriteAtQuitIsStatusOneWithTheReason) {
    TemporaryFolder folder;
    // The file is written beside its place first; a folder there makes that write fail.
    std::filesystem::create_directory(folder / "preferences.json.saving");
    std::ofstream(folder / "preferences.json")
        << kHead << R"([{"prefix":"OTHER","key":"k","type":"string","value":"kept"}]})";
    auto result = RunScriptText("new\n", folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("the preferences could not be written to " +
                              (folder / "preferences.json").string() + ": cannot create"),
              std::string::npos)
        << result.err;
    // The failed write happened beside the file and not in it, so the earlier preferences are
    // still whole.
    EXPECT_EQ(Entries(folder / "preferences.json").at("OTHER/k"), "kept");
}

}  // namespace
}  // namespace host_program_test
