// The report a person reads: the frames as a table, the panel's list, what the plug-in asked
// and told; and the dump lines sent to a file of their own.
#include <gtest/gtest.h>

#include <sstream>

#include "ProgramTestSupport.h"

namespace host_program_test {
namespace {

// The drag gives frame 1 a width of 250.5 - 50 = 200.5 and a height of 750 - 600 = 150. The update
// is refused because 12a is no number, so frame 2 keeps its values. The last click hits the left
// edge of frame 1, which is why that row is marked as selected.
TEST(Report, TellsThePanelTheFramesAndWhatThePluginAskedAndTold) {
    TemporaryFolder folder;
    const std::string script =
        "new\nlayer Artwork\nrect 300 700 420 600\nopen-panel\ntool\n"
        "drag 50 750 250.5 600\n"               // frame 1
        "answer yes\nclick 300 650\n"           // the rectangle becomes frame 2
        "panel update 0 12a 300 700 120 100\n"  // refused with a message
        "click 50 700\nreport\n";
    auto result = RunScriptText(script, folder);
    EXPECT_EQ(result.status, 0) << result.err;
    // The whole text is compared, column spacing included. The table goes front to back, so the
    // newer frame 2 comes first, while the panel lists frame 1 first.
    EXPECT_EQ(result.out,
              "Document: untitled, modified\n"
              "Frames (2):\n"
              "  ID  X    Y    W      H    layer\n"
              "  2   300  700  120    100  Zorlat DO NOT MODIFY\n"
              "  1   50   750  200.5  150  Zorlat DO NOT MODIFY  (selected)\n"
              "Panel (open), 2 rows:\n"
              "  1: (50,750) - (200.5,150)\n"
              "  2: (300,700) - (120,100)\n"
              "The plug-in asked: \"レイアウト枠に変更しますか？\"\n"
              "The plug-in told: \"無効な数値です。\"\n");
}

// The frame table is left out without a document, but the lines on the panel and the plug-in are
// still printed.
TEST(Report, WithoutADocumentSaysSo) {
    TemporaryFolder folder;
    auto result = RunScriptText("report\n", folder);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "Document: none open\nPanel (closed), 0 rows\nThe plug-in asked: nothing\n"
              "The plug-in told: nothing\n");
}

// Runs one script twice, first with the dumps in the output and then with them in a file.
TEST(Report, DumpLinesGoToTheirOwnFileWhenAskedAndStayTheSame) {
    TemporaryFolder folder;
    const std::string script = "new\ntool\ndrag 10 100 60 40\ndump\nreport\ndump\n";
    auto plain = RunScriptText(script, folder);
    ASSERT_EQ(plain.dumps.size(), 2u) << plain.out;
    const std::filesystem::path file = folder / "dumps.jsonl";
    auto separate = RunScriptText(script, folder, {"--dumps", file.string()});
    EXPECT_EQ(separate.status, 0) << separate.err;
    EXPECT_TRUE(separate.dumps.empty()) << separate.out;
    EXPECT_NE(separate.out.find("Frames (1):"), std::string::npos) << separate.out;
    // Built from the raw lines, not the parsed values, so the file must match byte for byte, key
    // order and line ends included.
    std::string expected;
    std::istringstream out(plain.out);
    for (std::string line; std::getline(out, line);)
        if (line.starts_with("{")) expected += line + "\n";
    EXPECT_EQ(ReadFile(file), expected);
}

}  // namespace
}  // namespace host_program_test
