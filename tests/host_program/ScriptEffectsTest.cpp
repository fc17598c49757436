// What the commands do to the application, seen through `dump`: documents, layers, files,
// frames picked with the selection tool, isolation mode, settings and restarts.
#include <gtest/gtest.h>

#include <map>

#include "DocumentEditor.h"
#include "FrameDocuments.h"
#include "ProgramTestSupport.h"
#include "model/DocumentFile.h"

namespace {

using host_program_test::RunScriptText;
using host_program_test::ScriptPath;
using host_program_test::TemporaryFolder;
using nlohmann::json;

// Runs a script that must succeed; its dumps.
std::vector<json> Dumps(const std::string& script, const TemporaryFolder& folder, size_t expected) {
    auto result = RunScriptText(script, folder);
    // These are EXPECTs because gtest's ASSERT macros return void and cannot be used in a function
    // that returns a value.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.dumps.size(), expected) << result.out << result.err;
    // After a failed run this pads with null values, or drops extras, so callers can index up to
    // the expected count without leaving the vector. The mismatch itself is already recorded as a
    // failure.
    result.dumps.resize(expected);
    return result.dumps;
}

// The titles come in the dump's order, topmost layer first, so a newly added layer is at index 0.
std::vector<std::string> Titles(const json& dump) {
    std::vector<std::string> titles;
    for (const json& layer : dump["layers"]) titles.push_back(layer["title"]);
    return titles;
}

// Duplicates are kept and order is preserved, which the tests with two frames called "2" rely on.
std::vector<std::string> FrameIds(const json& dump) {
    std::vector<std::string> ids;
    for (const json& frame : dump["frames"]) ids.push_back(frame["id"]);
    return ids;
}

// A document with three frames on the frame layer, front to back "1", "2" and another "2",
// and the counter at 3; saved to `file`.
void WriteFramesFile(const std::filesystem::path& file) {
    // The document is built directly through the model rather than by a script, which lets the
    // test choose IDs freely, including the repeated one.
    host::model::Document document;
    host::DocumentEditor edit(document);
    const host::model::LayerId layer = edit.AddLayer(u"Zorlat DO NOT MODIFY");
    // Each new frame goes in front, so the last added is the first in document order.
    host_program_test::AddFrame(edit, layer, {300, 400, 350, 300}, "2");
    host_program_test::AddFrame(edit, layer, {100, 400, 200, 300}, "2");
    // The trailing 7 is the frame's type. The two frames above are added without one, and a dump
    // shows their type as null.
    host_program_test::AddFrame(edit, layer, {0, 100, 50, 40}, "1", 7);
    edit.SetDocumentEntry("kZorlat_DKNextMOID", int32_t{3});
    // An ASSERT in a helper leaves just the helper. The calling test carries on and then fails
    // when it opens the file.
    ASSERT_TRUE(host::model::SaveDocument(document, file).ok());
}

// With no document open, "document" is null but "layers" is an empty array, so code that walks the
// layers needs no special case. A new document has a null file until it is saved and a null
// counter until one is stored.
TEST(ScriptEffects, ANewDocumentHasOneLayerAndNoFrames) {
    TemporaryFolder folder;
    auto dumps = Dumps("dump\nnew\ndump\n", folder, 2);
    EXPECT_EQ(dumps[0]["document"], nullptr);
    EXPECT_EQ(dumps[0]["layers"], json::array());
    EXPECT_EQ(dumps[1]["document"]["file"], nullptr);
    EXPECT_EQ(Titles(dumps[1]), (std::vector<std::string>{"Layer 1"}));
    EXPECT_EQ(dumps[1]["frames"], json::array());
    EXPECT_EQ(dumps[1]["counter"], nullptr);
    EXPECT_EQ(dumps[1]["isolation"], false);
}

TEST(ScriptEffects, LayersGoOnTopWithTheirFlagsAndBecomeCurrent) {
    TemporaryFolder folder;
    // Double quotes delimit a title with a blank in it, while single quotes are ordinary
    // characters and stay in the title. The rect comes before the last layer command, so it lands
    // on "Top".
    auto dumps = Dumps(
        "new\nlayer \"Front art\" hidden locked\nlayer Top\nrect 0 50 50 0\n"
        "layer 'quoted'\ndump\n",
        folder, 1);
    EXPECT_EQ(Titles(dumps[0]),
              (std::vector<std::string>{"'quoted'", "Top", "Front art", "Layer 1"}));
    // Index 2 is "Front art": the newest layer is first, so "'quoted'" is 0, "Top" is 1 and "Layer
    // 1" is 3.
    const json& front = dumps[0]["layers"][2];
    EXPECT_EQ(front["visible"], false);
    EXPECT_EQ(front["editable"], false);
    // The words hidden and locked change their own flags and leave printing and template as they
    // were.
    EXPECT_EQ(front["printed"], true);
    EXPECT_EQ(front["template"], false);
    EXPECT_EQ(dumps[0]["layers"][1]["visible"], true);
    EXPECT_EQ(dumps[0]["layers"][1]["art"], 1) << "the rectangle went onto the current layer";
    EXPECT_EQ(dumps[0]["layers"][3]["art"], 0);
}

TEST(ScriptEffects, RectDrawsWithTheRectangleTool) {
    TemporaryFolder folder;
    auto dumps = Dumps("new\nrect 10 100 60 40\nrect 0 5 5 0\ndump\n", folder, 1);
    EXPECT_EQ(dumps[0]["layers"][0]["art"], 2);
    // The rect command leaves its tool chosen, so a script that goes on to use another tool must
    // select it again.
    EXPECT_EQ(dumps[0]["tool"], "Rectangle Tool");
    EXPECT_EQ(dumps[0]["document"]["modified"], true);
}

TEST(ScriptEffects, ARectangleOnALockedLayerIsRefused) {
    TemporaryFolder folder;
    // This calls RunScriptText directly because Dumps treats a status other than 0 as a failure.
    // The error position "-:3" is standard input and the third line, counted from 1.
    auto result = RunScriptText("new\nlayer Locked locked\nrect 10 100 60 40\n", folder);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("-:3: rect: "), std::string::npos) << result.err;
}

TEST(ScriptEffects, SaveAsThenOpenBringsTheDocumentBack) {
    TemporaryFolder folder;
    const std::string file = ScriptPath(folder / "kept.zdoc");
    auto dumps =
        Dumps("new\nlayer Kept\nsave-as " + file + "\ndump\nnew\ndump\nopen " + file + "\ndump\n",
              folder, 3);
    EXPECT_EQ(dumps[0]["document"]["modified"], false);
    EXPECT_EQ(Titles(dumps[1]), (std::vector<std::string>{"Layer 1"}));
    EXPECT_EQ(dumps[1]["document"]["file"], nullptr);
    EXPECT_EQ(Titles(dumps[2]), (std::vector<std::string>{"Kept", "Layer 1"}));
    EXPECT_EQ(dumps[2]["document"]["modified"], false);
    // The path is compared with the earlier dump and not with a literal, so the test does not
    // depend on how a dump spells paths.
    EXPECT_EQ(dumps[2]["document"]["file"], dumps[0]["document"]["file"]);
}

TEST(ScriptEffects, SaveGoesToTheDocumentsOwnFile) {
    TemporaryFolder folder;
    const std::string file = ScriptPath(folder / "own.zdoc");
    // The first save names a file for a document that has none, which then becomes its own. After
    // that both a bare save and a save naming that same path are accepted. The last dump follows a
    // reopen, which shows that "Later" reached the disk.
    auto dumps = Dumps("new\nsave " + file + "\nlayer Later\ndump\nsave\ndump\nsave " + file +
                           "\ndump\nopen " + file + "\ndump\n",
                       folder, 4);
    EXPECT_EQ(dumps[0]["document"]["modified"], true);
    EXPECT_EQ(dumps[1]["document"]["modified"], false);
    EXPECT_EQ(dumps[2]["document"]["modified"], false);
    EXPECT_EQ(Titles(dumps[3]), (std::vector<std::string>{"Later", "Layer 1"}));
}

// The save command takes a path just to name the document's own file. Once save-as has set that to
// a.zdoc, naming b.zdoc stops the script with status 2.
TEST(ScriptEffects, SaveToAnotherPathIsRefused) {
    TemporaryFolder folder;
    auto result = RunScriptText("new\nsave-as " + ScriptPath(folder / "a.zdoc") + "\nsave " +
                                    ScriptPath(folder / "b.zdoc") + "\n",
                                folder);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("-:3: save: the document's file is "), std::string::npos)
        << result.err;
    // The refusal has to come before anything is written, so no stray file may be left.
    EXPECT_FALSE(std::filesystem::exists(folder / "b.zdoc"));
}

TEST(ScriptEffects, DumpListsTheFramesOfADocumentInArtOrder) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "frames.zdoc";
    WriteFramesFile(file);
    auto dumps = Dumps("open " + ScriptPath(file) + "\ndump\n", folder, 1);
    // Art order is front to back, so the frame that WriteFramesFile added last comes first.
    EXPECT_EQ(FrameIds(dumps[0]), (std::vector<std::string>{"1", "2", "2"}));
    const json& first = dumps[0]["frames"][0];
    EXPECT_EQ(first["type"], 7);
    EXPECT_EQ(dumps[0]["frames"][1]["type"], nullptr);
    EXPECT_EQ(first["left"], 0.0);
    EXPECT_EQ(first["top"], 100.0);
    EXPECT_EQ(first["right"], 50.0);
    EXPECT_EQ(first["bottom"], 40.0);
    EXPECT_EQ(first["selected"], false);
    EXPECT_EQ(first["layer"], "Zorlat DO NOT MODIFY");
    EXPECT_EQ(dumps[0]["counter"], 3);
}

TEST(ScriptEffects, FrameCommandsActOnTheFirstFrameWithTheId) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "frames.zdoc";
    WriteFramesFile(file);
    auto dumps = Dumps("open " + ScriptPath(file) +
                           "\nselect-frame 2\ndump\nmove-frame 2 10 -5.5\ndump\n"
                           "delete-frame 1\ndump\ndeselect\ndump\n",
                       folder, 4);
    // The references into dumps stay valid because the vector is not changed after Dumps returns
    // it.
    const json& selected = dumps[0]["frames"];
    EXPECT_EQ(selected[0]["selected"], false);
    EXPECT_EQ(selected[1]["selected"], true);
    EXPECT_EQ(selected[2]["selected"], false);
    EXPECT_EQ(dumps[0]["tool"], "Selection Tool");

    const json& moved = dumps[1]["frames"];
    // The front frame called "2" starts as left 100, top 400, right 200, bottom 300. Moving it by
    // 10 and -5.5 gives 110, 394.5, 210 and 294.5. The vertical axis points up, so a negative
    // amount moves the frame down.
    EXPECT_EQ(moved[1]["left"], 110.0);
    EXPECT_EQ(moved[1]["top"], 394.5);
    EXPECT_EQ(moved[1]["right"], 210.0);
    EXPECT_EQ(moved[1]["bottom"], 294.5);
    EXPECT_EQ(moved[2]["left"], 300.0) << "the other frame with that ID stays";
    EXPECT_EQ(moved[0]["left"], 0.0);

    // Deleting "1" shifts the others forward by one, so the moved frame is now at index 0, still
    // with left 110.
    EXPECT_EQ(FrameIds(dumps[2]), (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(dumps[2]["frames"][0]["left"], 110.0);
    EXPECT_EQ(dumps[3]["frames"][0]["selected"], false);
    EXPECT_EQ(dumps[3]["frames"][1]["selected"], false);
}

TEST(ScriptEffects, IsolationIsolatesTheSelectedFrameAndLeaves) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "frames.zdoc";
    WriteFramesFile(file);
    auto dumps = Dumps(
        "open " + ScriptPath(file) + "\nselect-frame 1\nisolation on\ndump\nisolation off\ndump\n",
        folder, 2);
    EXPECT_EQ(dumps[0]["isolation"], true);
    EXPECT_EQ(dumps[1]["isolation"], false);
}

// These settings belong to the host and not to a document, so they can be read and changed with
// none open. A dump gives the code page as text, "932", not as a number.
TEST(ScriptEffects, SettingsAreTheHosts) {
    TemporaryFolder folder;
    auto dumps =
        Dumps("dump\nsnap off\ncodepage 932\ndump\nsnap on\ncodepage utf8\ndump\n", folder, 3);
    EXPECT_EQ(dumps[0]["snap"], true);
    EXPECT_EQ(dumps[0]["codepage"], "utf8");
    EXPECT_EQ(dumps[1]["snap"], false);
    EXPECT_EQ(dumps[1]["codepage"], "932");
    EXPECT_EQ(dumps[2]["snap"], true);
    EXPECT_EQ(dumps[2]["codepage"], "utf8");
}

// The restart drops an unsaved document without stopping the script. The new document has its one
// default layer and no trace of "Gone".
TEST(ScriptEffects, RestartClosesTheDocumentsAndKeepsThePreferencesFile) {
    TemporaryFolder folder;
    auto dumps = Dumps("new\nlayer Gone\nrestart\ndump\nnew\ndump\n", folder, 2);
    EXPECT_EQ(dumps[0]["document"], nullptr);
    EXPECT_EQ(Titles(dumps[1]), (std::vector<std::string>{"Layer 1"}));
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json"));
}

TEST(ScriptEffects, ThePictureIsWrittenAtTheEnd) {
    TemporaryFolder folder;
    const std::filesystem::path svg = folder / "picture.svg";
    auto result = RunScriptText("new\nrect 10 100 60 40\n", folder, {"--svg", svg.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string picture = host_program_test::ReadFile(svg);
    // SVG's vertical axis points down, so document heights change sign: bottom 40 becomes -40 and
    // top 100 becomes -100. The outline starts at the bottom left, runs right to 60, goes up,
    // comes back left and closes.
    EXPECT_NE(picture.find("<path d=\"M10 -40 L60 -40 L60 -100 L10 -100 L10 -40 Z\""),
              std::string::npos)
        << picture;
}

TEST(ScriptEffects, NoPictureWithoutADocumentIsStatusOne) {
    TemporaryFolder folder;
    const std::filesystem::path svg = folder / "picture.svg";
    auto result = RunScriptText("dump\n", folder, {"--svg", svg.string()});
    // The script itself succeeds here. The status is 1 because the picture asked for at the end
    // could not be made.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no document is open at the end"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(svg));
}

TEST(ScriptEffects, ShowPanelPrintsTheList) {
    TemporaryFolder folder;
    auto result = RunScriptText("show-panel\n", folder);
    EXPECT_EQ(result.status, 0) << result.err;
    // The whole output is compared, so any extra line printed would fail the test too.
    EXPECT_EQ(result.out, "panel (closed), 0 frames\n");
}

}  // namespace

namespace {

// The same `panel update` twice, as Enter pressed twice sends it: the second lands on frame 1
// again (its group keeps its place), and frame 2 keeps its ID and rectangle.
TEST(ScriptEffects, ARepeatedPanelUpdateNeverLandsOnAnotherFrame) {
    TemporaryFolder folder;
    auto dumps = Dumps(
        "new\nopen-panel\ntool\ndrag 50 750 150 650\ndrag 300 750 400 650\ntool-off\n"
        "panel select 1\n"
        "panel update 1 1 60 740 100 100\ndump\n"
        "panel update 1 1 60 740 100 100\ndump\n",
        folder, 2);
    // The braces convert four JSON numbers to double, giving left, top, right, bottom in the order
    // the expected vectors use.
    auto rectangleOf = [](const json& frame) {
        return std::vector<double>({frame["left"], frame["top"], frame["right"], frame["bottom"]});
    };
    for (size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(dumps[i]["frames"].size(), 2u);
        std::map<std::string, std::vector<double>> byId;
        for (const json& frame : dumps[i]["frames"]) byId[frame["id"]] = rectangleOf(frame);
        // Two frames sharing an ID would collapse into one map entry, so a size of 2 also proves
        // that the IDs differ.
        ASSERT_EQ(byId.size(), 2u) << "two frames, two IDs";
        // The update gives left 60, top 740, width 100 and height 100. The right edge is 60 + 100
        // = 160 and, with the axis pointing up, the bottom is 740 - 100 = 640.
        EXPECT_EQ(byId["1"], (std::vector<double>{60, 740, 160, 640}));
        EXPECT_EQ(byId["2"], (std::vector<double>{300, 750, 400, 650}));
    }
    EXPECT_EQ(dumps[1]["panel"]["item"]["item"], "1")
        << "the panel was sent its frame again, where it now stands";
}

}  // namespace

namespace {

// Under code page 932 the plug-in sends a frame's ID as Shift-JIS bytes; the runtime hands the
// page the text they stand for, so the panel shows the ID as itself and not as "\uFFFDg1".
TEST(ScriptEffects, UnderCodePage932ThePanelShowsAJapaneseIdAsItself) {
    TemporaryFolder folder;
    host::model::Document document;
    host::DocumentEditor edit(document);
    const host::model::LayerId layer = edit.AddLayer(u"Zorlat DO NOT MODIFY");
    // The literal is split because a hex escape takes in every hex digit that follows. Written in
    // one piece, the "1" would become part of the second escape.
    host_program_test::AddFrame(edit, layer, {0, 100, 50, 40},
                                "\x98\x67"
                                "1");
    const std::filesystem::path file = folder.path() / "japanese.zdoc";
    ASSERT_TRUE(host::model::SaveDocument(document, file).ok());
    const std::string script = "open " + file.string() + "\nopen-panel\npanel select 0\ndump\n";
    auto result = RunScriptText(script, folder, {"--code-page", "932"});
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 1u) << result.out;
    const json& panel = result.dumps[0]["panel"];
    // The row ends with the frame's size and not its far corner: 50 wide and 100 - 40 = 60 high.
    // The ID is now UTF-8, three bytes for the character that was stored as two, with the same
    // split before the "1".
    EXPECT_EQ(panel["rows"], (json{"\xE6\x9E\xA0"
                                   "1: (0,100) - (50,60)"}));
    EXPECT_EQ(panel["item"]["ID"],
              "\xE6\x9E\xA0"
              "1");
}

}  // namespace
