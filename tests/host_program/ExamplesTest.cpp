// The shipped examples, run end to end as a user runs them: each succeeds without a complaint
// on standard error, tells its story in its dumps, and draws the picture it should.
#include <gtest/gtest.h>

#include "HostSession.h"
#include "ProgramTestSupport.h"
#include "SvgRendering.h"

namespace {

using host_program_test::IsDark;
using host_program_test::IsWhite;
using host_program_test::Picture;
using host_program_test::ProgramResult;
using host_program_test::TemporaryFolder;
using nlohmann::json;

const std::filesystem::path kExamples = ZORLAT_EXAMPLES_DIR;

// The example runs in a folder of its own, as the current folder, since its files are
// relative paths.
class ExampleRun {
  public:
    explicit ExampleRun(const std::string& name) {
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
        result_ = host_program_test::RunProgram({"run", (kExamples / name).string(), "--svg",
                                                 svg().string(), "--prefs",
                                                 (folder_ / "preferences.json").string(),
                                                 "--plugin", zorlat_test::PluginFile().string()});
        std::filesystem::current_path(before);
    }

    const ProgramResult& result() const { return result_; }
    const json& dump(size_t index) const { return result_.dumps.at(index); }
    std::filesystem::path svg() const { return folder_ / "picture.svg"; }
    const TemporaryFolder& folder() const { return folder_; }

    // The rendered picture, or nothing when rendering cannot be done here.
    std::optional<Picture> Render(std::string& why) const {
        return host_program_test::RenderSvg(svg(), why);
    }

  private:
    TemporaryFolder folder_;
    ProgramResult result_;
};

struct FrameSeen {
    std::string id;
    double left, top, right, bottom;
    bool selected;
};

// The frames of a dump, as ID, rectangle and selection.
std::vector<FrameSeen> Frames(const json& dump) {
    std::vector<FrameSeen> frames;
    for (const json& f : dump["frames"])
        frames.push_back({f["id"], f["left"], f["top"], f["right"], f["bottom"], f["selected"]});
    return frames;
}

void ExpectFrames(const json& dump, const std::vector<FrameSeen>& expected) {
    const std::vector<FrameSeen> seen = Frames(dump);
    ASSERT_EQ(seen.size(), expected.size()) << dump["frames"].dump();
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].id, expected[i].id) << "frame " << i;
        EXPECT_EQ(seen[i].left, expected[i].left) << "frame " << seen[i].id;
        EXPECT_EQ(seen[i].top, expected[i].top) << "frame " << seen[i].id;
        EXPECT_EQ(seen[i].right, expected[i].right) << "frame " << seen[i].id;
        EXPECT_EQ(seen[i].bottom, expected[i].bottom) << "frame " << seen[i].id;
        EXPECT_EQ(seen[i].selected, expected[i].selected) << "frame " << seen[i].id;
    }
}

const json& LayerTitled(const json& dump, const std::string& title) {
    for (const json& layer : dump["layers"])
        if (layer["title"] == title) return layer;
    static const json none;
    ADD_FAILURE() << "no layer " << title << " in " << dump["layers"].dump();
    return none;
}

constexpr const char* kFrameLayer = "Zorlat DO NOT MODIFY";

TEST(Examples, DrawAndSize) {
    ExampleRun run("01-draw-and-size.script");
    ASSERT_EQ(run.result().status, 0) << run.result().err;
    EXPECT_EQ(run.result().err, "");
    ASSERT_EQ(run.result().dumps.size(), 1u) << run.result().out;
    const json& end = run.dump(0);

    // Dragged, sized through the dialog (the cancelled one made nothing), converted from the
    // rectangle; the last click selected frame 1 alone. The newest frame is in front.
    ExpectFrames(end, {{"3", 300, 700, 420, 600, false},
                       {"2", 50, 500, 170, 420, false},
                       {"1", 50, 750, 250, 600, true}});
    EXPECT_EQ(end["counter"], 4);
    EXPECT_EQ(end["questions"], json::array({"レイアウト枠に変更しますか？"}));
    EXPECT_EQ(end["alerts"], json::array());
    EXPECT_EQ(LayerTitled(end, "Artwork")["art"], 1) << "the converted rectangle stays";
    EXPECT_EQ(LayerTitled(end, kFrameLayer)["visible"], true);

    EXPECT_EQ(end["panel"]["open"], true);
    // Shown sorted by ID (the preferences' default); the item index is the plug-in's own.
    EXPECT_EQ(end["panel"]["rows"],
              json::array({"1: (50,750) - (200,150)", "2: (50,500) - (120,80)",
                           "3: (300,700) - (120,100)"}));
    EXPECT_EQ(end["panel"]["item"]["ID"], "1");
    EXPECT_EQ(end["panel"]["item"]["item"], "2");
    EXPECT_EQ(end["dialog"]["open"], false) << "the dialog closes itself once it has answered";
    EXPECT_EQ(end["dialog"]["request"]["default"], "<height>100</height><width>100</width>");
    EXPECT_NE(run.result().out.find("Panel (open), 3 rows:\n  1: (50,750) - (200,150)\n"
                                    "  2: (50,500) - (120,80)\n  3: (300,700) - (120,100)\n"),
              std::string::npos)
        << run.result().out;
}

TEST(ExamplePictures, DrawAndSize) {
    ExampleRun run("01-draw-and-size.script");
    ASSERT_EQ(run.result().status, 0) << run.result().err;
    std::string why;
    std::optional<Picture> picture = run.Render(why);
    if (!picture) GTEST_SKIP() << why;
    EXPECT_TRUE(IsDark(picture->DarkestNear(50, 675))) << "frame 1's left edge";
    EXPECT_TRUE(IsDark(picture->DarkestNear(150, 675))) << "where frame 1's diagonals cross";
    EXPECT_TRUE(IsDark(picture->DarkestNear(110, 420))) << "frame 2's bottom edge";
    EXPECT_TRUE(IsWhite(picture->AtPoint(60, 460))) << "inside frame 2, off its lines";
    EXPECT_TRUE(IsDark(picture->DarkestNear(420, 650))) << "frame 3 over the rectangle";
}

TEST(Examples, EditInThePanel) {
    ExampleRun run("02-edit-in-the-panel.script");
    ASSERT_EQ(run.result().status, 0) << run.result().err;
    EXPECT_EQ(run.result().err, "");
    ASSERT_EQ(run.result().dumps.size(), 4u) << run.result().out;

    // The list's second row is frame 1: choosing it selects it.
    ExpectFrames(run.dump(0), {{"2", 300, 750, 400, 650, false}, {"1", 50, 750, 250, 600, true}});
    EXPECT_EQ(run.dump(0)["panel"]["item"]["ID"], "1");

    // The ID with a letter was refused with a message; the next edit renumbered, moved and
    // resized frame 1, whose group stays where it was among the frames.
    const json& edited = run.dump(1);
    EXPECT_EQ(edited["alerts"], json::array({"無効な数値です。"}));
    ExpectFrames(edited, {{"2", 300, 750, 400, 650, false}, {"7", 40, 760, 260, 600, true}});
    EXPECT_EQ(edited["panel"]["rows"],
              json::array({"2: (300,750) - (100,100)", "7: (40,760) - (220,160)"}));
    EXPECT_EQ(edited["counter"], 3) << "editing an ID takes no number";

    EXPECT_EQ(LayerTitled(run.dump(2), kFrameLayer)["visible"], false) << "hide all";
    EXPECT_EQ(LayerTitled(run.dump(3), kFrameLayer)["visible"], true) << "show all";
    EXPECT_EQ(run.dump(3)["frames"].size(), 2u);
}

TEST(ExamplePictures, EditInThePanel) {
    ExampleRun run("02-edit-in-the-panel.script");
    ASSERT_EQ(run.result().status, 0) << run.result().err;
    std::string why;
    std::optional<Picture> picture = run.Render(why);
    if (!picture) GTEST_SKIP() << why;
    EXPECT_TRUE(IsDark(picture->DarkestNear(40, 700))) << "frame 7's left edge where it moved";
    EXPECT_TRUE(IsWhite(picture->DarkestNear(250, 700))) << "where frame 1's right edge was";
}

TEST(Examples, SaveAndReopen) {
    ExampleRun run("03-save-and-reopen.script");
    ASSERT_EQ(run.result().status, 0) << run.result().err;
    EXPECT_EQ(run.result().err, "");
    ASSERT_EQ(run.result().dumps.size(), 2u) << run.result().out;

    // Frame 2 moved down by 100, frame 1 deleted, no frame made in isolation mode.
    const json& before = run.dump(0);
    ExpectFrames(before, {{"2", 300, 650, 400, 550, true}});
    EXPECT_EQ(before["alerts"], json::array({"編集モードではレイアウト枠を作成できません。"}));
    EXPECT_EQ(before["isolation"], false);
    EXPECT_EQ(before["counter"], 3);

    // After the restart the reopened document goes on numbering from its counter.
    const json& after = run.dump(1);
    EXPECT_TRUE(std::filesystem::exists(run.folder() / "story.zdoc"));
    EXPECT_EQ(after["document"]["file"], "story.zdoc");
    ExpectFrames(after, {{"3", 450, 750, 550, 650, true}, {"2", 300, 650, 400, 550, false}});
    EXPECT_EQ(after["counter"], 4);
    EXPECT_EQ(after["alerts"].size(), 1u) << "what was shown before the restart stays shown";
    EXPECT_EQ(LayerTitled(after, "Artwork")["art"], 1);
    EXPECT_EQ(LayerTitled(after, kFrameLayer)["visible"], false);
    EXPECT_EQ(after["panel"]["rows"],
              json::array({"2: (300,650) - (100,100)", "3: (450,750) - (100,100)"}));
}

TEST(ExamplePictures, SaveAndReopen) {
    ExampleRun run("03-save-and-reopen.script");
    ASSERT_EQ(run.result().status, 0) << run.result().err;
    // All frames hidden: the artwork alone is drawn.
    std::string why;
    std::optional<Picture> picture = run.Render(why);
    if (!picture) GTEST_SKIP() << why;
    EXPECT_TRUE(IsDark(picture->DarkestNear(250, 600))) << "the rectangle's left edge";
    EXPECT_TRUE(IsWhite(picture->DarkestNear(300, 600))) << "frame 2's edge on the hidden layer";
    EXPECT_TRUE(IsWhite(picture->DarkestNear(450, 680))) << "frame 3's edge on the hidden layer";
}

}  // namespace
