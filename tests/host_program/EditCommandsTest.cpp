// What a person does in the page beyond the tools, as script commands: Edit > Undo and Redo, the
// Delete key on the selection tool's selection, and a double click that isolates a group.
#include <gtest/gtest.h>

#include "ProgramTestSupport.h"

namespace host_program_test {
namespace {

using nlohmann::json;

// Frame 1 over (0, 100) - (50, 40), frame 2 in front of it over (100, 100) - (150, 40).
constexpr char kTwoFrames[] = "new\ntool\ndrag 0 100 50 40\ndrag 100 100 150 40\n";

// What a dump is judged by. The defaulted comparison includes the order of the ids, so a frame at
// the wrong depth fails as well.
struct Seen {
    std::vector<std::string> ids;
    bool isolated = false;
    bool operator==(const Seen&) const = default;
};

// One element for each dump command, in script order. The ids and the flag are converted
// implicitly from JSON, which throws if a value has another type.
std::vector<Seen> SeenIn(const ProgramResult& result) {
    std::vector<Seen> seen;
    for (const json& dump : result.dumps) {
        Seen one;
        for (const json& frame : dump["frames"]) one.ids.push_back(frame["id"]);
        one.isolated = dump["isolation"];
        seen.push_back(one);
    }
    return seen;
}

// Two frames in isolation read "[2 1 isolated] ", and no frames at all read "[] ".
std::string Describe(const std::vector<Seen>& seen) {
    std::string text;
    for (const Seen& one : seen) {
        text += "[";
        for (const std::string& id : one.ids) text += id + " ";
        text += one.isolated ? "isolated] " : "] ";
    }
    return text;
}

TEST(EditCommands, UndoRedoDeleteAndDoubleClickActAsInThePage) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<Seen> seen;
    };
    // Each script continues after the two frames are drawn. The clicks at (25, 70) and (125, 70)
    // hit the centres of frames 1 and 2. In the last row the undo takes back frame 2 and its
    // number, so the frame drawn next is 2 again, not 3.
    const Case cases[] = {
        {"undo takes back the last frame, redo makes it again",
         "undo\ndump\nredo\ndump\nundo\nundo\ndump\n",
         {{{"1"}, false}, {{"2", "1"}, false}, {{}, false}}},
        {"delete deletes the selected frame's group, undo brings it back",
         "tool-off\nclick 25 70\ndelete\ndump\nundo\ndump\n",
         {{{"2"}, false}, {{"2", "1"}, false}}},
        {"delete with nothing selected changes nothing",
         "tool-off\ndeselect\ndelete\ndump\n",
         {{{"2", "1"}, false}}},
        {"a double click with the selection tool isolates the group under it",
         "tool-off\ndouble-click 125 70\ndump\nisolation off\ndump\n",
         {{{"2", "1"}, true}, {{"2", "1"}, false}}},
        {"a double click on empty canvas isolates nothing",
         "tool-off\ndouble-click 400 400\ndump\n",
         {{{"2", "1"}, false}}},
        {"the counter is part of what an undo takes back",
         "undo\ndrag 200 100 250 40\ndump\n",
         {{{"2", "1"}, false}}},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        auto result = RunScriptText(std::string(kTwoFrames) + c.script, folder);
        EXPECT_EQ(result.status, 0) << c.what << ": " << result.err;
        EXPECT_EQ(SeenIn(result), c.seen) << c.what << ": " << Describe(SeenIn(result));
    }
}

TEST(EditCommands, NothingToUndoOrRedoIsAWrongScript) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"new\nundo\n", "-:2: undo: there is nothing to undo"},
        {std::string(kTwoFrames) + "redo\n", "-:5: redo: there is nothing to redo"},
        {std::string(kTwoFrames) + "undo\ndrag 200 100 250 40\nredo\n",
         "-:7: redo: there is nothing to redo"},
        {"undo\n", "-:1: undo: "},
        {"delete\n", "-:1: delete: "},
        {"double-click 1 2\n", "-:1: double-click: "},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        auto result = RunScriptText(c.script, folder);
        EXPECT_EQ(result.status, 2) << c.script;
        // A search, not an equality, because the last three rows give only the beginning of their
        // message.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.script << result.err;
    }
}

}  // namespace
}  // namespace host_program_test
