// The stand-in runtime delivers as a real one: what the plug-in sends a closed panel is lost,
// the menu item opens the panel and its page reports ready before it receives anything, the
// close button empties it again; the size dialog's page loads the same way after the click.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramTestSupport.h"

namespace {

using host_program_test::RunScriptText;
using host_program_test::TemporaryFolder;
using nlohmann::json;

// The event names of a dump's sent list, without their prefixes.
std::vector<std::string> SentNames(const json& dump) {
    std::vector<std::string> names;
    for (const json& event : dump["sent"]) {
        const std::string type = event["type"];
        // Keeps what follows the last dot. For a type without a dot, rfind gives npos, and npos +
        // 1 wraps to 0, so the whole type is kept.
        names.push_back(type.substr(type.rfind('.') + 1));
    }
    return names;
}

TEST(ExtensionDelivery, APanelShowsOnlyWhatItReceivedWhileOpen) {
    TemporaryFolder folder;
    // Each dump command adds one entry to result.dumps, so the four entries show the panel closed,
    // open, closed again and reopened.
    const auto result = RunScriptText(
        "new\ntool\ndrag 50 750 250 600\ndump\n"  // frame 1 while the panel is closed
        "open-panel\ndump\n"
        "close-panel\ndrag 300 750 400 650\ndump\n"  // frame 2 while it is closed again
        "open-panel\nshow-panel\ndump\n",
        folder);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 4u) << result.out;

    const json& closed = result.dumps[0];
    EXPECT_EQ(closed["panel"]["open"], false);
    EXPECT_EQ(closed["panel"]["rows"], json::array());
    EXPECT_EQ(closed["panel"]["item"], nullptr);
    const std::vector<std::string> sentWhileClosed = SentNames(closed);
    EXPECT_GE(std::count(sentWhileClosed.begin(), sentWhileClosed.end(), "ZorlatAddZorlat"), 1)
        << "the plug-in did send its rows; they were lost";

    const json& opened = result.dumps[1];
    EXPECT_EQ(opened["panel"]["open"], true);
    // The whole list is compared, so order counts: the clear must come before the row it would
    // otherwise wipe out. One add message also shows that the events listed in the first dump are
    // not listed again.
    EXPECT_EQ(SentNames(opened),
              (std::vector<std::string>{"zorlatUpdatePreferencesPanel", "ZorlatClearZorlat",
                                        "ZorlatAddZorlat", "ZorlatUpdatePanel"}))
        << "the answer to the page's ready";
    // A row gives the left top corner and then the size: 250 - 50 = 200 wide and 750 - 600 = 150
    // high, as y grows upwards.
    EXPECT_EQ(opened["panel"]["rows"], json::array({"1: (50,750) - (200,150)"}));
    EXPECT_EQ(opened["panel"]["item"]["ID"], "1");
    EXPECT_EQ(opened["panel"]["preferences"]["autosort"], "1");

    const json& reclosed = result.dumps[2];
    EXPECT_EQ(reclosed["panel"]["open"], false);
    EXPECT_EQ(reclosed["panel"]["rows"], json::array());
    EXPECT_EQ(reclosed["panel"]["preferences"], nullptr);

    // Frame 2 was drawn while the panel was closed, yet its row is here, because the page's ready
    // on reopening brings the full list again. The item is frame 2, the one drawn last.
    const json& reopened = result.dumps[3];
    EXPECT_EQ(reopened["panel"]["rows"],
              json::array({"1: (50,750) - (200,150)", "2: (300,750) - (100,100)"}));
    EXPECT_EQ(reopened["panel"]["item"]["ID"], "2");
    EXPECT_NE(result.out.find("panel (open), 2 frames:\n  1: (50,750) - (200,150)\n"
                              "  2: (300,750) - (100,100)\n"),
              std::string::npos)
        << result.out;
}

TEST(ExtensionDelivery, AClosedPanelCannotBeClosedOrSendAnything) {
    // The first script closes a panel that was never opened; the second uses one that was opened
    // and then closed. Both must end with status 2 and the same message.
    const char* kScripts[] = {"new\nclose-panel\n",
                              "new\nopen-panel\nclose-panel\npanel select 0\n"};
    for (const char* script : kScripts) {
        TemporaryFolder folder;
        const auto result = RunScriptText(script, folder);
        EXPECT_EQ(result.status, 2) << script;
        EXPECT_NE(result.err.find("the panel is not open (open-panel opens it)"), std::string::npos)
            << script << result.err;
    }
}

TEST(ExtensionDelivery, TheSizeDialogsPageLoadsAfterTheClickAndGetsTheRequest) {
    TemporaryFolder folder;
    // The first dump falls between the click and the answer, so it sees the dialog open and
    // waiting; the second comes after the answer.
    const auto result =
        RunScriptText("new\ntool\nclick 50 500\ndump\ndialog 120 80\ndump\n", folder);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 2u) << result.out;
    const json& asked = result.dumps[0];
    EXPECT_EQ(asked["dialog"]["open"], true);
    EXPECT_EQ(asked["dialog"]["request"]["default"], "<height>100</height><width>100</width>");
    const std::vector<std::string> sent = SentNames(asked);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ZorlatDialogGetParamsReq"), 1);
    EXPECT_EQ(sent.back(), "ZorlatDialogGetParamsReq") << "the answer to the page's ready";
    const json& answered = result.dumps[1];
    EXPECT_EQ(answered["dialog"]["open"], false);
    ASSERT_EQ(answered["frames"].size(), 1u);
    // The click at (50, 500) is the frame's left top corner, so 120 by 80 puts the right edge at
    // 50 + 120 = 170 and the bottom at 500 - 80 = 420.
    EXPECT_EQ(answered["frames"][0]["right"], 170);
    EXPECT_EQ(answered["frames"][0]["bottom"], 420);
}

}  // namespace
