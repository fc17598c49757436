// The host's kept index of snapping points against the walk of the whole document it replaces:
// the same snapped point for every pointer position, zoom and selection rule, through changes,
// undos to the newest mark and below it, and isolation mode; and it follows each change of a
// path without being made again from the whole document.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "DocumentEditor.h"
#include "Snapping.h"
#include "model/Document.h"

namespace host_interaction_test {
namespace {

using host::model::ArtId;
using host::model::Placement;
using host::model::Point;
using host::model::Segment;
using host::model::Status;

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
    void ExpectSameAnswers(const std::string& when,
                           std::initializer_list<double> zooms = {0.5, 1.0, 3.0}) {
        host::SnapSettings settings;
        const host::SnapKinds kinds{true, false};
        int compared = 0;
        for (double zoom : zooms) {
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

// Each change reaches the index as the paths it touched; the answers stay those of the walk and
// the index is never made again from the whole document (one zoom, so the cells stay too).
TEST_F(SnapIndexTest, FollowsEachPathChangeWithoutStartingOver) {
    Populate(100);
    ASSERT_GE(groups.size(), 2U);
    ExpectSameAnswers("before any change", {1.0});
    const uint64_t builds = index.wholeRebuilds();
    host::model::JournalMark mark = document.Mark();
    const host::model::LayerId back = edit.FirstLayer();
    host::model::LayerId front;
    auto setSegments = [&](ArtId art, size_t first, std::initializer_list<Point> anchors) {
        std::vector<Segment> segments;
        for (Point p : anchors) segments.push_back({p, p, p});
        ASSERT_EQ(document.SetSegments(art, first, segments), Status::kOk);
    };
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a path added",
         [&] {
             made.push_back(edit.AddRectangle({30, 70, 50, 40}));
         }},
        {"a path added inside a group",
         [&] {
             made.push_back(edit.AddPath({{20, 20}, {25, 25}}, false, groups[0]));
         }},
        {"an anchor moved",
         [&] {
             setSegments(made[5], 1, {{52.5, 47.5}});
         }},
        {"anchors moved onto others' places",
         [&] {
             setSegments(made[6], 0, {{10, 10}, {12.5, 12.5}});
         }},
        {"segments added at the origin",
         [&] { ASSERT_EQ(document.SetSegmentCount(made[7], 6), Status::kOk); }},
        {"segments removed", [&] { ASSERT_EQ(document.SetSegmentCount(made[8], 1), Status::kOk); }},
        {"a path moved in front of all", [&] { edit.Move(made[9], Placement::kAboveAll, {}); }},
        {"a path moved behind all", [&] { edit.Move(made[10], Placement::kBelowAll, {}); }},
        {"a group moved into another",
         [&] { edit.Move(groups[1], Placement::kInsideOnTop, groups[0]); }},
        {"a layer in front with paths",
         [&] {
             front = edit.AddLayer(u"Front");
             made.push_back(edit.AddRectangle({0, 50, 50, 0}));
             made.push_back(edit.AddPath({{25, 25}, {27.5, 27.5}}, false));
         }},
        {"a sub-layer with a path",
         [&] {
             const host::model::LayerId sub = edit.AddSubLayer(back, u"Inner");
             made.push_back(edit.AddRectangle({5, 55, 45, 5}, edit.LayerGroup(sub)));
         }},
        {"a path moved onto another layer",
         [&] { edit.Move(made[11], Placement::kInsideOnBottom, edit.LayerGroup(front)); }},
        {"a path disposed", [&] { edit.Delete(made[12]); }},
        {"a group disposed", [&] { edit.Delete(groups[0]); }},
        {"the changes undone", [&] { ASSERT_EQ(document.UndoToMark(mark, true), Status::kOk); }},
        {"the changes redone", [&] { ASSERT_TRUE(document.Redo()); }},
        {"a layer deleted",
         [&] {
             mark = document.Mark();
             edit.DeleteLayer(front);
         }},
        {"the deletion undone", [&] { ASSERT_EQ(document.UndoToMark(mark), Status::kOk); }},
        {"a drag step taken back",
         [&] {
             edit.AddRectangle({10, 60, 40, 20});
             ASSERT_EQ(document.UndoToMark(mark), Status::kOk);
         }},
        {"a path disposed without a journal, its place taken by a new one",
         [&] {
             document.ForgetJournal();
             edit.Delete(made[13]);
             made.push_back(edit.AddRectangle({12.5, 62.5, 37.5, 37.5}));
         }},
        {"a layer deleted without a journal", [&] { edit.DeleteLayer(edit.FirstLayer()); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        ExpectSameAnswers("after " + name, {1.0});
        EXPECT_EQ(index.wholeRebuilds(), builds) << "after " << name;
    }
}

// A reader that fell further behind than the document keeps changes starts over, and is right.
TEST_F(SnapIndexTest, StartsOverAfterMoreChangesThanTheDocumentKeeps) {
    Populate(50);
    ExpectSameAnswers("before the changes", {1.0});
    const uint64_t builds = index.wholeRebuilds();
    for (int i = 0; i < 3000; ++i) {
        const Point at{(i % 41) * 2.5, 100 - (i % 41) * 2.5};
        const Segment segment{at, at, at};
        ASSERT_EQ(
            document.SetSegments(made[static_cast<size_t>(i) % made.size()], 0, {&segment, 1}),
            Status::kOk);
    }
    ExpectSameAnswers("after the changes", {1.0});
    EXPECT_EQ(index.wholeRebuilds(), builds + 1);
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
