// Rebuilding the frame list from the document: what is found, in which order, what the panel is
// sent, and what a rebuild that fails leaves behind; and a document that is saved and reopened.
#include <filesystem>

#include "FrameModelFixture.h"
#include "ReceivedPanel.h"
#include "model/FrameArtwork.h"
#include "model/FrameCollection.h"
#include "ui/ZorlatPanelController.h"

namespace frame_model_test {
namespace {

// Draws frames straight into the document, calls RebuildFrameList and checks that the collection,
// the rows sent to the panel and the host's artwork agree. A frame drawn by the fixture is not in
// the collection until a rebuild finds it. Several tests make one host function fail during a
// rebuild, then look at what the panel and the collection hold and whether the next rebuild
// recovers. The last one adds frames in the tool's order and takes the document through a file.
std::vector<std::string> IdsOf(const FrameCollection& collection) {
    std::vector<std::string> ids;
    for (const auto& frame : collection.Frames()) ids.push_back(frame.GetFrameId());
    return ids;
}

class RebuildTest : public FrameModelTest {
  protected:
    // The panel's list as the page builds it from what the plug-in sent.
    std::vector<std::string> rows() { return sent.Rows(); }
    zorlat_test::ReceivedPanel sent{session.app().extensions()};
    // Asks the plug-in anew each time, because a rebuild replaces the collection and a reference
    // kept from before it would be stale.
    FrameCollection& collection() { return *plugin().FrameList(); }
    // A frame drawn into the art group `into` (null: on top of the current layer).
    AIArtHandle Frame(const std::string& id, AIArtHandle into = nullptr,
                      AIRealRect rect = {0, 100, 50, 40}) {
        // Build takes its insertion point from this global, so it is set just before the call and
        // set back to null just after. Left set, it would send the next frame into the same group.
        FrameInsertionArt = into;
        LayoutFrame frame;
        frame.Build(rect, id);
        FrameInsertionArt = nullptr;
        return frame.groupArt;
    }
};

TEST_F(RebuildTest, ListsEveryFrameInDocumentOrderWhereverItIs) {
    host::DocumentEditor edit = editor();
    const ArtId layer1 = edit.LayerGroup(edit.FirstLayer());
    Frame("2");
    const AIArtHandle ten = Frame("10");
    const AIArtHandle three = Frame("3");
    const ArtId outer = edit.AddGroup();
    // Nested one group deep, to show that the search does not stop at the top level of a layer.
    edit.Move(host::ArtIdOf(three), host::model::Placement::kInsideOnTop, outer);
    const ArtId notAFrame = edit.AddGroup();
    // The key is present but its text is empty, and such a group does not count as a frame.
    edit.SetEntry(notAFrame, "kZORLAT_IDStr", std::string());
    const LayerId other = edit.AddLayer(u"Other");
    // A second frame with the ID \"2\", in a layer in front of the first. Both are listed, so an
    // ID does not identify a single record here.
    Frame("2", host::ArtHandle(edit.LayerGroup(other)), {5, 15, 25, 5});

    plugin().RebuildFrameList();

    // New art goes on top, so within the first layer the group holding 3 lies above 10, and 10
    // above 2. The front layer's frame comes before all of them.
    EXPECT_EQ(IdsOf(collection()), (std::vector<std::string>{"2", "3", "10", "2"}))
        << "document order: front layer first, nested frames where their group is";
    EXPECT_EQ(plugin().PanelController()->frameList, plugin().FrameList());
    ASSERT_EQ(rows().size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(rows()[i], collection().Frames()[i].GetSummaryText());
    // Bounds {5, 15, 25, 5} give a width of 25 - 5 = 20 and a height of 15 - 5 = 10.
    EXPECT_EQ(rows()[0], "2: (5,15) - (20,10)");
    for (const auto& frame : collection().Frames()) {
        ASSERT_NE(frame.labelArt, nullptr) << "records are bound to their groups";
        EXPECT_EQ(art(frame.labelArt).parent(), &art(frame.groupArt));
    }
    EXPECT_EQ(art(ten).parent(), document().FindArt(layer1)) << "found frames are not moved";
    ASSERT_NE(frameLayer(), nullptr) << "the first add made the frame layer";
    EXPECT_EQ(FrameInsertionArt, nullptr) << "opened before the layer existed";
}

TEST_F(RebuildTest, DocumentWithoutFramesGivesAnEmptyListAndNoLayer) {
    const AIArtHandle group = Frame("1");
    plugin().RebuildFrameList();
    ASSERT_EQ(rows().size(), 1u);

    editor().Delete(host::ArtIdOf(group));
    const size_t layers = layerCount();
    // The rebuild above made this layer. It is removed so that the next rebuild, which finds no
    // frames, can be seen not to make another.
    editor().DeleteLayer(host::LayerIdOf(collection().FrameLayer()));
    ASSERT_EQ(layerCount(), layers - 1);
    // Set to something on purpose: the null expected at the end then shows that the rebuild reset
    // it.
    FrameInsertionArt = host::ArtHandle(document().firstLayer()->group());
    plugin().RebuildFrameList();
    EXPECT_TRUE(rows().empty()) << "the list was cleared";
    EXPECT_TRUE(collection().Frames().empty());
    EXPECT_EQ(frameLayer(), nullptr);
    EXPECT_EQ(FrameInsertionArt, nullptr);
}

TEST_F(RebuildTest, FramesOutsideADeletedFrameLayerGetANewLayerAtTheFirstAdd) {
    host::DocumentEditor edit = editor();
    const LayerId layer = edit.AddLayer(u"Zorlat DO NOT MODIFY");
    const AIArtHandle one = Frame("1", host::ArtHandle(edit.LayerGroup(layer)));
    const AIArtHandle two = Frame("2", host::ArtHandle(edit.LayerGroup(layer)));
    // The added layer is in front at index 0, so index 1 is the layer the document began with.
    const ArtId layer1 = edit.LayerGroup(document().TopLevelLayer(1)->id());
    // Each move puts its frame on top, so 2 ends up above 1 and is listed first. Both have to
    // leave before the layer is deleted, or they would go with it.
    edit.Move(host::ArtIdOf(one), host::model::Placement::kInsideOnTop, layer1);
    edit.Move(host::ArtIdOf(two), host::model::Placement::kInsideOnTop, layer1);
    edit.DeleteLayer(layer);
    ASSERT_EQ(frameLayer(), nullptr);

    plugin().RebuildFrameList();
    EXPECT_EQ(IdsOf(collection()), (std::vector<std::string>{"2", "1"}));
    ASSERT_NE(frameLayer(), nullptr);
    EXPECT_TRUE(frameLayer()->printed());
    EXPECT_TRUE(frameLayer()->isTemplate());
    EXPECT_EQ(art(one).parent(), document().FindArt(layer1));
    EXPECT_EQ(art(two).parent(), document().FindArt(layer1));
}

TEST_F(RebuildTest, EachRebuildReplacesTheCollection) {
    Frame("1");
    plugin().RebuildFrameList();
    Frame("2");
    plugin().RebuildFrameList();
    EXPECT_EQ(IdsOf(collection()), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(rows().size(), 2u);
    // One reference belongs to the current collection. A second would mean that the replaced one
    // still held its own.
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kDictionaryRef), 1)
        << "the old collection released its dictionary";
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kMatchingArtBlock), 0);
}

TEST_F(RebuildTest, FailureWhileSendingReleasesTheBlockAndTheRecords) {
    Frame("1");
    Frame("2");
    // The first number is converted when the first row's text is made, so the scan has already
    // collected the frames and the query's art block is at stake.
    session.faults().FailFunction("AI User Suite", "NumberToText", 1,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    try {
        plugin().RebuildFrameList();
        ADD_FAILURE() << "the conversion's failure must reach the caller";
    } catch (const ai::Error& error) {
        EXPECT_EQ(error.Code(), AI_FOURCC('N', 'O', 'P', 'E'));
    }
    session.faults().Clear();
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kMatchingArtBlock), 0);
    EXPECT_TRUE(rows().empty());
    // The panel must not be left pointing at the replaced collection, even when the rebuild ends
    // in an exception.
    EXPECT_EQ(plugin().PanelController()->frameList, plugin().FrameList());

    plugin().RebuildFrameList();
    EXPECT_EQ(rows().size(), 2u) << "the next rebuild recovers";
}

TEST_F(RebuildTest, FailedQueryLeavesAnEmptyList) {
    Frame("1");
    // Gives the panel a row first, so the failed query has something old to clear. Unlike a failed
    // conversion, this failure does not reach the caller as an exception.
    plugin().RebuildFrameList();
    session.faults().FailFunction("AI Matching Art Suite", "GetMatchingArt", 1,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    plugin().RebuildFrameList();
    session.faults().Clear();
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(collection().Frames().empty());
}

// Whatever step fails, the panel never keeps rows of the old list and names the collection the
// plug-in holds; a scan that fails part way lists nothing, and a visibility that cannot be read
// costs no row.
TEST_F(RebuildTest, AFailedStepLeavesThePanelInStepWithTheNewCollection) {
    Frame("1");
    Frame("2");
    const AIErr kInjected = AI_FOURCC('N', 'O', 'P', 'E');
    // nth counts calls from the moment the fault is armed, and thrown says whether the error
    // reaches the caller. rowsLeft applies to the panel and to the collection alike.
    struct Case {
        const char* what;
        const char* suite;
        const char* function;
        int64_t nth;
        bool thrown;
        size_t rowsLeft;
    };
    // When the second ID fails, the first frame is dropped too, giving 0 rows and not 1. An
    // unreadable visibility is tolerated, and both rows remain.
    const Case cases[] = {
        {"the second frame's ID cannot be read", "AI Dictionary Suite", "GetStringEntry", 2, true,
         0},
        {"the frame layer's visibility cannot be read", "AI Layer Suite", "GetLayerVisible", 1,
         false, 2},
    };
    for (const Case& c : cases) {
        // Each case starts from two good rows, so any left over from the old list would show.
        plugin().RebuildFrameList();
        ASSERT_EQ(rows().size(), 2u) << c.what;
        session.faults().FailFunction(c.suite, c.function, c.nth, kInjected);
        // Stays kNoErr when the rebuild returns normally, which lets one comparison cover both
        // kinds of case.
        AIErr caught = kNoErr;
        try {
            plugin().RebuildFrameList();
        } catch (const ai::Error& error) {
            caught = error.Code();
        }
        session.faults().Clear();
        EXPECT_EQ(caught, c.thrown ? kInjected : kNoErr) << c.what;
        EXPECT_EQ(rows().size(), c.rowsLeft) << c.what;
        EXPECT_EQ(collection().Frames().size(), c.rowsLeft) << c.what;
        EXPECT_EQ(plugin().PanelController()->frameList, plugin().FrameList()) << c.what;
        EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kMatchingArtBlock), 0) << c.what;
    }
    plugin().RebuildFrameList();
    EXPECT_EQ(IdsOf(collection()), (std::vector<std::string>{"2", "1"})) << "the next one recovers";
}

TEST_F(RebuildTest, WithoutAnOpenDocumentTheListIsEmpty) {
    Frame("1");
    plugin().RebuildFrameList();
    ASSERT_EQ(session.app().documents().Close(&document()), host::model::Status::kOk);
    ASSERT_EQ(session.app().currentDocument(), nullptr);
    plugin().RebuildFrameList();
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(collection().Frames().empty());
    EXPECT_EQ(collection().DocumentDictionary(), nullptr);
    EXPECT_THROW(collection().NextFrameId(), ai::Error) << "no document to number frames in";
}

TEST_F(RebuildTest, SavedAndReopenedDocumentGivesTheSameFrames) {
    plugin().RebuildFrameList();
    // As the tool draws: layer first, then the number, the artwork and the record.
    for (AIRealRect rect : {AIRealRect{0, 100, 50, 40}, AIRealRect{60, 100, 90.5, 70.25},
                            AIRealRect{-20, -5, 0, -30}}) {
        FrameCollection& frames = collection();
        // The layer has to exist before FrameLayer is asked for it and its group becomes the
        // insertion point.
        frames.EnsureFrameLayer();
        AIArtHandle layerGroup = nullptr;
        ASSERT_EQ(zorlat::sAIArt()->GetFirstArtOfLayer(frames.FrameLayer(), &layerGroup), kNoErr);
        FrameInsertionArt = layerGroup;
        LayoutFrame frame;
        frame.Build(rect, std::to_string(frames.NextFrameId()));
        plugin().PanelController()->SendAddFrame(frame);
        frames.Add(frame);
    }
    // Index 1 is the middle of three frames, so it is frame 2 whether the list runs in drawing
    // order or in document order.
    collection().Frames()[1].SetFrameType(4);
    // Frames were added as 1, 2, 3, but a rebuild lists the front one first. Rebuilding before the
    // save means that both sides of the later comparison are in document order.
    plugin().RebuildFrameList();
    const std::vector<std::string> before = rows();
    ASSERT_EQ(IdsOf(collection()), (std::vector<std::string>{"3", "2", "1"}));

    // The test object's address is part of the name, which keeps tests running at the same time
    // from easily sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("zorlat-frame-model-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".json");
    ASSERT_TRUE(session.app().documents().Save(document(), file).ok());
    ASSERT_EQ(session.app().documents().Close(&document()), host::model::Status::kOk);
    auto reopened = session.app().documents().Open(file);
    // Removed before the result is checked, so a failed open leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(reopened.ok());

    plugin().RebuildFrameList();
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(IdsOf(collection()), (std::vector<std::string>{"3", "2", "1"}));
    std::vector<int32_t> types;
    for (const auto& frame : collection().Frames()) types.push_back(frame.GetFrameType());
    // The type set on frame 2 came back from the document, and a frame whose type was not set
    // reads as -1.
    EXPECT_EQ(types, (std::vector<int32_t>{-1, 4, -1}));
    ASSERT_NE(frameLayer(), nullptr);
    EXPECT_EQ(layerCount(), 2u) << "the saved frame layer is found, not made again";
    EXPECT_EQ(collection().NextFrameId(), 4);
    for (const auto& frame : collection().Frames()) {
        const std::string id = frame.GetFrameId();
        // The IDs are ASCII digits, so widening them byte by byte gives correct UTF-16.
        EXPECT_EQ(art(frame.labelArt).text()->content(), std::u16string(id.begin(), id.end()));
    }
}

}  // namespace
}  // namespace frame_model_test
