// The commands a recorded session replays through: the button's press, moves and release one at
// a time, a cancelled press, a zoom, the Window menu's documents and Close, the menus' update and
// the size dialog's own events.
#include <gtest/gtest.h>

#include "ProgramTestSupport.h"

namespace host_program_test {
namespace {

using nlohmann::json;

// Flattens a dump's frames into "id left top right bottom" strings in dump order, with numbers as
// JSON prints them. Two dumps then compare as plain vectors, and a failed comparison prints
// readable text. Selection, layer and type are left out, so a difference in those goes unnoticed
// here.
std::vector<std::string> Rects(const json& dump) {
    std::vector<std::string> rects;
    for (const json& frame : dump["frames"])
        rects.push_back(frame["id"].get<std::string>() + " " + frame["left"].dump() + " " +
                        frame["top"].dump() + " " + frame["right"].dump() + " " +
                        frame["bottom"].dump());
    return rects;
}

TEST(ReplayCommands, StepByStepPointerDoesWhatTheWholeDragDoes) {
    struct Case {
        const char* what;
        std::string stepwise;
        std::string whole;
    };
    // In each pair both scripts must leave the same frames. For the cancelled press the whole form
    // is just "tool", so the stepwise run has to match a run that drew nothing.
    const Case cases[] = {
        {"a drag with the tool", "tool\npress 0 100\nhover 20 80\nhover 40 50\nrelease 50 40\n",
         "tool\ndrag 0 100 50 40 3\n"},
        {"a cancelled press makes nothing", "tool\npress 0 100\nhover 40 50\ncancel-press\n",
         "tool\n"},
        {"a move with the selection tool",
         "tool\ndrag 0 100 50 40\ntool-off\npress 0 70\nhover 10 70\nrelease 20 60\n",
         "tool\ndrag 0 100 50 40\ntool-off\ndrag 0 70 20 60 2\n"},
        {"a press and release in place is a click, then the group is isolated",
         "tool\ndrag 0 100 50 40\ntool-off\npress 0 70\nrelease 0 70\nisolate-at 0 70\n",
         "tool\ndrag 0 100 50 40\ntool-off\nclick 0 70\nisolation on\n"},
    };
    for (const Case& c : cases) {
        // The folder holds the preferences file, so one per case keeps cases apart, while the two
        // runs within a case are given the same file.
        TemporaryFolder folder;
        auto stepwise = RunScriptText("new\n" + c.stepwise + "dump\n", folder);
        auto whole = RunScriptText("new\n" + c.whole + "dump\n", folder);
        ASSERT_EQ(stepwise.status, 0) << c.what << ": " << stepwise.err;
        ASSERT_EQ(whole.status, 0) << c.what << ": " << whole.err;
        // This has to be an ASSERT, because the lines below index dumps[0], which is undefined on
        // an empty vector.
        ASSERT_EQ(stepwise.dumps.size(), 1u) << c.what;
        EXPECT_EQ(Rects(stepwise.dumps[0]), Rects(whole.dumps[0])) << c.what;
        // Rects leaves isolation out, and the last case depends on it: one run gets there with
        // isolate-at, the other with isolation on.
        EXPECT_EQ(stepwise.dumps[0]["isolation"], whole.dumps[0]["isolation"]) << c.what;
    }
}

TEST(ReplayCommands, WindowDocumentsCloseZoomAndTheDialogsOwnEvents) {
    TemporaryFolder folder;
    // The script dumps seven times, and the checks use the indexes 0 to 6 in that order. Documents
    // are numbered from 1 in the order they were made, so a.zdoc is 1 and the later empty document
    // is 2.
    const std::string script =
        "new\ntool\ndrag 0 100 50 40\nsave-as " + ScriptPath(folder / "a.zdoc") +
        "\nnew\ndump\ndocument 1\ndump\nclose 2\ndump\n"
        // A far zoom makes the pointer's reach tiny: a click 3 points off the edge misses.
        "zoom 100\ntool-off\nclick 3 70\ndump\nzoom 0.5\nclick 3 70\ndump\n"
        // The dialog's page answers in its own words and closes itself.
        "tool\nclick 200 300\n"
        "dialog raw ZorlatDialogGetParamsResp "
        "<payload><width>30</width><height>20</height><cancelled>false</cancelled></payload>\n"
        "close-dialog\nupdate-menus\ndump\nclose\ndump\n";
    auto result = RunScriptText(script, folder);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 7u) << result.out;
    EXPECT_EQ(result.dumps[0]["frames"].size(), 0u) << "the new document is current";
    EXPECT_EQ(result.dumps[1]["frames"].size(), 1u) << "document 1 is a.zdoc again";
    EXPECT_EQ(result.dumps[2]["frames"].size(), 1u) << "closing the second left a.zdoc current";
    EXPECT_FALSE(result.dumps[3]["frames"][0]["selected"].get<bool>()) << "zoomed in: missed";
    EXPECT_TRUE(result.dumps[4]["frames"][0]["selected"].get<bool>()) << "zoomed out: hit";
    // One frame comes from the drag at the start, the other from the raw answer given while the
    // dialog was open.
    EXPECT_EQ(Rects(result.dumps[5]).size(), 2u) << "the dialog's answer made a frame";
    EXPECT_FALSE(result.dumps[5]["dialog"]["open"].get<bool>());
    EXPECT_TRUE(result.dumps[6]["document"].is_null()) << "close closed the last document";
}

TEST(ReplayCommands, WhatCannotBeDoneIsAWrongScript) {
    struct Case {
        std::string script;
        std::string message;
    };
    // Several cases sit just past a limit: document 2 with one document open, close 0 where
    // numbers start at 1, and zoom 1000 above the top of 100.
    const Case cases[] = {
        {"new\ntool\nrelease 1 1\n", "release: the button is not down (press first)"},
        {"new\ntool\ncancel-press\n", "cancel-press: the button is not down (press first)"},
        {"new\ntool\npress 1 1\npress 2 2\n", "press: the button is down already"},
        {"new\ndocument 2\n", "document: there are 1 open documents"},
        {"new\nclose 0\n", "close: '0' is not a whole number"},
        {"new\nzoom 1000\n", "zoom: the zoom is from 0.01 to 100"},
        {"new\nclose-dialog\n", "close-dialog: the size dialog is not open"},
        {"new\ndialog raw ZorlatDialogGetParamsResp <payload></payload>\n",
         "dialog: the size dialog is not open"},
    };
    for (const Case& c : cases) {
        TemporaryFolder folder;
        auto result = RunScriptText(c.script, folder);
        // Status 2 stands for a script that cannot be carried out, as opposed to status 1 for a
        // plug-in that fails to start.
        EXPECT_EQ(result.status, 2) << c.script;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.script << result.err;
    }
}

}  // namespace
}  // namespace host_program_test
