// The log of arts whose drawing may have changed, which the served page follows: every edit that
// changes what an art looks like or where it lies names that art, undone or redone as well, and
// every change of layers advances the layers' revision instead.
#include <functional>
#include <span>

#include "ModelTestSupport.h"

namespace host::model {
namespace {

using namespace testing;

// A layer holding a group with a path and a text, recording.
struct Scene {
    // The mark is taken last, so undoing to it takes back only what a test does and leaves the
    // group, path and text standing.
    Scene() {
        top = LayerGroup(doc, doc.currentLayer());
        group = MakeInside(doc, ArtKind::kGroup, top, "group");
        path = MakeInside(doc, ArtKind::kPath, group, "path");
        text = doc.NewPointText(Placement::kInsideOnBottom, group, {1, 2}).value();
        mark = doc.Mark();
    }
    // The position just past the newest entry. `first` is the position of arts[0], so with first
    // 10 and three arts held the end is 13, and whatever is logged next lands there or later.
    uint64_t End() const {
        const Document::PictureChanges changes = doc.pictureChanges();
        return changes.first + changes.arts.size();
    }
    // Whether the log names the art after position `from`.
    bool Logged(uint64_t from, ArtId art) const {
        const Document::PictureChanges changes = doc.pictureChanges();
        // The log must still reach back to `from`. If `first` were larger, the unsigned
        // subtraction below would wrap to a huge index, the loop would not run and the art would
        // count as not named; this line tells that failure apart.
        EXPECT_LE(changes.first, from);
        // Positions become indexes by taking off `first`: from 12 with first 10 starts the search
        // at arts[2].
        for (size_t i = from - changes.first; i < changes.arts.size(); ++i)
            if (changes.arts[i] == art) return true;
        return false;
    }
    Document doc;
    ArtId top, group, path, text;
    JournalMark mark;
};

// One row of the table. The arts come in as parameters because each row runs on a scene of its
// own, whose ids don't exist yet when the table is built.
struct ArtEdit {
    const char* name;
    std::function<Status(Document&, ArtId group, ArtId path, ArtId text)> edit;
    // Which art the log must name: 0 the group, 1 the path, 2 the text.
    int named;
};

// Each row is done, undone and redone on a fresh scene, and the log is searched after each of the
// three steps for the one art the row expects. Other arts may be logged too; that is not checked.
TEST(PictureChanges, EveryEditOfAnArtNamesItDoneUndoneAndRedone) {
    PathStyle red;
    red.fillOn = true;
    red.fillColor.magenta = 1;
    const Segment corner{{5, 5}, {5, 5}, {5, 5}, true};
    const ArtEdit edits[] = {
        {"segments", [](Document& d, ArtId, ArtId p, ArtId) { return d.SetSegmentCount(p, 3); }, 1},
        {"one segment",
         [&](Document& d, ArtId, ArtId p, ArtId) {
             // The count is set first so that index 0 exists when the corner is written to it.
             EXPECT_EQ(d.SetSegmentCount(p, 1), Status::kOk);
             return d.SetSegments(p, 0, std::span(&corner, 1));
         },
         1},
        {"closed", [](Document& d, ArtId, ArtId p, ArtId) { return d.SetPathClosed(p, true); }, 1},
        {"style", [&](Document& d, ArtId, ArtId p, ArtId) { return d.SetPathStyle(p, red); }, 1},
        {"hidden",
         [](Document& d, ArtId, ArtId p, ArtId) {
             return d.SetArtAttributes(p, kArtHidden, kArtHidden);
         },
         1},
        {"group hidden",
         [](Document& d, ArtId g, ArtId, ArtId) {
             return d.SetArtAttributes(g, kArtHidden, kArtHidden);
         },
         0},
        {"text anchor",
         [](Document& d, ArtId, ArtId, ArtId t) {
             return d.SetTextAnchor(t, {9, 9});
         },
         2},
        {"text inserted",
         [](Document& d, ArtId, ArtId, ArtId t) { return d.InsertText(t, 0, u"label"); }, 2},
        {"text font",
         [](Document& d, ArtId, ArtId, ArtId t) {
             // The text was made without characters, so three go in first to give the font
             // something to apply to.
             EXPECT_EQ(d.InsertText(t, 0, u"abc"), Status::kOk);
             return d.ApplyCharacterFeatures(t, 0, 2, {"ArialMT", 7.0});
         },
         2},
        {"moved",
         [](Document& d, ArtId, ArtId p, ArtId) {
             // Placing above all needs no reference art, hence the empty id.
             return d.MoveArt(p, Placement::kAboveAll, ArtId{});
         },
         1},
        {"disposed", [](Document& d, ArtId, ArtId p, ArtId) { return d.DisposeArt(p); }, 1},
        {"group disposed", [](Document& d, ArtId g, ArtId, ArtId) { return d.DisposeArt(g); }, 0},
    };
    for (const ArtEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        Scene scene;
        const ArtId arts[] = {scene.group, scene.path, scene.text};
        // The order of this array has to match the numbers in `named`: 0 group, 1 path, 2 text.
        const ArtId named = arts[edit.named];
        const uint64_t layers = scene.doc.layersRevision();
        uint64_t from = scene.End();
        // A failed assertion here leaves the whole test, so the rows after it don't run; a failed
        // expectation lets them go on.
        ASSERT_EQ(edit.edit(scene.doc, scene.group, scene.path, scene.text), Status::kOk);
        // Only ids are compared, so an art that the edit has disposed can be looked for as well.
        EXPECT_TRUE(scene.Logged(from, named)) << "done";
        // The end is taken again before each step, otherwise an entry logged by the step before
        // would satisfy the next check.
        from = scene.End();
        // The second argument is passed only here, where a redo follows; the other tests leave it
        // out and never redo.
        ASSERT_EQ(scene.doc.UndoToMark(scene.mark, true), Status::kOk);
        EXPECT_TRUE(scene.Logged(from, named)) << "undone";
        from = scene.End();
        ASSERT_TRUE(scene.doc.Redo());
        EXPECT_TRUE(scene.Logged(from, named)) << "redone";
        // The revision was read before the edit, so this one comparison covers doing, undoing and
        // redoing.
        EXPECT_EQ(scene.doc.layersRevision(), layers) << "an art's edit is not a layers' change";
    }
}

TEST(PictureChanges, NewArtIsNamedAndLayerChangesAdvanceTheLayersRevision) {
    Scene scene;
    const uint64_t from = scene.End();
    const ArtId made = MakeInside(scene.doc, ArtKind::kPath, scene.top);
    EXPECT_TRUE(scene.Logged(from, made));

    const struct {
        const char* name;
        std::function<Status(Document&)> change;
    } changes[] = {
        {"inserted", [](Document& d) { return d.InsertLayer({}, Placement::kAboveAll).status(); }},
        {"titled", [](Document& d) { return d.SetLayerTitle(d.currentLayer(), u"Renamed"); }},
        {"hidden",
         [](Document& d) { return d.SetLayerFlag(d.currentLayer(), LayerFlag::kVisible, false); }},
        {"deleted",
         [](Document& d) {
             // The row adds a layer of its own to delete, so the scene's layer with its arts
             // stays.
             const LayerId second = d.InsertLayer({}, Placement::kAboveAll).value();
             return d.DeleteLayer(second);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        Scene layered;
        uint64_t revision = layered.doc.layersRevision();
        ASSERT_EQ(change.change(layered.doc), Status::kOk);
        // Only a higher number is asked for, not one more, since a row may change layers twice, as
        // the deletion does.
        EXPECT_GT(layered.doc.layersRevision(), revision) << "done";
        revision = layered.doc.layersRevision();
        ASSERT_EQ(layered.doc.UndoToMark(layered.mark), Status::kOk);
        // Undoing has to raise the revision further instead of restoring the old number, so that
        // whoever remembers the last number seen notices the undo too.
        EXPECT_GT(layered.doc.layersRevision(), revision) << "undone";
    }
}

TEST(PictureChanges, EntriesRevisionFollowsEntriesAndTheArtsThatCarryThem) {
    Scene scene;
    uint64_t revision = scene.doc.entriesRevision();
    const DictionaryId dictionary = scene.doc.ArtDictionary(scene.group).value();
    ASSERT_EQ(scene.doc.SetEntry(dictionary, InternKey("id"), std::string("7")), Status::kOk);
    EXPECT_GT(scene.doc.entriesRevision(), revision) << "entry set";
    revision = scene.doc.entriesRevision();
    // No entry is set or removed by name here; the revision has to move because the group that
    // carries the dictionary goes.
    ASSERT_EQ(scene.doc.DisposeArt(scene.group), Status::kOk);
    EXPECT_GT(scene.doc.entriesRevision(), revision) << "its art disposed";
    revision = scene.doc.entriesRevision();
    // The mark is older than the entry, so this takes back both the disposal and the setting of
    // the entry.
    ASSERT_EQ(scene.doc.UndoToMark(scene.mark), Status::kOk);
    EXPECT_GT(scene.doc.entriesRevision(), revision) << "brought back";
    revision = scene.doc.entriesRevision();
    // The path lies in the group that was disposed, so this edit relies on the undo above having
    // brought it back.
    ASSERT_EQ(scene.doc.SetPathClosed(scene.path, true), Status::kOk);
    EXPECT_EQ(scene.doc.entriesRevision(), revision) << "a path's edit is not an entry's";
}

}  // namespace
}  // namespace host::model
