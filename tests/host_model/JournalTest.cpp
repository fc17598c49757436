/*
 * Tests the document's undo journal. Mark() gives a point to return to, changes made after it are
 * recorded, and UndoToMark() takes them back; when told to keep them, Redo() can apply them again.
 * ForgetJournal() ends the recording and makes the changes final. Most checks compare the whole
 * document as saved text before and after, then look at handles, tree links and addresses, which
 * the text does not show. The tests share a fixture that builds a small tree with a group, a path,
 * a text and a dictionary.
 */
#include <functional>

#include "ModelTestSupport.h"
#include "model/DocumentFile.h"

namespace host::model {
namespace {

using namespace testing;

// The whole document as its file text: equal text means nothing that is saved differs.
std::string Snapshot(const Document& doc) { return DocumentToJson(doc).value(); }

// Each test gets a new document in which the layer's group holds "group", with a path and below it
// a point text, and one dictionary entry, "id". SetUp takes no mark, so an undo in a test goes
// back to this tree and no further. The members are handles, which may go stale and become valid
// again as a test disposes and undoes.
class Journal : public ::testing::Test {
  protected:
    void SetUp() override {
        top = LayerGroup(doc, doc.currentLayer());
        group = MakeInside(doc, ArtKind::kGroup, top, "group");
        path = MakeInside(doc, ArtKind::kPath, group, "path");
        text = doc.NewPointText(Placement::kInsideOnBottom, group, {1, 2}).value();
        ASSERT_EQ(doc.InsertText(text, 0, u"label"), Status::kOk);
        ASSERT_EQ(doc.SetEntry(doc.ArtDictionary(group).value(), InternKey("id"), std::string("7")),
                  Status::kOk);
    }
    Document doc;
    ArtId top, group, path, text;
};

TEST_F(Journal, UndoToAMarkTakesBackEveryKindOfRecordedChange) {
    const std::string before = Snapshot(doc);
    // Compared separately at the end, where it must have grown.
    const uint64_t selectionBefore = doc.selectionRevision();
    const JournalMark mark = doc.Mark();

    const ArtId made = MakeInside(doc, ArtKind::kPath, group, "made");
    ASSERT_EQ(doc.SetSegmentCount(made, 2), Status::kOk);
    ASSERT_EQ(doc.SetArtName(path, u"renamed"), Status::kOk);
    ASSERT_EQ(doc.SetArtAttributes(group, kArtSelected, kArtSelected), Status::kOk);
    ASSERT_EQ(doc.InsertText(text, 0, u"new "), Status::kOk);
    ASSERT_EQ(doc.ApplyCharacterFeatures(text, 0, 3, {"ArialMT", 7.0}), Status::kOk);
    // The text leaves the group before the group is disposed of, so it is not disposed of with it.
    // The undo must revive the group and also put the text back inside it.
    ASSERT_EQ(doc.MoveArt(text, Placement::kAboveAll, ArtId{}), Status::kOk);
    ASSERT_EQ(doc.SetEntry(doc.ArtDictionary(group).value(), InternKey("id"), std::string("8")),
              Status::kOk);
    ASSERT_EQ(doc.SetEntry(doc.documentDictionary(), InternKey("counter"), int32_t{2}),
              Status::kOk);
    const LayerId layer = doc.InsertLayer(LayerId{}, Placement::kAboveAll).value();
    const ArtId inLayer = MakeInside(doc, ArtKind::kPath, LayerGroup(doc, layer));
    ASSERT_EQ(doc.SetLayerFlag(doc.currentLayer(), LayerFlag::kTemplate, true), Status::kOk);
    // Comes last, on top of the changes made inside the group, so the undo must revive the group's
    // contents before it can take those earlier changes back.
    ASSERT_EQ(doc.DisposeArt(group), Status::kOk);
    // Without a visible difference here, the comparison after the undo would prove nothing.
    ASSERT_NE(Snapshot(doc), before);

    ASSERT_EQ(doc.UndoToMark(mark), Status::kOk);
    EXPECT_EQ(Snapshot(doc), before);
    // Disposed art comes back under its old handles; art made after the mark is gone for good.
    EXPECT_EQ(doc.FindArt(path)->parent(), doc.FindArt(group));
    EXPECT_EQ(doc.FindDictionary(doc.ArtDictionary(group).value())->owner(), doc.FindArt(group));
    for (ArtId gone : {made, inLayer}) EXPECT_EQ(doc.FindArt(gone), nullptr);
    EXPECT_EQ(doc.FindLayer(layer), nullptr);
    EXPECT_EQ(doc.FindArt(group)->attributes() & kArtSelected, 0u);
    // Undo changes the selection too, so the revision moves on and does not return to its old
    // value; code that remembers a revision can then tell that it must look again.
    EXPECT_GT(doc.selectionRevision(), selectionBefore);
    EXPECT_EQ(ChildNames(doc, top), "group");
    // The text was made at the bottom of the group and must return to that position, not just to
    // that parent.
    EXPECT_EQ(doc.FindArt(group)->lastChild(), doc.FindArt(text));
}

TEST_F(Journal, UndoingALayerDeletionPutsItsSubLayersAndArtBackInPlace) {
    const LayerId parent = doc.currentLayer();
    // One sub-layer goes on top and one at the bottom, so their order is known: s1, then s2.
    const LayerId s1 = doc.InsertLayer(parent, Placement::kInsideOnTop).value();
    const LayerId s2 = doc.InsertLayer(parent, Placement::kInsideOnBottom).value();
    const ArtId inS1 = MakeInside(doc, ArtKind::kPath, LayerGroup(doc, s1), "inS1");
    // A layer that remains when the parent is deleted, and so becomes the current one.
    const LayerId other = doc.InsertLayer(LayerId{}, Placement::kBelowAll).value();
    const std::string before = Snapshot(doc);
    const JournalMark mark = doc.Mark();
    // Deleted separately before its parent, so the undo must first bring back the parent with s2
    // and then put s1 in front of s2 again.
    ASSERT_EQ(doc.DeleteLayer(s1), Status::kOk);
    ASSERT_EQ(doc.DeleteLayer(parent), Status::kOk);
    EXPECT_EQ(doc.currentLayer(), other);
    ASSERT_EQ(doc.UndoToMark(mark), Status::kOk);
    EXPECT_EQ(Snapshot(doc), before);
    EXPECT_EQ(doc.FindLayer(parent)->firstSubLayer(), doc.FindLayer(s1));
    EXPECT_EQ(doc.FindLayer(s1)->next(), doc.FindLayer(s2));
    EXPECT_EQ(doc.LayerOfArt(inS1), s1);
    // Layers and their groups form two linked trees, and both must be restored: the group of s1 is
    // again the first child of the parent's group.
    EXPECT_EQ(doc.FindArt(LayerGroup(doc, parent))->firstChild(), doc.FindArt(LayerGroup(doc, s1)));
}

TEST_F(Journal, RepeatedUndoAndRedrawLikeADragLeavesOnlyTheLastDrawing) {
    const JournalMark mark = doc.Mark();
    const size_t before = doc.artCount();
    std::vector<ArtId> previous;
    for (int step = 0; step < 50; ++step) {
        // The same mark serves all 50 rounds. In the first there is nothing to undo, and the call
        // must still succeed.
        ASSERT_EQ(doc.UndoToMark(mark), Status::kOk);
        for (ArtId old : previous) ASSERT_EQ(doc.FindArt(old), nullptr) << step;
        previous.clear();
        for (int i = 0; i < 3; ++i)
            previous.push_back(Make(doc, ArtKind::kPath, Placement::kAboveAll, ArtId{}));
        // The number stays at three above the start. If an undo left drawings behind, it would
        // grow by three in each round.
        ASSERT_EQ(doc.artCount(), before + 3);
    }
    // The last three arts are not undone: forgetting the journal keeps the document as it is and
    // only gives up the way back.
    doc.ForgetJournal();
    EXPECT_FALSE(doc.recording());
    for (ArtId kept : previous) EXPECT_NE(doc.FindArt(kept), nullptr);
}

TEST_F(Journal, ForgettingFreesDisposedArtForGoodAndInvalidatesMarks) {
    const JournalMark mark = doc.Mark();
    ASSERT_EQ(doc.DisposeArt(group), Status::kOk);
    doc.ForgetJournal();
    // The mark belongs to a journal that is gone, so it is refused and the document is not
    // changed.
    EXPECT_EQ(doc.UndoToMark(mark), Status::kBadParameter);
    EXPECT_EQ(doc.FindArt(group), nullptr);
    EXPECT_EQ(doc.FindArt(path), nullptr);
    // A new journal starts where the old one ended; undo reaches only its own changes.
    const JournalMark next = doc.Mark();
    const ArtId made = MakeInside(doc, ArtKind::kPath, top);
    ASSERT_EQ(doc.UndoToMark(next), Status::kOk);
    EXPECT_EQ(doc.FindArt(made), nullptr);
    // The group went for good with the path and text in it, and the undo removed the new path,
    // which leaves one art.
    EXPECT_EQ(doc.artCount(), 1u);  // the layer group
}

TEST_F(Journal, TheNonRecordedDictionaryAndUnrecordedStateSurviveUndo) {
    const JournalMark mark = doc.Mark();
    ASSERT_EQ(doc.SetEntry(doc.nonRecordedDictionary(), InternKey("kept"), true), Status::kOk);
    // Entering isolation is a state of the document and not a recorded change, so the undo below
    // leaves it on.
    ASSERT_EQ(doc.EnterIsolation(group), Status::kOk);
    ASSERT_EQ(doc.UndoToMark(mark), Status::kOk);
    EXPECT_NE(doc.FindDictionary(doc.nonRecordedDictionary())->Find(InternKey("kept")), nullptr);
    EXPECT_TRUE(doc.inIsolationMode());
}

TEST_F(Journal, UndoingTheCreationOfTheIsolatedGroupOrCurrentLayerLeavesThemSafely) {
    const LayerId first = doc.currentLayer();
    const JournalMark mark = doc.Mark();
    const LayerId layer = doc.InsertLayer(LayerId{}, Placement::kAboveAll).value();
    // The current layer and the isolated group are both made after the mark, so the undo removes
    // the very objects that the document's state refers to.
    ASSERT_EQ(doc.SetCurrentLayer(layer), Status::kOk);
    const ArtId isolated = Make(doc, ArtKind::kGroup, Placement::kAboveAll, ArtId{});
    ASSERT_EQ(doc.EnterIsolation(isolated), Status::kOk);
    ASSERT_EQ(doc.UndoToMark(mark), Status::kOk);
    EXPECT_FALSE(doc.inIsolationMode());
    // The layer that was current is gone, so the document must fall back on one that exists.
    EXPECT_EQ(doc.currentLayer(), first);
    // No reference art is given, so the document has to find a place itself; a leftover reference
    // to the removed layer or group would show here.
    EXPECT_TRUE(doc.NewArt(ArtKind::kPath, Placement::kAboveAll, ArtId{}).ok());
}

// One step per kind of recorded change: undone and redone, the document is saved as it was
// after the step, with the same handles.
struct RedoCase {
    const char* name;
    // An ASSERT that fails inside a step leaves only the step; the test body goes on to its own
    // checks.
    std::function<void(Document&, ArtId top, ArtId group, ArtId path, ArtId text)> step;
};

// Runs the test below once for each row of kRedoCases, each time on the fixture's new tree.
class JournalRedo : public Journal, public ::testing::WithParamInterface<RedoCase> {};

TEST_P(JournalRedo, RedoAfterUndoGivesBackTheDocumentOfTheStep) {
    const std::string before = Snapshot(doc);
    const JournalMark mark = doc.Mark();
    GetParam().step(doc, top, group, path, text);
    const std::string after = Snapshot(doc);
    // A step that changes nothing in the saved text would let every later comparison pass.
    ASSERT_NE(after, before);
    const LayerId layerAfter = doc.currentLayer();

    // The second argument keeps the undone changes for Redo(); without it they are dropped.
    ASSERT_EQ(doc.UndoToMark(mark, true), Status::kOk);
    ASSERT_EQ(Snapshot(doc), before);
    ASSERT_TRUE(doc.canRedo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Snapshot(doc), after);
    EXPECT_EQ(doc.currentLayer(), layerAfter);
    // One Redo() gives back everything the one undo took, however many changes the step made, so
    // nothing is left for a second.
    EXPECT_FALSE(doc.canRedo());
    // The redone step is recorded again: it can be undone and redone once more.
    ASSERT_EQ(doc.UndoToMark(mark, true), Status::kOk);
    EXPECT_EQ(Snapshot(doc), before);
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(Snapshot(doc), after);
}

const RedoCase kRedoCases[] = {
    {"Create",
     [](Document& d, ArtId, ArtId g, ArtId, ArtId) {
         const ArtId made = MakeInside(d, ArtKind::kPath, g, "made");
         // Filled after it was made, so the redo must bring back the art together with its
         // segments.
         ASSERT_EQ(d.SetSegmentCount(made, 2), Status::kOk);
     }},
    {"Dispose",
     [](Document& d, ArtId, ArtId g, ArtId, ArtId) { ASSERT_EQ(d.DisposeArt(g), Status::kOk); }},
    {"Move", [](Document& d, ArtId, ArtId, ArtId,
                ArtId t) { ASSERT_EQ(d.MoveArt(t, Placement::kAboveAll, ArtId{}), Status::kOk); }},
    {"ChangeNameAndSelection",
     [](Document& d, ArtId, ArtId g, ArtId p, ArtId) {
         // Two arts are changed, one in its name and one in its selection, and a single undo must
         // restore both.
         ASSERT_EQ(d.SetArtName(p, u"renamed"), Status::kOk);
         ASSERT_EQ(d.SetArtAttributes(g, kArtSelected, kArtSelected), Status::kOk);
     }},
    {"ChangeText", [](Document& d, ArtId, ArtId, ArtId,
                      ArtId t) { ASSERT_EQ(d.InsertText(t, 0, u"new "), Status::kOk); }},
    {"DictionaryEntries",
     [](Document& d, ArtId, ArtId g, ArtId, ArtId) {
         ASSERT_EQ(d.SetEntry(d.ArtDictionary(g).value(), InternKey("id"), std::string("8")),
                   Status::kOk);
         ASSERT_EQ(d.SetEntry(d.documentDictionary(), InternKey("counter"), int32_t{2}),
                   Status::kOk);
     }},
    // A record of the selection or a name keeps no copy of the content: the content changed
    // between them must still come back at each undo and redo, past the inline places too.
    {"SelectionAroundPathEdits",
     [](Document& d, ArtId, ArtId, ArtId p, ArtId) {
         ASSERT_EQ(d.SetArtAttributes(p, kArtSelected, kArtSelected), Status::kOk);
         ASSERT_EQ(d.SetSegmentCount(p, 3), Status::kOk);
         const Segment grown[] = {{{1, 2}, {1, 2}, {1, 2}, true},
                                  {{3, 4}, {3, 4}, {5, 6}, false},
                                  {{7, 8}, {7, 8}, {7, 8}, true}};
         ASSERT_EQ(d.SetSegments(p, 0, grown), Status::kOk);
         ASSERT_EQ(d.SetArtName(p, u"edited"), Status::kOk);
         // The path goes from three segments to six and at the end down to two, so both undo and
         // redo have to restore different lengths and not only different values.
         ASSERT_EQ(d.SetSegmentCount(p, 6), Status::kOk);
         ASSERT_EQ(d.SetSegments(p, 3, grown), Status::kOk);
         ASSERT_EQ(d.SetArtAttributes(p, kArtSelected | kArtLocked, kArtLocked), Status::kOk);
         PathStyle style;
         style.dashes = {1, 2};
         ASSERT_EQ(d.SetPathStyle(p, style), Status::kOk);
         ASSERT_EQ(d.SetShowCenter(p, true), Status::kOk);
         ASSERT_EQ(d.SetSegmentCount(p, 2), Status::kOk);
     }},
    {"DictionaryEntriesPastTheInlinePlaces",
     [](Document& d, ArtId, ArtId g, ArtId, ArtId) {
         const DictionaryId dictionary = d.ArtDictionary(g).value();
         // With "id" these make four entries. Deleting "id" leaves three, and "b" then changes
         // from text to a number, so the redo must restore count, order and type of value.
         for (const char* key : {"a", "b", "c"})
             ASSERT_EQ(d.SetEntry(dictionary, InternKey(key), std::string(key)), Status::kOk);
         ASSERT_EQ(d.DeleteEntry(dictionary, InternKey("id")), Status::kOk);
         ASSERT_EQ(d.SetEntry(dictionary, InternKey("b"), 2.5), Status::kOk);
     }},
    {"LayerCreatedWithArt",
     [](Document& d, ArtId, ArtId, ArtId, ArtId) {
         const LayerId layer = d.InsertLayer(LayerId{}, Placement::kAboveAll).value();
         MakeInside(d, ArtKind::kPath, LayerGroup(d, layer), "inLayer");
     }},
    {"LayerChangedAndDeleted",
     [](Document& d, ArtId, ArtId, ArtId, ArtId) {
         // This layer holds all that the fixture built. The new layer is made first, so that one
         // remains to become current when this one is deleted.
         const LayerId first = d.currentLayer();
         const LayerId layer = d.InsertLayer(LayerId{}, Placement::kAboveAll).value();
         ASSERT_EQ(d.SetLayerFlag(layer, LayerFlag::kTemplate, true), Status::kOk);
         ASSERT_EQ(d.DeleteLayer(first), Status::kOk);
     }},
};

// The names become part of the test names, for which GoogleTest wants letters, digits and
// underscores only, and no name twice.
std::string CaseName(const ::testing::TestParamInfo<RedoCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, JournalRedo, ::testing::ValuesIn(kRedoCases), CaseName);

// A rectangle's segments, a label's one run and a frame's entries stay in the document's own
// storage when an undo or redo puts the journal's copy back, instead of taking the copy's place.
TEST_F(Journal, SmallPathsTextsAndDictionariesStayInPlaceThroughUndoAndRedo) {
    const DictionaryId dictionary = doc.ArtDictionary(group).value();
    // These pointers are used across the undo and the redo, which works because an art keeps its
    // address while the document changes.
    const Art* art = doc.FindArt(path);
    const Art* label = doc.FindArt(text);
    const JournalMark mark = doc.Mark();
    ASSERT_EQ(doc.SetSegmentCount(path, 4), Status::kOk);
    ASSERT_EQ(doc.SetEntry(dictionary, InternKey("type"), std::string("frame")), Status::kOk);
    // Covers all five characters of "label", so the text still has a single run afterwards.
    ASSERT_EQ(doc.ApplyCharacterFeatures(text, 0, 5, {"ArialMT", 7.0}), Status::kOk);
    // The addresses are taken after the changes and before the undo, so they are the storage that
    // both the undo and the redo must write into.
    const Segment* segments = art->path()->segments.data();
    const auto* entries = doc.FindDictionary(dictionary)->entries().data();
    const TextRun* runs = label->text()->runs().data();
    ASSERT_TRUE(art->path()->segments.isInline());
    ASSERT_TRUE(doc.FindDictionary(dictionary)->entries().isInline());
    ASSERT_TRUE(label->text()->runs().isInline());
    // The undo has to come first, as it provides what the redo then applies.
    for (const bool redo : {false, true}) {
        if (redo)
            ASSERT_TRUE(doc.Redo());
        else
            ASSERT_EQ(doc.UndoToMark(mark, true), Status::kOk);
        // The fixture gave the path no segments, so the undo leaves zero and the redo gives back
        // four. The dictionary goes in the same way between one entry and two, and the label's
        // size between 12 and 7.
        EXPECT_EQ(art->path()->segments.size(), redo ? 4u : 0u) << redo;
        EXPECT_EQ(doc.FindDictionary(dictionary)->size(), redo ? 2u : 1u) << redo;
        EXPECT_EQ(label->text()->runs()[0].features.size, redo ? 7.0 : 12.0) << redo;
        // An equal address means that the content was copied into the document's own storage;
        // taking over the journal's copy would show as another address.
        EXPECT_EQ(art->path()->segments.data(), segments) << redo;
        EXPECT_EQ(doc.FindDictionary(dictionary)->entries().data(), entries) << redo;
        EXPECT_EQ(label->text()->runs().data(), runs) << redo;
    }
}

TEST_F(Journal, RedoneArtKeepsItsHandleAndANewChangeDropsWhatWasUndone) {
    const JournalMark mark = doc.Mark();
    const ArtId made = MakeInside(doc, ArtKind::kPath, group, "made");
    ASSERT_EQ(doc.UndoToMark(mark, true), Status::kOk);
    EXPECT_EQ(doc.FindArt(made), nullptr);
    ASSERT_TRUE(doc.Redo());
    ASSERT_NE(doc.FindArt(made), nullptr);
    EXPECT_EQ(doc.FindArt(made)->parent(), doc.FindArt(group));

    ASSERT_EQ(doc.UndoToMark(mark, true), Status::kOk);
    // A new change after an undo starts another course of events, in which the kept changes no
    // longer fit, so they are dropped and the undone path stays gone.
    ASSERT_EQ(doc.SetArtName(path, u"other"), Status::kOk);
    EXPECT_FALSE(doc.canRedo());
    EXPECT_FALSE(doc.Redo());
    EXPECT_EQ(doc.FindArt(made), nullptr);
    // Without keeping, an undo leaves nothing to redo, as a drag's feedback needs.
    ASSERT_EQ(doc.UndoToMark(mark), Status::kOk);
    EXPECT_FALSE(doc.Redo());
}

}  // namespace
}  // namespace host::model
