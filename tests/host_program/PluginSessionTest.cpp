// Commands that reach the real plug-in, seen through `dump`: what it dispatched since the last
// dump, the panel's raw events, and the answers planned for its questions.
#include <gtest/gtest.h>

#include "ProgramTestSupport.h"

namespace {

using host_program_test::RunScriptText;
using host_program_test::TemporaryFolder;
using nlohmann::json;

// Runs the script in a folder that lasts only for this call, so nothing carries over from one run
// to the next. Besides status 0 it wants standard error empty, which also catches an answer the
// plug-in gave that did not end the run.
std::vector<json> Dumps(const std::string& script, size_t expected) {
    TemporaryFolder folder;
    auto result = RunScriptText(script, folder);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.dumps.size(), expected) << result.out;
    // The size check above does not stop the test. Resizing pads a short result with null values,
    // so a caller can read dumps[0] without running past the end.
    result.dumps.resize(expected);
    return result.dumps;
}

bool HasEvent(const json& dump, const std::string& name) {
    for (const json& event : dump["sent"])
        if (event["type"] == "com.queltar.zorlat.panel." + name) return true;
    return false;
}

// The panel is open before the drag, so the new frame is also sent to it. The drag from (0,100) to
// (50,50) spans left 0, top 100, right 50, bottom 50.
const std::string kOneFrame = "new\nopen-panel\ntool\ndrag 0 100 50 50\n";

TEST(PluginSession, SentListsWhatCameSinceTheLastDump) {
    auto dumps = Dumps(kOneFrame + "dump\ndump\n", 2);
    EXPECT_TRUE(HasEvent(dumps[0], "ZorlatAddZorlat")) << dumps[0]["sent"].dump();
    // Nothing runs between the two dumps, so the second list is empty: a dump takes the events it
    // shows, while the panel keeps its rows.
    EXPECT_EQ(dumps[1]["sent"], json::array());
    EXPECT_EQ(dumps[1]["panel"]["rows"], dumps[0]["panel"]["rows"]) << "the list stays";
}

// Frames drawn one by one, each followed by `between`; every change sends all rows again.
std::string FramesOneByOne(int count, const std::string& between) {
    std::string script = "new\nopen-panel\ntool\n";
    for (int i = 0; i < count; ++i) {
        // Twenty frames to a row, 25 points apart and 10 wide, so they never touch. For i = 27 the
        // drag goes from (175,775) to (185,765).
        const int x = (i % 20) * 25, y = 800 - (i / 20) * 25;
        script += "drag " + std::to_string(x) + " " + std::to_string(y) + " " +
                  std::to_string(x + 10) + " " + std::to_string(y - 10) + "\n" + between;
    }
    return script;
}

TEST(PluginSession, SentKeepsTheNewestTenThousandAndCountsTheRest) {
    constexpr int kFrames = 110;  // about 12,000 events in all
    std::vector<json> all;
    // A dump after every frame keeps each list short, so joining them gives the full sequence. The
    // check on sent_dropped proves that no part of it is missing.
    for (const json& dump : Dumps(FramesOneByOne(kFrames, "dump\n"), kFrames)) {
        ASSERT_EQ(dump["sent_dropped"], 0);
        for (const json& event : dump["sent"]) all.push_back(event);
    }
    // Below this size the limit would not be reached, and all.end() - 10000 would point before the
    // start of the vector.
    ASSERT_GT(all.size(), 10000u);
    // The same frames with a single dump at the end. If the full sequence has 12,000 events, 2,000
    // must be counted as dropped and the list must equal entries 2,000 to 11,999.
    const json last = Dumps(FramesOneByOne(kFrames, "") + "dump\n", 1)[0];
    ASSERT_EQ(last["sent"].size(), 10000u);
    EXPECT_EQ(last["sent_dropped"], all.size() - 10000);
    EXPECT_EQ(last["sent"], json(std::vector<json>(all.end() - 10000, all.end())));
}

TEST(PluginSession, PanelRawSendsTheRestOfTheLineAsItStands) {
    // A # there is part of the payload, not a comment.
    auto dumps = Dumps(kOneFrame +
                           "panel raw ZorlatHideAllClicked #<payload><hide>true</hide>"
                           "</payload>\ndump\n",
                       1);
    EXPECT_EQ(dumps[0]["layers"][0]["title"], "Zorlat DO NOT MODIFY");
    EXPECT_EQ(dumps[0]["layers"][0]["visible"], false);
}

TEST(PluginSession, PanelSelectBeyondTheListSelectsNothing) {
    // The list has one row, so 5 names none. The selection must be cleared, not left as it was.
    auto dumps = Dumps(kOneFrame + "dump\npanel select 5\ndump\n", 2);
    EXPECT_EQ(dumps[0]["frames"][0]["selected"], true) << "a new frame is selected";
    EXPECT_EQ(dumps[1]["frames"][0]["selected"], false);
}

struct AnswerCase {
    const char* name;
    std::string answer;  // script lines before the click
    size_t frames;
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class PlannedAnswer : public testing::TestWithParam<AnswerCase> {};

// The click at (300,650) hits the left edge of the rectangle. The question must come exactly once
// in every case; only the number of frames depends on the answer.
TEST_P(PlannedAnswer, DecidesTheConversionOfArt) {
    const AnswerCase& c = GetParam();
    auto dumps = Dumps(
        "new\nrect 300 700 420 600\nopen-panel\ntool\n" + c.answer + "click 300 650\ndump\n", 1);
    EXPECT_EQ(dumps[0]["questions"], json::array({"レイアウト枠に変更しますか？"}));
    EXPECT_EQ(dumps[0]["frames"].size(), c.frames);
}

// With no planned answer the question counts as answered no. FirstInFirstOut plans no and then yes
// for one question: taking the newest first would give 1 frame instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, PlannedAnswer,
    testing::Values(AnswerCase{"Yes", "answer yes\n", 1}, AnswerCase{"No", "answer no\n", 0},
                    AnswerCase{"NoneIsNo", "", 0},
                    AnswerCase{"FirstInFirstOut", "answer no\nanswer yes\n", 0}),
    [](const auto& test) { return std::string(test.param.name); });

// The first dialog makes a frame 120 wide from x = 50, hence the right edge at 170. The second is
// cancelled, so that frame must remain the only one.
TEST(PluginSession, ACancelledDialogCreatesNothing) {
    auto dumps = Dumps(
        "new\nopen-panel\ntool\nclick 50 500\ndialog 120 80\nclick 300 300\n"
        "dialog cancel\ndump\n",
        1);
    ASSERT_EQ(dumps[0]["frames"].size(), 1u);
    EXPECT_EQ(dumps[0]["frames"][0]["right"], 170.0);
    EXPECT_EQ(dumps[0]["dialog"]["open"], false);
}

}  // namespace
