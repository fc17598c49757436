// A frame's artwork: the five members and their geometry, the label, rebuilding for new bounds,
// and the selection helpers.
#include <cmath>

#include "FrameModelFixture.h"
#include "hostcall/SuitePointers.h"
#include "model/FrameArtwork.h"
#include "model/LayoutFrame.h"

namespace frame_model_test {
namespace {

using host::model::DictionaryEntry;
using host::model::Segment;

// How many children the group has, in the document itself.
size_t ChildCount(const host::model::Art& group) {
    // Walks the sibling chain of direct children only; what lies inside a nested group is not
    // counted.
    size_t count = 0;
    for (const host::model::Art* child = group.firstChild(); child; child = child->nextSibling())
        ++count;
    return count;
}

// The example frame: left 0, top 100, right 50, bottom 40.
constexpr AIRealRect kExample{0, 100, 50, 40};

// Reads the style through the host's suite, as a plug-in would see it, and not from the document
// model. A failed read is recorded as a test failure and an all-zero style is returned, so the
// caller's checks still run.
AIPathStyle StyleOf(AIArtHandle path) {
    AIPathStyle style{};
    EXPECT_EQ(zorlat::sAIPathStyle()->GetPathStyle(path, &style), kNoErr);
    return style;
}

// The stroke shared by the rectangle and the diagonals: solid, 100 percent black in four-colour
// terms, width 0. The member name is only there to tell the paths apart in a failure message.
void ExpectFrameStroke(AIArtHandle path, const char* member) {
    const AIPathStyle style = StyleOf(path);
    EXPECT_TRUE(style.strokePaint) << member;
    EXPECT_EQ(style.stroke.color.kind, kFourColor) << member;
    EXPECT_EQ(style.stroke.color.c.f.cyan, 0.0) << member;
    EXPECT_EQ(style.stroke.color.c.f.magenta, 0.0) << member;
    EXPECT_EQ(style.stroke.color.c.f.yellow, 0.0) << member;
    EXPECT_EQ(style.stroke.color.c.f.black, 100.0) << member;
    EXPECT_EQ(style.stroke.width, 0.0) << member;
    EXPECT_EQ(style.stroke.dash.length, 0) << member;
}

// The order of the children is a contract between two methods: Build creates the members in it and
// AttachToGroup finds them again by it. Changing the order in one of them alone would bind the
// handles to the wrong members.
TEST_F(FrameModelTest, BuildDrawsFiveMembersInTheOrderBindingReads) {
    LayoutFrame frame;
    frame.Build(kExample, "7");
    ASSERT_NE(frame.groupArt, nullptr);
    EXPECT_EQ(
        editor().Children(host::ArtIdOf(frame.groupArt)),
        (std::vector<ArtId>{host::ArtIdOf(frame.pointArt), host::ArtIdOf(frame.rectangleArt),
                            host::ArtIdOf(frame.diagonalArt1), host::ArtIdOf(frame.diagonalArt2),
                            host::ArtIdOf(frame.labelArt)}));
    // Without a frame layer the group goes on top of the current layer.
    EXPECT_EQ(art(frame.groupArt).parent(), document().firstLayer()->group());
    // The first child is the topmost one, so this checks the stacking as well as the parent.
    EXPECT_EQ(art(frame.groupArt).parent()->firstChild(), &art(frame.groupArt));
    EXPECT_EQ(art(frame.groupArt).name(), u"7");
    EXPECT_EQ(frame.GetFrameId(), "7");
    EXPECT_EQ(frame.GetFrameType(), -1) << "a new frame carries no type";

    // A second record that is given nothing but the group has to arrive at the same five handles.
    LayoutFrame bound;
    bound.AttachToGroup(frame.groupArt);
    EXPECT_EQ(bound.pointArt, frame.pointArt);
    EXPECT_EQ(bound.rectangleArt, frame.rectangleArt);
    EXPECT_EQ(bound.diagonalArt1, frame.diagonalArt1);
    EXPECT_EQ(bound.diagonalArt2, frame.diagonalArt2);
    EXPECT_EQ(bound.labelArt, frame.labelArt);
}

// Checks the coordinates of each member for one rectangle with four different edges, so that a
// swapped edge shows up. The rectangle runs from bottom left over bottom right and top right to
// top left; the diagonals start at the bottom corners.
TEST_F(FrameModelTest, BuildGeometryAndStylesOfTheExampleRectangle) {
    LayoutFrame frame;
    frame.Build(kExample, "7");
    const struct {
        const char* member;
        AIArtHandle art;
        std::vector<Segment> segments;
        // Only the rectangle shows its centre point.
        bool showCenter;
    } paths[] = {
        {"point", frame.pointArt, StraightSegments({{0, 100}}), false},
        {"rectangle", frame.rectangleArt,
         StraightSegments({{0, 40}, {50, 40}, {50, 100}, {0, 100}}), true},
        {"diagonal 1", frame.diagonalArt1, StraightSegments({{0, 40}, {50, 100}}), false},
        {"diagonal 2", frame.diagonalArt2, StraightSegments({{50, 40}, {0, 100}}), false},
    };
    const host::model::PathStyle hostDefault = host::model::DefaultPathStyle();
    for (const auto& expected : paths) {
        const host::model::PathData* path = art(expected.art).path();
        ASSERT_NE(path, nullptr) << expected.member;
        EXPECT_EQ(path->segments, expected.segments) << expected.member;
        // Holds for the single-point path and the two-point diagonals too, not just for the
        // rectangle.
        EXPECT_TRUE(path->closed) << expected.member;
        EXPECT_EQ(art(expected.art).showCenter(), expected.showCenter) << expected.member;
    }
    EXPECT_EQ(art(frame.pointArt).path()->style, hostDefault) << "the point keeps the host's style";
    ExpectFrameStroke(frame.rectangleArt, "rectangle");
    EXPECT_FALSE(StyleOf(frame.rectangleArt).fillPaint);
    for (AIArtHandle diagonal : {frame.diagonalArt1, frame.diagonalArt2}) {
        ExpectFrameStroke(diagonal, "diagonal");
        EXPECT_EQ(art(diagonal).path()->style.fillOn, hostDefault.fillOn)
            << "diagonals keep the host's fill";
    }

    const host::model::TextData* label = art(frame.labelArt).text();
    ASSERT_NE(label, nullptr);
    // The anchor is the top left corner moved right by the preferred offset of 6 and down by a
    // fixed 10: (0 + 6, 100 - 10).
    EXPECT_EQ(label->anchor, (Point{6.0, 90.0}));
    EXPECT_EQ(label->content(), u"7");
    ASSERT_EQ(label->runs().size(), 1u);
    EXPECT_EQ(label->runs()[0].features.fontName, "ArialMT");
    EXPECT_EQ(label->runs()[0].features.size, 7.0);
}

// The horizontal offset, the font and its size come from the preferences, while the vertical
// distance does not. With left 10 and an offset of -12.5 the label starts at -2.5, outside the
// frame, and is not clamped.
TEST_F(FrameModelTest, LabelFollowsTheSubLabelPreferences) {
    const struct {
        AIReal offsetX;
        const char* font;
        AIReal size;
    } cases[] = {
        {6.0, "ArialMT", 7.0}, {-12.5, "KozGoPr6N-Regular", 9.5}, {30.0, "MyriadPro-Bold", 0.25}};
    for (const auto& c : cases) {
        // The preferences have to be set before Build, which reads them while it creates the
        // label.
        gCurrentPreferences->subLocationX = c.offsetX;
        gCurrentPreferences->subFontName = c.font;
        gCurrentPreferences->subFontSize = c.size;
        gCurrentPreferences->subLocationY = 500;  // not used for drawing
        LayoutFrame frame;
        frame.Build({10, 200, 80, 150}, "1");
        ASSERT_NE(frame.labelArt, nullptr) << c.font;
        const host::model::TextData* label = art(frame.labelArt).text();
        EXPECT_EQ(label->anchor, (Point{10 + c.offsetX, 190.0})) << c.font;
        EXPECT_EQ(label->runs()[0].features.fontName, c.font);
        EXPECT_EQ(label->runs()[0].features.size, c.size) << c.font;
    }
}

// A font the host does not have is no reason to fail. The test fixes only that the label exists
// and the ID is kept, not which font takes its place.
TEST_F(FrameModelTest, MissingFontIsReplacedAndTheFrameStillBuilt) {
    gCurrentPreferences->subFontName = "NoSuchFont-Regular";
    LayoutFrame frame;
    frame.Build(kExample, "4");
    ASSERT_NE(frame.labelArt, nullptr);
    EXPECT_EQ(frame.GetFrameId(), "4");
}

// With no parent given, each path goes on top of the current layer, so the diagonal made second
// lies above the rectangle made first.
TEST_F(FrameModelTest, FreeStandingPathsForTheDragFeedbackGoAboveAll) {
    AIArtHandle rectangle = CreateRectanglePath(nullptr, kExample);
    AIArtHandle diagonal = CreateDiagonalPath(nullptr, kExample, Diagonal::kSecond);
    const host::model::Art* layerGroup = document().firstLayer()->group();
    EXPECT_EQ(layerGroup->firstChild(), &art(diagonal));
    EXPECT_EQ(art(diagonal).nextSibling(), &art(rectangle));
    EXPECT_EQ(art(diagonal).path()->segments, StraightSegments({{50, 40}, {0, 100}}));
    EXPECT_TRUE(art(rectangle).showCenter());
}

// A rectangle without width and height is not refused or widened: its four corners all fall on
// (20, 30).
TEST_F(FrameModelTest, DegenerateRectangleIsDrawnAsGiven) {
    LayoutFrame frame;
    frame.Build({20, 30, 20, 30}, "9");
    ASSERT_NE(frame.labelArt, nullptr);
    EXPECT_EQ(art(frame.rectangleArt).path()->segments,
              StraightSegments({{20, 30}, {20, 30}, {20, 30}, {20, 30}}));
    EXPECT_EQ(frame.GetFrameId(), "9");
}

TEST_F(FrameModelTest, BuildInsideTheInsertionArtGoesOnTop) {
    host::DocumentEditor edit = editor();
    const LayerId layer = edit.AddLayer(u"Zorlat DO NOT MODIFY");
    const ArtId existing = edit.AddRectangle({0, 10, 10, 0}, edit.LayerGroup(layer));
    // FrameInsertionArt is a global that Build looks at: when set, the new group goes on top
    // inside that art. It is set back to null right after Build so that later tests start without
    // it.
    FrameInsertionArt = host::ArtHandle(edit.LayerGroup(layer));
    LayoutFrame frame;
    frame.Build(kExample, "2");
    FrameInsertionArt = nullptr;
    EXPECT_EQ(edit.Children(edit.LayerGroup(layer)),
              (std::vector<ArtId>{host::ArtIdOf(frame.groupArt), existing}));
}

// A rebuild for new bounds put the new group at the insertion point, which a rebuild that could
// not find the frame layer had cleared: the frame moved onto the user's current layer.
TEST_F(FrameModelTest, ARebuiltFrameStaysOnItsLayerWhereverTheInsertionPointIs) {
    host::DocumentEditor edit = editor();
    const LayerId layer = edit.AddLayer(u"Zorlat DO NOT MODIFY");
    FrameInsertionArt = host::ArtHandle(edit.LayerGroup(layer));
    LayoutFrame frame;
    frame.Build(kExample, "4");
    // Both places a new group could go by default, the insertion art and the current layer, now
    // point away from the frame's layer. SetBounds can keep the frame there only by working in the
    // group it already has.
    edit.SetCurrentLayer(edit.FirstLayer());
    FrameInsertionArt = nullptr;
    frame.SetBounds({0, 100, 70, 30});
    EXPECT_EQ(edit.Children(edit.LayerGroup(layer)),
              (std::vector<ArtId>{host::ArtIdOf(frame.groupArt)}));
}

// Equal bounds have to end the call before it writes anything. Otherwise each such call would
// replace the members and change the document for no visible result.
TEST_F(FrameModelTest, SetBoundsWithTheCurrentRectangleChangesNothing) {
    LayoutFrame frame;
    frame.Build(kExample, "5");
    const LayoutFrame before = frame;
    const uint64_t revision = document().revision();
    frame.SetBounds(kExample);
    EXPECT_EQ(frame.groupArt, before.groupArt);
    EXPECT_EQ(frame.labelArt, before.labelArt);
    EXPECT_EQ(document().revision(), revision) << "the document was not touched";
}

// One changed edge is enough for a rebuild. The group's handle survives, so whoever holds it can
// go on using it, whereas the handles of the five members are replaced and old copies of them
// become stale.
TEST_F(FrameModelTest, SetBoundsChangedInOneCoordinateReplacesTheMembersInTheSameGroup) {
    // The std::nextafter values differ from the example by the smallest possible step, which shows
    // that the bounds are compared exactly and without a tolerance.
    const struct {
        const char* change;
        AIRealRect rect;
    } cases[] = {
        {"left", {std::nextafter(0.0, 1.0), 100, 50, 40}},
        {"top", {0, std::nextafter(100.0, 0.0), 50, 40}},
        {"right", {0, 100, 50.5, 40}},
        {"bottom", {0, 100, 50, -40}},
    };
    for (const auto& c : cases) {
        // -1 stands for a frame without a type. SetFrameType is not called for it, and the rebuild
        // must not write one either.
        for (int32_t type : {-1, 5}) {
            LayoutFrame frame;
            frame.Build(kExample, "12");
            if (type != -1) frame.SetFrameType(type);
            // Copies the handles, not the art, so the members from before the rebuild can still be
            // asked for afterwards.
            const LayoutFrame old = frame;
            frame.SetBounds(c.rect);
            SCOPED_TRACE(std::string(c.change) + " type " + std::to_string(type));
            EXPECT_EQ(frame.groupArt, old.groupArt);
            for (AIArtHandle gone :
                 {old.pointArt, old.rectangleArt, old.diagonalArt1, old.diagonalArt2, old.labelArt})
                EXPECT_FALSE(exists(gone));
            // Binding afresh from the group proves that the new members lie in the order
            // AttachToGroup expects, so the frame can be found again later.
            LayoutFrame bound;
            bound.AttachToGroup(frame.groupArt);
            EXPECT_TRUE(
                bound.pointArt == frame.pointArt && bound.rectangleArt == frame.rectangleArt &&
                bound.diagonalArt1 == frame.diagonalArt1 &&
                bound.diagonalArt2 == frame.diagonalArt2 && bound.labelArt == frame.labelArt)
                << "the new members are the group's children in member order";
            EXPECT_EQ(ChildCount(art(frame.groupArt)), 5u);
            EXPECT_EQ(frame.GetFrameId(), "12");
            EXPECT_EQ(frame.GetFrameType(), type);
            EXPECT_EQ(art(frame.rectangleArt).path()->segments,
                      StraightSegments({{c.rect.left, c.rect.bottom},
                                        {c.rect.right, c.rect.bottom},
                                        {c.rect.right, c.rect.top},
                                        {c.rect.left, c.rect.top}}));
            // The label follows the new left and top edges only. For the case with right 50.5 or
            // bottom -40 it stays at (6, 90).
            EXPECT_EQ(art(frame.labelArt).text()->anchor,
                      (Point{c.rect.left + 6.0, c.rect.top - 10.0}));
            EXPECT_EQ(art(frame.labelArt).text()->content(), u"12");
            editor().Delete(host::ArtIdOf(frame.groupArt));
        }
    }
}

// What another program or the user gave the group outlives a change of its bounds.
TEST_F(FrameModelTest, SetBoundsKeepsTheGroupsOtherEntriesAttributesNameAndArt) {
    LayoutFrame frame;
    frame.Build(kExample, "4");
    host::DocumentEditor edit = editor();
    const ArtId group = host::ArtIdOf(frame.groupArt);
    // From here to the call of SetBounds the group is given one thing of each kind a rebuild could
    // lose: a foreign dictionary entry, a name other than the ID, an extra child and a hidden
    // flag.
    edit.SetEntry(group, "kOTHER_Note", std::string("kept"));
    edit.SetName(group, u"named by the user");
    const ArtId userArt = edit.AddRectangle({1, 2, 3, 1}, group);
    ASSERT_EQ(document().SetArtAttributes(group, host::model::kArtHidden, host::model::kArtHidden),
              host::model::Status::kOk);

    frame.SetBounds({0, 100, 60, 40});

    EXPECT_EQ(host::ArtIdOf(frame.groupArt), group);
    const DictionaryEntry* note = entry(frame.groupArt, "kOTHER_Note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(*note, DictionaryEntry(std::string("kept")));
    EXPECT_EQ(art(frame.groupArt).name(), u"named by the user");
    EXPECT_TRUE(art(frame.groupArt).attributes() & host::model::kArtHidden);
    EXPECT_TRUE(exists(host::ArtHandle(userArt)));
    EXPECT_EQ(ChildCount(art(frame.groupArt)), 6u) << "five new members and the user's art";
    EXPECT_EQ(art(frame.rectangleArt).path()->segments,
              StraightSegments({{0, 40}, {60, 40}, {60, 100}, {0, 100}}));
}

// Host calls of a rebuild for new bounds, each failing once: the old frame stays whole.
struct RebuildFailure {
    const char* suite;
    const char* function;
    int64_t nth;
};
// The rebuild keeps the group, so its first NewArt makes the point. In a build the first NewArt
// makes the group and the second the point, which is why the numbers in the two tables do not
// match.
const RebuildFailure kRebuildFailures[] = {
    {"AI Dictionary Suite", "GetStringEntry", 1},  // reading the ID
    {"AI Art Suite", "NewArt", 1},                 // the new point
    {"AI Art Suite", "NewArt", 2},
    {"AI Path Suite", "SetPathClosed", 2},
    {"AI Path Style Suite", "SetPathStyle", 3},
    {"AI Text Frame Suite", "NewPointText", 1},
    {"AI Font Suite", "FindFont", 1},
    {"ATE TextRange Suite", "InsertAfter", 1},
};
// And of a build, which also names the group and writes its ID.
const RebuildFailure kBuildFailures[] = {
    {"AI Art Suite", "NewArt", 1},  // the group
    {"AI Art Suite", "NewArt", 2},
    {"AI Path Suite", "SetPathClosed", 2},
    {"AI Path Style Suite", "SetPathStyle", 3},
    {"AI Text Frame Suite", "NewPointText", 1},
    {"AI Font Suite", "FindFont", 1},
    {"ATE TextRange Suite", "InsertAfter", 1},
    {"AI Dictionary Suite", "SetStringEntry", 1},  // the group's ID entry
    {"AI Art Suite", "SetArtName", 1},             // naming the group
};

// The new members have to be complete before the first old one is disposed of. Then a failure at
// any of these steps can be answered by removing the new art, and the frame is still there with
// its handles, ID, type and geometry.
TEST_F(FrameModelTest, AFailedSetBoundsKeepsTheOldFrameWholeAndLeavesNoArt) {
    const AIErr refused = AI_FOURCC('N', 'O', 'P', 'E');
    for (const RebuildFailure& c : kRebuildFailures) {
        SCOPED_TRACE(std::string(c.suite) + "/" + c.function + " #" + std::to_string(c.nth));
        LayoutFrame frame;
        frame.Build(kExample, "8");
        frame.SetFrameType(5);
        const LayoutFrame old = frame;
        // Counted with the finished frame in place, so after the failure the number must be the
        // same: neither new art left over nor old art lost.
        const size_t arts = document().artCount();
        // Armed after Build, so that the calls made there do not use up the count.
        session.faults().FailFunction(c.suite, c.function, c.nth, refused);
        EXPECT_THROW(frame.SetBounds({0, 100, 60, 40}), std::exception);
        // The number is read before Clear. It guards the table: a row whose call is not reached
        // any more would otherwise fail to test anything.
        const int64_t injected = session.faults().Injected();
        session.faults().Clear();
        EXPECT_GT(injected, 0) << "the failure was reached";

        EXPECT_EQ(document().artCount(), arts) << "what was built is gone";
        for (AIArtHandle kept : {old.groupArt, old.pointArt, old.rectangleArt, old.diagonalArt1,
                                 old.diagonalArt2, old.labelArt})
            EXPECT_TRUE(exists(kept));
        EXPECT_EQ(frame.groupArt, old.groupArt);
        EXPECT_EQ(frame.rectangleArt, old.rectangleArt);
        EXPECT_EQ(frame.labelArt, old.labelArt);
        EXPECT_EQ(frame.GetFrameId(), "8");
        EXPECT_EQ(frame.GetFrameType(), 5);
        EXPECT_EQ(art(frame.groupArt).name(), u"8");
        EXPECT_EQ(art(frame.labelArt).text()->content(), u"8");
        EXPECT_EQ(art(frame.rectangleArt).path()->segments,
                  StraightSegments({{0, 40}, {50, 40}, {50, 100}, {0, 100}}));
        editor().Delete(host::ArtIdOf(frame.groupArt));
    }
}

// An old member the host refuses to dispose once is asked again: the edit stands and the frame
// is whole.
TEST_F(FrameModelTest, ARefusedDisposalOfAnOldMemberIsAskedAgain) {
    // There are five old members to dispose of, so each round refuses the disposal of a different
    // one.
    for (int64_t nth = 1; nth <= 5; ++nth) {
        SCOPED_TRACE(nth);
        LayoutFrame frame;
        frame.Build(kExample, "8");
        session.faults().FailFunction("AI Art Suite", "DisposeArt", nth,
                                      AI_FOURCC('N', 'O', 'P', 'E'));
        // No exception may leave this call: by now the new members stand, and a refused disposal
        // only calls for another attempt.
        frame.SetBounds({0, 100, 60, 40});
        session.faults().Clear();
        // Exactly five children means that the refused member is gone in the end; had it stayed,
        // there would be six.
        EXPECT_EQ(ChildCount(art(frame.groupArt)), 5u);
        EXPECT_EQ(art(frame.rectangleArt).path()->segments,
                  StraightSegments({{0, 40}, {60, 40}, {60, 100}, {0, 100}}));
        editor().Delete(host::ArtIdOf(frame.groupArt));
    }
}

TEST_F(FrameModelTest, AFailedBuildThrowsAndLeavesNothing) {
    const AIErr refused = AI_FOURCC('N', 'O', 'P', 'E');
    // Counted once before all rounds, so art left over by any failed build would also show in the
    // rounds after it.
    const size_t arts = document().artCount();
    for (const RebuildFailure& c : kBuildFailures) {
        SCOPED_TRACE(std::string(c.suite) + "/" + c.function + " #" + std::to_string(c.nth));
        LayoutFrame frame;
        session.faults().FailFunction(c.suite, c.function, c.nth, refused);
        EXPECT_THROW(frame.Build(kExample, "3"), std::exception);
        session.faults().Clear();
        EXPECT_EQ(document().artCount(), arts);
        // The record is emptied as well, since a handle to removed art would mislead whoever uses
        // the frame next.
        for (AIArtHandle handle : {frame.groupArt, frame.pointArt, frame.rectangleArt,
                                   frame.diagonalArt1, frame.diagonalArt2, frame.labelArt})
            EXPECT_EQ(handle, nullptr);
    }
}

// Reading the ID takes three host calls: whether there is a dictionary, getting it, and getting
// the entry. A failure of any of them must throw, because an empty ID would look like a frame that
// has none.
TEST_F(FrameModelTest, AnIdThatCannotBeReadIsAFailureNotAnEmptyId) {
    LayoutFrame frame;
    frame.Build(kExample, "6");
    for (const char* function : {"HasDictionary", "GetDictionary"}) {
        session.faults().FailFunction("AI Art Suite", function, 1, AI_FOURCC('N', 'O', 'P', 'E'));
        EXPECT_THROW(frame.GetFrameId(), ai::Error) << function;
        session.faults().Clear();
    }
    session.faults().FailFunction("AI Dictionary Suite", "GetStringEntry", 1,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    EXPECT_THROW(frame.GetFrameId(), ai::Error);
    session.faults().Clear();
    // Once the host answers again the same ID comes back, so a failed read changes nothing in the
    // frame.
    EXPECT_EQ(frame.GetFrameId(), "6");
}

// The record still holds the handles of the deleted art. SetBounds must notice this before it
// creates anything, as the new members would have no group to go into.
TEST_F(FrameModelTest, SetBoundsOfADeletedFrameThrowsAndBuildsNothing) {
    LayoutFrame frame;
    frame.Build(kExample, "3");
    editor().Delete(host::ArtIdOf(frame.groupArt));
    const size_t arts = document().artCount();
    EXPECT_THROW(frame.SetBounds({0, 100, 60, 40}), ai::Error);
    EXPECT_EQ(document().artCount(), arts);
}

TEST_F(FrameModelTest, SelectMarksEveryMemberAndDeselectAllClearsTheDocument) {
    LayoutFrame frame;
    frame.Build(kExample, "1");
    // Art outside the frame is selected first, to tell adding to the selection from replacing it.
    const ArtId other = editor().AddRectangle({100, 200, 150, 150});
    editor().Select(other);

    frame.Select();
    for (AIArtHandle member : {frame.pointArt, frame.rectangleArt, frame.diagonalArt1,
                               frame.diagonalArt2, frame.labelArt})
        EXPECT_TRUE(art(member).attributes() & kArtSelected);
    // The group counts as fully selected once all that is in it is selected, so this would fail if
    // a member had been left out.
    EXPECT_TRUE(art(frame.groupArt).attributes() & kArtFullySelected);
    EXPECT_TRUE(document().FindArt(other)->attributes() & kArtSelected) << "Select adds";

    DeselectAllArt();
    EXPECT_TRUE(document().SelectedArt().empty());
    // Taken with the selection already empty. The second DeselectAllArt must leave it as it is, so
    // that a needless call does not look like a change of the selection.
    const uint64_t selection = document().selectionRevision();
    DeselectAllArt();
    EXPECT_EQ(document().selectionRevision(), selection) << "nothing selected, nothing changes";
}

TEST_F(FrameModelTest, SelectOfARecordWithMissingMembersSelectsWhatThereIs) {
    LayoutFrame frame;
    frame.Build(kExample, "1");
    LayoutFrame partial = frame;
    // The copy loses three handles while the art itself stays in the group. Select has to skip the
    // null ones and must not fall back on selecting the whole group.
    partial.diagonalArt1 = partial.diagonalArt2 = partial.labelArt = nullptr;
    partial.Select();
    EXPECT_TRUE(art(frame.rectangleArt).attributes() & kArtSelected);
    // The count is asked of the group, so it covers all five members: two are selected, and the
    // diagonals and the label are not.
    EXPECT_EQ(art(frame.groupArt).selectedLeafCount(), 2u) << "point and rectangle";
}

}  // namespace
}  // namespace frame_model_test
