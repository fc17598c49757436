/*
 * Checks the properties of single art objects directly on the document model: selection and
 * attribute bits, change tracking, path style and segments, bounds and editability. Each test gets
 * its own Document and builds a small tree under the current layer's group. It then edits art
 * through Document calls, which answer with a Status, and reads the outcome back by id with
 * FindArt or ArtBounds. The checks within a test build on each other, so their order matters.
 */
#include <functional>

#include "ModelTestSupport.h"
#include "model/ChangeTracker.h"

namespace host::model {
namespace {

using namespace testing;

class ArtProperties : public ::testing::Test {
  protected:
    // Has to be declared before top, which is initialised from it.
    Document doc;
    ArtId top = LayerGroup(doc, doc.currentLayer());
};

// A group's selection bits follow from its contents: selected when something inside is selected,
// fully selected when nothing selectable is left out. Setting the bits on a group passes them down
// to the art in it.
TEST_F(ArtProperties, AGroupsSelectionFollowsWhatIsSelectedInsideIt) {
    const ArtId group = MakeInside(doc, ArtKind::kGroup, top);
    const ArtId inner = MakeInside(doc, ArtKind::kGroup, group);
    const ArtId p1 = MakeInside(doc, ArtKind::kPath, group);
    const ArtId p2 = MakeInside(doc, ArtKind::kText, inner);
    const ArtId empty = MakeInside(doc, ArtKind::kGroup, group);
    const auto bits = [&](ArtId id) { return doc.FindArt(id)->attributes() & kArtSelectionBits; };

    ASSERT_EQ(doc.SetArtAttributes(p2, kArtSelected, kArtSelected), Status::kOk);
    EXPECT_EQ(bits(p2), kArtSelected | kArtFullySelected);
    EXPECT_EQ(bits(inner), kArtSelected | kArtFullySelected);
    EXPECT_EQ(bits(group), kArtSelected);  // p1 is not selected
    // p1 was the last unselected art, so the group becomes fully selected. The empty group inside
    // has no bits set and does not hold that back.
    ASSERT_EQ(doc.SetArtAttributes(p1, kArtFullySelected, kArtFullySelected), Status::kOk);
    EXPECT_EQ(bits(group), kArtSelected | kArtFullySelected);
    EXPECT_EQ(bits(empty), 0u);

    // Deselecting the group deselects everything in it, as the "deselect all" helper relies on.
    ASSERT_EQ(doc.SetArtAttributes(group, kArtSelectionBits, 0), Status::kOk);
    for (ArtId id : {group, inner, p1, p2}) EXPECT_EQ(bits(id), 0u);
    ASSERT_EQ(doc.SetArtAttributes(group, kArtSelected, kArtSelected), Status::kOk);
    for (ArtId id : {p1, p2}) EXPECT_EQ(bits(id), kArtSelectionBits);
    // Moving a selected art out updates the counts of both groups.
    ASSERT_EQ(doc.MoveArt(p2, Placement::kInsideOnTop, top), Status::kOk);
    // p2 was all that inner contained, so nothing is left to select it by. The outer group still
    // has p1, until that is disposed of below.
    EXPECT_EQ(bits(inner), 0u);
    ASSERT_EQ(doc.DisposeArt(p1), Status::kOk);
    EXPECT_EQ(bits(group), 0u);
}

TEST_F(ArtProperties, OtherAttributeBitsAreStoredAsGiven) {
    const ArtId path = MakeInside(doc, ArtKind::kPath, top);
    // The second argument is the mask and the third the values, and only masked bits change. This
    // call sets hidden and clears locked; the next one masks locked alone, so hidden survives.
    ASSERT_EQ(doc.SetArtAttributes(path, kArtLocked | kArtHidden, kArtHidden), Status::kOk);
    EXPECT_EQ(doc.FindArt(path)->attributes(), kArtHidden);
    ASSERT_EQ(doc.SetArtAttributes(path, kArtLocked, kArtLocked | kArtSelected), Status::kOk);
    EXPECT_EQ(doc.FindArt(path)->attributes(), kArtHidden | kArtLocked);  // selected not in mask
    EXPECT_FALSE(doc.IsArtEditable(path));
}

TEST_F(ArtProperties, RevisionsSeparateContentChangesFromSelectionChanges) {
    const ArtId path = MakeInside(doc, ArtKind::kPath, top);
    // Made after the path, so that creating the path does not count in the first Poll. Each Poll
    // reports what has changed since the one before.
    ChangeTracker tracker(doc);
    struct Step {
        const char* what;
        std::function<Status()> act;
        bool content;
        bool selection;
    };
    // The order matters: "select again" changes nothing only because the path is already selected,
    // and the disposal is a selection change only because it still is.
    const Step steps[] = {
        {"select", [&] { return doc.SetArtAttributes(path, kArtSelected, kArtSelected); }, false,
         true},
        {"select again", [&] { return doc.SetArtAttributes(path, kArtSelected, kArtSelected); },
         false, false},
        {"rename", [&] { return doc.SetArtName(path, u"n"); }, true, false},
        {"read the bounds",
         [&] {
             (void)doc.ArtBounds(path, {});
             return Status::kOk;
         },
         false, false},
        {"first dictionary access", [&] { return doc.ArtDictionary(path).status(); }, false, false},
        {"dispose while selected", [&] { return doc.DisposeArt(path); }, true, true},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(step.act(), Status::kOk) << step.what;
        const DocumentChanges changes = tracker.Poll(doc);
        EXPECT_EQ(changes.content, step.content) << step.what;
        EXPECT_EQ(changes.selection, step.selection) << step.what;
    }
    EXPECT_TRUE(doc.modified());
    doc.MarkSaved();
    EXPECT_FALSE(doc.modified());
}

TEST_F(ArtProperties, NewPathsHaveTheHostDefaultStyleAndNoSegments) {
    const Art* path = doc.FindArt(MakeInside(doc, ArtKind::kPath, top));
    // An ASSERT, since the lines below read through this pointer.
    ASSERT_NE(path->path(), nullptr);
    EXPECT_TRUE(path->path()->segments.empty());
    EXPECT_FALSE(path->path()->closed);
    const PathStyle& style = path->path()->style;
    EXPECT_TRUE(style.fillOn);
    EXPECT_EQ(style.fillColor, (ProcessColor{0, 0, 0, 0}));
    EXPECT_TRUE(style.strokeOn);
    EXPECT_EQ(style.strokeColor, (ProcessColor{0, 0, 0, 1}));
    EXPECT_EQ(style.strokeWidth, 1.0);
    EXPECT_TRUE(style.dashes.empty());
}

TEST_F(ArtProperties, PathEditsCheckKindAndRange) {
    const ArtId path = MakeInside(doc, ArtKind::kPath, top);
    const ArtId group = MakeInside(doc, ArtKind::kGroup, top);
    const Segment s{{1, 2}, {1, 2}, {1, 2}, true};
    ASSERT_EQ(doc.SetSegmentCount(path, 3), Status::kOk);
    struct Case {
        ArtId art;
        size_t first;
        size_t count;
        Status expected;
    };
    // With 3 segments a range fits when first + count is at most 3, so 3+0 passes as an empty
    // range at the end, while 2+2 and 4+0 are refused. The group is refused for its kind even with
    // an empty range.
    const Case cases[] = {
        {path, 0, 3, Status::kOk},           {path, 2, 1, Status::kOk},
        {path, 3, 0, Status::kOk},           {path, 2, 2, Status::kBadParameter},
        {path, 4, 0, Status::kBadParameter}, {group, 0, 0, Status::kWrongArtKind},
    };
    const std::vector<Segment> many(3, s);
    for (const Case& k : cases) {
        EXPECT_EQ(doc.SetSegments(k.art, k.first, std::span(many).first(k.count)), k.expected)
            << k.first << "+" << k.count;
    }
    EXPECT_EQ(doc.SetPathClosed(group, true), Status::kWrongArtKind);
    EXPECT_EQ(doc.ClearText(path), Status::kWrongArtKind);
    PathStyle bad;
    bad.strokeWidth = -1;
    EXPECT_EQ(doc.SetPathStyle(path, bad), Status::kBadParameter);
    // The accepted calls have filled all three segments, and the refused ones have left them as
    // they were.
    EXPECT_EQ(doc.FindArt(path)->path()->segments, many);
}

TEST_F(ArtProperties, BoundsComeFromAnchorsControlPointsTextMetricsAndChildren) {
    const ArtId group = MakeInside(doc, ArtKind::kGroup, top);
    const ArtId path = MakeInside(doc, ArtKind::kPath, group);
    const Segment segments[] = {{{0, 40}, {0, 40}, {-5, 30}, true},
                                {{50, 100}, {60, 100}, {50, 100}, false}};
    ASSERT_EQ(doc.SetSegmentCount(path, 2), Status::kOk);
    ASSERT_EQ(doc.SetSegments(path, 0, segments), Status::kOk);
    const ArtId text = doc.NewPointText(Placement::kInsideOnBottom, group, {200, 10}).value();
    ASSERT_EQ(doc.InsertText(text, 0, u"12"), Status::kOk);
    ASSERT_EQ(doc.ApplyCharacterFeatures(text, 0, 2, {std::nullopt, 10.0}), Status::kOk);
    const ArtId empty = MakeInside(doc, ArtKind::kGroup, group);
    const ArtId bare = MakeInside(doc, ArtKind::kPath, top);

    // The first option includes the stroke and the second leaves out hidden art. The default
    // options include the stroke.
    const BoundsOptions noStroke{false, false};
    struct Case {
        const char* what;
        ArtId art;
        BoundsOptions options;
        Rect expected;
    };
    // The path reaches left to -5 and right to 60 through control points, not anchors, and its 1
    // pt stroke adds 0.5 on each side. The text's two characters are 6 wide each, from 200 to 212,
    // and stand 7.5 above and 2.5 below the baseline at 10.
    const Case cases[] = {
        {"path without stroke", path, noStroke, {-5, 100, 60, 30}},
        {"path with its 1 pt stroke", path, {}, {-5.5, 100.5, 60.5, 29.5}},
        {"text: 2 characters of 10 pt", text, noStroke, {200, 17.5, 212, 7.5}},
        {"group: the union", group, noStroke, {-5, 100, 212, 7.5}},
    };
    for (const Case& k : cases) {
        const Result<Rect> r = doc.ArtBounds(k.art, k.options);
        ASSERT_TRUE(r.ok()) << k.what;
        EXPECT_EQ(r.value(), k.expected) << k.what;
    }
    // Art without content has no bounds at all, rather than an empty rectangle, which would pull a
    // group's union towards it.
    EXPECT_EQ(doc.ArtBounds(empty, noStroke).status(), Status::kNoBounds);
    EXPECT_EQ(doc.ArtBounds(bare, noStroke).status(), Status::kNoBounds);
    // With the text hidden and hidden art left out, the group's bounds shrink to those of the
    // path.
    ASSERT_EQ(doc.SetArtAttributes(text, kArtHidden, kArtHidden), Status::kOk);
    EXPECT_EQ(doc.ArtBounds(group, {false, true}).value(), (Rect{-5, 100, 60, 30}));
}

TEST_F(ArtProperties, EditabilityFollowsLocksAndLayerFlags) {
    const ArtId group = MakeInside(doc, ArtKind::kGroup, top);
    const ArtId path = MakeInside(doc, ArtKind::kPath, group);
    EXPECT_TRUE(doc.IsArtEditable(path));
    ASSERT_EQ(doc.SetLayerFlag(doc.currentLayer(), LayerFlag::kEditable, false), Status::kOk);
    EXPECT_FALSE(doc.IsArtEditable(path));
    // The layer is made editable again first, so that the refusal below comes from the locked
    // group alone. The path itself is never locked.
    ASSERT_EQ(doc.SetLayerFlag(doc.currentLayer(), LayerFlag::kEditable, true), Status::kOk);
    ASSERT_EQ(doc.SetArtAttributes(group, kArtLocked, kArtLocked), Status::kOk);
    EXPECT_FALSE(doc.IsArtEditable(path));
}

}  // namespace
}  // namespace host::model
