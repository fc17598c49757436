// The host's kept index of snapping points against the walk of the whole document it replaces:
// the same snapped point for every pointer position, zoom and selection rule, through changes,
// undos to the newest mark and below it, and isolation mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "DocumentEditor.h"
#include "Snapping.h"
#include "model/Document.h"

namespace host_interaction_test {
namespace {

using host::model::ArtId;
using host::model::Point;

class SnapIndexTest : public ::testing::Test {
  protected:
    // Anchors on a coarse lattice, so that many lie at the same distance from a pointer and the
    // choice between them is tested; some art hidden, locked or selected, some inside groups.
    void Populate(int paths) {
        std::uniform_int_distribution<int> cell(0, 40);
        std::uniform_int_distribution<int> kind(0, 9);
        for (int i = 0; i < paths; ++i) {
            const double left = cell(random) * 2.5, bottom = cell(random) * 2.5;
            const double width = cell(random) * 0.5, height = cell(random) * 0.5;
            const int k = kind(random);
            const ArtId into = k == 0 && !groups.empty() ? groups.back() : ArtId{};
            const ArtId art =
                k == 1
                    ? edit.AddPath({{left, bottom}, {left + width, bottom + height}}, false, into)
                    : edit.AddRectangle({left, bottom + height, left + width, bottom}, into);
            if (k == 2) edit.Hide(art, true);
            if (k == 3) edit.Lock(art, true);
            if (k == 4) edit.Select(art);
            if (k == 5) groups.push_back(edit.AddGroup());
            made.push_back(art);
        }
    }

    // Every pointer position of a fine lattice over the drawing, both selection rules and three
    // zooms: the index and the walk agree on each.
    void ExpectSameAnswers(const std::string& when) {
        host::SnapSettings settings;
        const host::SnapKinds kinds{true, false};
        int compared = 0;
        for (double zoom : {0.5, 1.0, 3.0}) {
            host::ViewRecord view;
            view.zoom = zoom;
            for (double h = -5; h <= 110; h += 3.75) {
                for (double v = -5; v <= 110; v += 4.25) {
                    for (bool ignoreSelection : {false, true}) {
                        const Point walked = host::SnapPoint(document, view, settings, kinds,
                                                             {h, v}, ignoreSelection);
                        const Point indexed = host::SnapPoint(document, view, settings, kinds,
                                                              {h, v}, ignoreSelection, &index);
                        ASSERT_EQ(walked, indexed)
                            << when << " at (" << h << ", " << v << "), zoom " << zoom
                            << ", ignoring selection " << ignoreSelection;
                        ++compared;
                    }
                }
            }
        }
        EXPECT_GT(compared, 0);
    }

    host::model::Document document;
    host::DocumentEditor edit{document};
    host::SnapIndex index;
    std::mt19937 random{20261222};
    std::vector<ArtId> made;
    std::vector<ArtId> groups;
};

TEST_F(SnapIndexTest, AnswersWhatTheWalkAnswers) {
    Populate(120);
    ExpectSameAnswers("a new document");
}

TEST_F(SnapIndexTest, FollowsChangesAndUndosToTheNewestMarkAndBelowIt) {
    Populate(100);
    ExpectSameAnswers("before any change");
    const host::model::JournalMark outer = document.Mark();
    edit.Delete(made[3]);
    edit.Move(made[10], host::model::Placement::kAboveAll, ArtId{});
    ExpectSameAnswers("after a deletion and a move");

    // A drag: each step undoes the previous one's paths, snaps, and draws new ones.
    const host::model::JournalMark inner = document.Mark();
    for (int step = 0; step < 4; ++step) {
        ASSERT_EQ(document.UndoToMark(inner), host::model::Status::kOk);
        ExpectSameAnswers("drag step " + std::to_string(step));
        edit.AddRectangle({10.0 + step, 60, 40, 20.0 + step});
        edit.AddPath({{10.0 + step, 20}, {40, 60}}, false);
        ExpectSameAnswers("feedback of drag step " + std::to_string(step));
    }
    edit.Hide(made[20], true);
    edit.Lock(made[21], true);
    edit.Select(made[22]);
    edit.Deselect(made[23]);
    ExpectSameAnswers("after hiding, locking and selecting");
    edit.SetLayerFlag(edit.FirstLayer(), host::model::LayerFlag::kEditable, false);
    ExpectSameAnswers("with the layer locked");
    ASSERT_EQ(document.UndoToMark(inner), host::model::Status::kOk);
    ExpectSameAnswers("back at the newest mark");

    // Below the newest mark, then new changes past its position: undoing to it again must not
    // bring back the index made for what the document held there before.
    ASSERT_EQ(document.UndoToMark(outer), host::model::Status::kOk);
    edit.AddRectangle({0, 100, 100, 0});
    ASSERT_EQ(document.UndoToMark(inner), host::model::Status::kOk);
    ExpectSameAnswers("at the old position of the newest mark, after other changes");
    ASSERT_EQ(document.UndoToMark(outer), host::model::Status::kOk);
    ExpectSameAnswers("below the newest mark");
}

TEST_F(SnapIndexTest, FollowsIsolationMode) {
    Populate(80);
    ASSERT_FALSE(groups.empty());
    edit.Isolate(groups.front());
    ExpectSameAnswers("isolating a group");
    edit.LeaveIsolation();
    ExpectSameAnswers("after isolation");
}

TEST_F(SnapIndexTest, IsKeptPerDocument) {
    Populate(100);
    ExpectSameAnswers("the first document");
    host::model::Document other;
    host::DocumentEditor otherEdit{other};
    otherEdit.AddRectangle({1, 2, 3, 1});
    host::SnapSettings settings;
    host::ViewRecord view;
    const Point walked = host::SnapPoint(other, view, settings, {true, false}, {1.5, 1.5}, false);
    EXPECT_EQ(host::SnapPoint(other, view, settings, {true, false}, {1.5, 1.5}, false, &index),
              walked);
    ExpectSameAnswers("the first document again");
}

}  // namespace
}  // namespace host_interaction_test
