// `zorlat-host frames`: a document's frames as a table, read without the plug-in, by the rules
// the host's own dump and report use.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "DocumentEditor.h"
#include "FrameDocuments.h"
#include "ProgramTestSupport.h"
#include "model/DocumentFile.h"

namespace host_program_test {
namespace {

using nlohmann::json;

// Saves documents to a temporary folder, runs `frames` on them and compares the table with the
// exact text or JSON expected. Some documents are drawn by a script with the plug-in's tool;
// others are built with a DocumentEditor, which allows chosen IDs, raw bytes and nested groups.
// Rows come front-most first, so frames added one after another are expected in reverse order.
// Lines and Cells split without regard to quoting, so they are used on TSV output alone, where
// tabs and line breaks inside a text have become spaces.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Starting with one empty cell gives one cell more than there are separators and keeps empty ones,
// so a row without measurements still has six.
std::vector<std::string> Cells(const std::string& line, char separator) {
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == separator)
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

// Frames 1 and 2 drawn with the plug-in's tool, 2 in front, saved as two.zdoc.
std::filesystem::path DrawnDocument(const TemporaryFolder& folder) {
    const std::filesystem::path file = folder / "two.zdoc";
    // A drag gives left, top, right and bottom with Y growing upwards: the first frame is 250.5 -
    // 50 = 200.5 wide and 750 - 600 = 150 high, the second 120 by 700 - 600.25 = 99.75.
    auto made = RunScriptText("new\ntool\ndrag 50 750 250.5 600\ndrag 300 700 420 600.25\nsave " +
                                  ScriptPath(file) + "\n",
                              folder);
    // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and
    // this function must return one. A failure here is recorded and the calling test goes on.
    EXPECT_EQ(made.status, 0) << made.err;
    return file;
}

TEST(FramesCommand, PrintsTheDrawnFramesFrontMostFirstInEachFormat) {
    TemporaryFolder folder;
    const std::string file = DrawnDocument(folder).string();
    struct Case {
        std::vector<std::string> format;
        std::string expected;
    };
    const std::string layer = "Zorlat DO NOT MODIFY";
    // Without an option the output equals TSV. TSV lines end in a line feed, CSV lines in carriage
    // return and line feed.
    const Case cases[] = {
        {{},
         "ID\tX\tY\tW\tH\tlayer\n2\t300\t700\t120\t99.75\t" + layer + "\n1\t50\t750\t200.5\t150\t" +
             layer + "\n"},
        {{"--format", "tsv"},
         "ID\tX\tY\tW\tH\tlayer\n2\t300\t700\t120\t99.75\t" + layer + "\n1\t50\t750\t200.5\t150\t" +
             layer + "\n"},
        {{"--format", "csv"},
         "ID,X,Y,W,H,layer\r\n2,300,700,120,99.75," + layer + "\r\n1,50,750,200.5,150," + layer +
             "\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"frames", file};
        arguments.insert(arguments.end(), c.format.begin(), c.format.end());
        auto result = RunProgram(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.expected) << (c.format.empty() ? "default" : c.format[1]);
        EXPECT_EQ(result.err, "");
    }
    // Here the option stands before the file, in the cases above after it; both orders must work.
    auto result = RunProgram({"frames", "--format", "json", file});
    ASSERT_EQ(result.status, 0) << result.err;
    // Comparing parsed values leaves key order and spacing free, but the ID must be a string and
    // the measurements numbers.
    EXPECT_EQ(json::parse(result.out),
              json::parse(R"([{"ID":"2","X":300,"Y":700,"W":120,"H":99.75,"layer":")" + layer +
                          R"("},{"ID":"1","X":50,"Y":750,"W":200.5,"H":150,"layer":")" + layer +
                          R"("}])"));
}

// What the table says of a frame is what the plug-in's panel shows of it.
TEST(FramesCommand, NumbersAreThePanelsNumbers) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "odd.zdoc";
    // The coordinates mix signs, sizes and long fractions so that rounding shows, and the third
    // drag runs from right to left.
    auto session = RunScriptText(
        "new\nopen-panel\ntool\ndrag -12.125 0.1 33.3 -7\ndrag 0.001 1000000 123456.789 999999.5\n"
        "drag 0.3 0.6 0.1 0.2\nsave " +
            ScriptPath(file) + "\ndump\n",
        folder);
    ASSERT_EQ(session.status, 0) << session.err;
    ASSERT_EQ(session.dumps.size(), 1u);
    std::vector<std::string> panel;  // "ID: (X,Y) - (W,H)", by ID
    for (const json& row : session.dumps[0]["panel"]["rows"]) panel.push_back(row);
    auto table = RunProgram({"frames", file.string()});
    ASSERT_EQ(table.status, 0) << table.err;
    const std::vector<std::string> lines = Lines(table.out);
    // One line more than the panel has rows, for the header, which the loop below skips by
    // starting at 1.
    ASSERT_EQ(lines.size(), panel.size() + 1) << table.out;
    std::vector<std::string> fromTable;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> c = Cells(lines[i], '\t');
        ASSERT_EQ(c.size(), 6u) << lines[i];
        // Rebuilds the panel's summary from the cells, for example "2: (300,700) - (120,99.75)".
        // Comparing text means that the digits shown must agree, not just the values.
        fromTable.push_back(c[0] + ": (" + c[1] + "," + c[2] + ") - (" + c[3] + "," + c[4] + ")");
    }
    // The table runs from front to back and the panel has its own order, so both are sorted alike
    // before comparing.
    std::sort(panel.begin(), panel.end());
    std::sort(fromTable.begin(), fromTable.end());
    EXPECT_EQ(fromTable, panel);
}

// IDs and titles a user or another program may have written: a cell stays one cell, a
// spreadsheet never runs one as a formula, and a plain number stays a number.
TEST(FramesCommand, TextCellsStayCellsAndNeverFormulas) {
    TemporaryFolder folder;
    host::model::Document document;
    host::DocumentEditor edit(document);
    // The comma and quotes in the title make the layer cell need quoting in CSV, while TSV shows
    // it as it is.
    const host::model::LayerId layer = edit.AddLayer(u"Frames, \"final\"");
    AddFrame(edit, layer, {0, 10, 5, 0}, "7");
    AddFrame(edit, layer, {0, 10, 5, 0}, "=1+2");
    // A leading minus could start a formula, but this is a plain number and must come out without
    // the apostrophe.
    AddFrame(edit, layer, {0, 10, 5, 0}, "-3");
    // The leading space does not hide the @: the cell gets an apostrophe and keeps its space.
    AddFrame(edit, layer, {0, 10, 5, 0}, " @sum");
    AddFrame(edit, layer, {0, 10, 5, 0}, "a\tb\nc");
    AddFrame(edit, layer, {0, 10, 5, 0}, "say \"hi\", then");
    const std::filesystem::path file = folder / "texts.zdoc";
    ASSERT_TRUE(host::model::SaveDocument(document, file).ok());

    const std::string tsvLayer = "Frames, \"final\"";
    const std::string csvLayer = "\"Frames, \"\"final\"\"\"";
    // The rectangle {0, 10, 5, 0} is left, top, right, bottom, which gives X 0, Y 10, W 5 and H
    // 10.
    const std::string numbers = "0\t10\t5\t10\t";
    const std::string csvNumbers = ",0,10,5,10,";
    auto tsv = RunProgram({"frames", file.string()});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    // In TSV the tab and line break inside an ID become spaces, since they would split the cell or
    // the row; quotes are neither added nor doubled.
    EXPECT_EQ(tsv.out,
              "ID\tX\tY\tW\tH\tlayer\n"
              "say \"hi\", then\t" +
                  numbers + tsvLayer + "\n" + "a b c\t" + numbers + tsvLayer + "\n" + "' @sum\t" +
                  numbers + tsvLayer + "\n" + "-3\t" + numbers + tsvLayer + "\n" + "'=1+2\t" +
                  numbers + tsvLayer + "\n" + "7\t" + numbers + tsvLayer + "\n");
    auto csv = RunProgram({"frames", file.string(), "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // CSV keeps the tab and line break by quoting the cell, and doubles quotes inside it. The
    // apostrophe alone calls for no quoting.
    EXPECT_EQ(csv.out,
              "ID,X,Y,W,H,layer\r\n"
              "\"say \"\"hi\"\", then\"" +
                  csvNumbers + csvLayer + "\r\n" + "\"a\tb\nc\"" + csvNumbers + csvLayer + "\r\n" +
                  "' @sum" + csvNumbers + csvLayer + "\r\n" + "-3" + csvNumbers + csvLayer +
                  "\r\n" + "'=1+2" + csvNumbers + csvLayer + "\r\n" + "7" + csvNumbers + csvLayer +
                  "\r\n");
    auto asJson = RunProgram({"frames", file.string(), "--format", "json"});
    ASSERT_EQ(asJson.status, 0) << asJson.err;
    std::vector<std::string> ids;
    for (const json& frame : json::parse(asJson.out)) ids.push_back(frame["ID"]);
    // JSON carries the IDs unchanged, with no apostrophe and no replaced characters, as its
    // strings can hold them all.
    EXPECT_EQ(
        ids, (std::vector<std::string>{"say \"hi\", then", "a\tb\nc", " @sum", "-3", "=1+2", "7"}));
}

// The host's rules for what a frame is: the ID entry on the group wherever it lies, its place
// from the rectangle it holds; a mirrored rectangle is measured as the panel measures it.
TEST(FramesCommand, FindsFramesByTheHostsRules) {
    TemporaryFolder folder;
    host::model::Document document;
    host::DocumentEditor edit(document);
    const host::model::LayerId art = edit.AddLayer(u"Artwork");
    const host::model::ArtId outer = edit.AddGroup(edit.LayerGroup(art));
    edit.SetEntry(outer, "kZORLAT_IDStr", std::string());  // an empty ID is no frame
    const host::model::ArtId nested = AddFrame(edit, art, {10, 20, 30, 5}, "nested");
    // Moves the frame into a group that is not listed itself, so it is found only if the search
    // goes down into such groups.
    edit.Move(nested, host::model::Placement::kInsideOnTop, outer);
    // Left 80 lies beyond right 40 and top 5 below bottom 60. The table takes the smaller X and
    // the larger Y, 40 and 60, and positive sizes, 80 - 40 = 40 and 60 - 5 = 55.
    AddFrame(edit, art, {80, 5, 40, 60}, "mirrored");
    const host::model::ArtId bare = edit.AddGroup(edit.LayerGroup(art));
    edit.SetEntry(bare, "kZORLAT_IDStr", std::string("bare"));  // nothing to measure
    const std::filesystem::path file = folder / "rules.zdoc";
    ASSERT_TRUE(host::model::SaveDocument(document, file).ok());

    auto tsv = RunProgram({"frames", file.string()});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    // A frame without a rectangle is still listed, with empty cells here and nulls in JSON.
    EXPECT_EQ(tsv.out,
              "ID\tX\tY\tW\tH\tlayer\n"
              "bare\t\t\t\t\tArtwork\n"
              "mirrored\t40\t60\t40\t55\tArtwork\n"
              "nested\t10\t20\t20\t15\tArtwork\n");
    auto asJson = RunProgram({"frames", file.string(), "--format", "json"});
    ASSERT_EQ(asJson.status, 0) << asJson.err;
    EXPECT_EQ(
        json::parse(asJson.out)[0],
        json::parse(R"({"ID":"bare","X":null,"Y":null,"W":null,"H":null,"layer":"Artwork"})"));
}

TEST(FramesCommand, IdsAreReadInTheCodePageGiven) {
    TemporaryFolder folder;
    host::model::Document document;
    host::DocumentEditor edit(document);
    const host::model::LayerId layer = edit.AddLayer(u"枠");
    const host::model::ArtId frame = AddFrame(edit, layer, {0, 10, 5, 0}, "x");
    // Written over the "x" that AddFrame stored, as raw bytes that are not valid UTF-8.
    edit.SetEntry(frame, "kZORLAT_IDStr", std::string("\x98\x67"));  // 枠 in Shift-JIS
    const std::filesystem::path file = folder / "sjis.zdoc";
    ASSERT_TRUE(host::model::SaveDocument(document, file).ok());
    auto sjis = RunProgram({"frames", file.string(), "--code-page", "932"});
    ASSERT_EQ(sjis.status, 0) << sjis.err;
    // The title reads the same in the last cell, although only the ID's bytes are in Shift-JIS.
    EXPECT_EQ(Lines(sjis.out).at(1), "枠\t0\t10\t5\t10\t枠");
    auto utf8 = RunProgram({"frames", file.string()});
    ASSERT_EQ(utf8.status, 0) << utf8.err;
    // Read as UTF-8, 0x98 is a stray continuation byte and becomes U+FFFD, while 0x67 is a plain
    // "g".
    EXPECT_EQ(Cells(Lines(utf8.out).at(1), '\t').at(0), "\xEF\xBF\xBDg");
}

TEST(FramesCommand, EmptyDocumentIsTheHeaderAlone) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "empty.zdoc";
    ASSERT_EQ(RunScriptText("new\nsave " + ScriptPath(file) + "\n", folder).status, 0);
    EXPECT_EQ(RunProgram({"frames", file.string()}).out, "ID\tX\tY\tW\tH\tlayer\n");
    EXPECT_EQ(RunProgram({"frames", file.string(), "--format", "csv"}).out, "ID,X,Y,W,H,layer\r\n");
    // JSON has no header, so no frames means an empty array rather than empty output.
    EXPECT_EQ(json::parse(RunProgram({"frames", file.string(), "--format", "json"}).out),
              json::array());
}

TEST(FramesCommand, RefusesWhatItCannotReadWithTheReason) {
    TemporaryFolder folder;
    const std::filesystem::path good = DrawnDocument(folder);
    // Valid JSON that lacks its layers, so it fails on content, while text.zdoc is no JSON at all.
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the program reads them.
    std::ofstream(folder / "junk.zdoc") << "{\"format\": \"zorlat-host-document\", \"version\": 1}";
    std::ofstream(folder / "text.zdoc") << "frames, please";
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // A folder is refused like a missing file, and `--format` without a value is reported as an
    // unexpected argument.
    const Case cases[] = {
        {{"frames", (folder / "missing.zdoc").string()}, "no document file at"},
        {{"frames", folder.path().string()}, "no document file at"},
        {{"frames", (folder / "junk.zdoc").string()}, "missing \"layers\""},
        {{"frames", (folder / "text.zdoc").string()}, "cannot read the document"},
        {{"frames"}, "no document given"},
        {{"frames", good.string(), "--format", "xlsx"}, "unknown format 'xlsx'"},
        {{"frames", good.string(), "--format"}, "unexpected argument '--format'"},
        {{"frames", good.string(), "--code-page", "1252"}, "unknown code page '1252'"},
        {{"frames", good.string(), good.string()}, "unexpected argument"},
    };
    for (const Case& c : cases) {
        auto result = RunProgram(c.arguments);
        const std::string named = c.arguments.size() > 1 ? c.arguments.back() : "none";
        EXPECT_EQ(result.status, 2) << named;
        // Nothing may reach the output on a refusal, so a caller that redirects it gets no partial
        // table.
        EXPECT_EQ(result.out, "") << named;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << named << ": " << result.err;
    }
}

}  // namespace
}  // namespace host_program_test
