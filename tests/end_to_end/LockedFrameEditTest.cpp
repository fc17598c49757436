// The panel's edit of a frame the user locked, or whose layer the user locked, and of a group
// that carries more than the plug-in put there: the host refuses changes inside locked art, so
// the edit opens the frame and locks it again, and the group keeps what is not the plug-in's.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EndToEndTest.h"

namespace end_to_end_test {
namespace {

// The panel's edit: ID 9, the top-left corner at (x, 300), 60 by 50.
std::string EditPayload(int x) {
    return "<payload><item>0</item><ID>9</ID><locx>" + std::to_string(x) +
           "</locx><locy>300</locy><width>60</width><height>50</height></payload>";
}

struct LockCase {
    const char* name;
    bool layerLocked;
    bool groupLocked;
};

class LockedFrameEditTest : public EndToEndTest {
  protected:
    FrameInDocument DrawFrameWithForeignContent() {
        ChooseFrameTool();
        EXPECT_EQ(user().Drag({0, 100}, {40, 60}), kNoErr);
        std::optional<FrameInDocument> frame = FrameWithId("1");
        EXPECT_TRUE(frame.has_value());
        host::DocumentEditor editor = edit();
        editor.SetEntry(frame->group, "kOTHER_Note", std::string("another program's"));
        // Behind the label, where the members' order leaves room for it.
        editor.AddAtBack(true);
        userArt = editor.AddRectangle({2, 98, 4, 96}, frame->group);
        app().interaction().AcceptChanges(&document());
        EXPECT_EQ(user().ChooseMenuItem(kPanelMenuKey), kNoErr);
        return *frame;
    }
    ArtId userArt;
};

TEST_F(LockedFrameEditTest, AnEditOfALockedFrameAppliesWholeAndLocksItAgain) {
    const LockCase cases[] = {
        {"layer locked", true, false},
        {"group locked", false, true},
        {"both locked", true, true},
    };
    const FrameInDocument before = DrawFrameWithForeignContent();
    const LayerId layer = FrameLayer()->id();
    int x = 0;
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        x += 10;  // each case moves the frame
        edit().SetLayerFlag(layer, host::model::LayerFlag::kEditable, !c.layerLocked);
        ASSERT_EQ(document().SetArtAttributes(before.group, host::model::kArtLocked,
                                              c.groupLocked ? host::model::kArtLocked : 0),
                  host::model::Status::kOk);
        EXPECT_EQ(DeliverPanel("ZorlatUpdateClicked", EditPayload(x)), 1);
        EXPECT_EQ(user().notificationResult(), kNoErr);
        EXPECT_TRUE(app().alerts().empty()) << "nothing went wrong for the user to hear of";

        std::optional<FrameInDocument> frame = FrameWithId("9");
        ASSERT_TRUE(frame.has_value()) << "the edit was not applied";
        EXPECT_EQ(frame->group, before.group) << "the same group, not a new one";
        EXPECT_EQ(frame->rectangle, (Rect{double(x), 300, double(x) + 60, 250}));
        EXPECT_EQ(FrameLayer()->editable(), !c.layerLocked) << "the layer's lock is put back";
        const host::model::Art* group = document().FindArt(before.group);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ((group->attributes() & host::model::kArtLocked) != 0, c.groupLocked)
            << "the group's lock is put back";
        EXPECT_NE(group->dictionary()->Find(host::model::InternKey("kOTHER_Note")), nullptr);
        EXPECT_NE(document().FindArt(userArt), nullptr) << "the user's art inside the group";
    }
    edit().SetLayerFlag(layer, host::model::LayerFlag::kEditable, true);
}

// What another program keeps on the frame's group reaches the saved document after the edit.
TEST_F(LockedFrameEditTest, AnotherProgramsEntriesSurviveTheEditInTheSavedFile) {
    DrawFrameWithForeignContent();
    EXPECT_EQ(DeliverPanel("ZorlatUpdateClicked", EditPayload(10)), 1);
    ASSERT_TRUE(FrameWithId("9").has_value());
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("zorlat-locked-edit-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ".json");
    ASSERT_TRUE(user().SaveAs(file).ok());
    std::stringstream text;
    {
        std::ifstream in(file);
        text << in.rdbuf();
    }
    std::filesystem::remove(file);
    EXPECT_NE(text.str().find("kOTHER_Note"), std::string::npos);
    EXPECT_NE(text.str().find("another program's"), std::string::npos);
}

}  // namespace
}  // namespace end_to_end_test
