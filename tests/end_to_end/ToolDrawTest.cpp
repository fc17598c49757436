// Drawing frames with the tool: drags in every direction, the live feedback, degenerate drags,
// isolation mode, and a frame layer the user has hidden or locked.
#include <limits>

#include "EndToEndTest.h"

namespace end_to_end_test {
namespace {

using ToolDrawTest = EndToEndTest;

// One way to drag: name labels a failure through SCOPED_TRACE, from is where the button goes down
// and to where it comes up.
struct Direction {
    const char* name;
    Point from;
    Point to;
};

// The four ways of spanning the rectangle left 100, top 500, right 300, bottom 400.
const Direction kDirections[] = {
    {"top-left to bottom-right", {100, 500}, {300, 400}},
    {"bottom-right to top-left", {300, 400}, {100, 500}},
    {"top-right to bottom-left", {300, 500}, {100, 400}},
    {"bottom-left to top-right", {100, 400}, {300, 500}},
};

// The rectangle must not depend on which corner the drag starts at. Going from (300, 400) to (100,
// 500) has to give left 100, top 500, right 300, bottom 400, just like the opposite drag, so left
// <= right and bottom <= top hold for what is stored.
TEST_F(ToolDrawTest, ADragInEachDirectionCreatesTheSameFrameWithTheNextIdSelectedAlone) {
    ChooseFrameTool();
    int expectedId = 1;
    for (const Direction& direction : kDirections) {
        SCOPED_TRACE(direction.name);
        ASSERT_EQ(user().Drag(direction.from, direction.to), kNoErr);
        std::optional<FrameInDocument> frame = FrameWithId(std::to_string(expectedId));
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->rectangle, (Rect{100, 500, 300, 400}));
        EXPECT_EQ(frame->layerTitle, kFrameLayerTitle);
        EXPECT_EQ(frame->members.size(), 5u);
        // The frames of earlier rounds lie at the same place, so this also proves that each new
        // drag drops the previous frame from the selection.
        EXPECT_TRUE(SelectedAlone(*frame));
        EXPECT_EQ(NextFrameNumber(), expectedId + 1);
        ++expectedId;
    }
    // Four frames with equal bounds stay four frames: equal rectangles are not merged or refused.
    EXPECT_EQ(Frames().size(), 4u);
    const host::model::Layer* layer = FrameLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->printed());
    EXPECT_FALSE(layer->isTemplate());
}

TEST_F(ToolDrawTest, TheDragLeavesOneSetOfFeedbackPathsAtAnyTime) {
    ChooseFrameTool();
    const size_t before = document().artCount();
    ASSERT_EQ(user().Press({10, 700}), kNoErr);
    EXPECT_EQ(document().artCount(), before) << "a press draws nothing";
    // The third step goes left of and above the press at (10, 700), so the rectangle flips over
    // its start. The repeated (110, 600) is a drag event without movement. Both must still leave
    // one set of paths.
    const Point steps[] = {{20, 690}, {60, 640}, {5, 720}, {110, 600}, {110, 600}, {150, 580}};
    for (const Point& step : steps) {
        ASSERT_EQ(user().DragTo(step), kNoErr);
        // Each step has to replace the set drawn by the step before. If the sets piled up, the
        // second step would already give before + 6.
        EXPECT_EQ(document().artCount(), before + 3)
            << "at (" << step.h << ", " << step.v << "): the rectangle and its two diagonals";
    }
    ASSERT_EQ(user().Release({150, 580}), kNoErr);
    // The three feedback paths are gone by now. What remains is the layer's own group, the frame's
    // group and its five members: 1 + 6.
    EXPECT_EQ(document().artCount(), before + 1 /* frame layer's group */ + 6 /* the frame */);
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0].rectangle, (Rect{10, 700, 150, 580}));
}

// Only one side has to differ for a drag to count. Here top and bottom are both 300 while the
// width is 200, and the drag from right to left is still ordered to left 50, right 250.
TEST_F(ToolDrawTest, AHorizontalDragCreatesAFrameOfHeightZero) {
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({250, 300}, {50, 300}), kNoErr);
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0].rectangle, (Rect{50, 300, 250, 300}));
}

// Whether a gesture is a click is decided on snapped positions. The press at (101, 101) and the
// release at (102, 98) both snap to (100, 100), so the drag has no extent although the pointer
// moved.
TEST_F(ToolDrawTest, ATinyDragThatSnapsBackToItsStartIsAClick) {
    app().interaction().snapping().toGrid = true;  // every 10 points
    ChooseFrameTool();
    ASSERT_EQ(user().Press({101, 101}), kNoErr);
    ASSERT_EQ(user().DragTo({103, 99}), kNoErr);
    ASSERT_EQ(user().Release({102, 98}), kNoErr);
    EXPECT_TRUE(Frames().empty());
    EXPECT_TRUE(runtime().IsOpen(kDialogExtensionId)) << "a click on empty canvas asks the size";
}

// Both ends snap to the nearest multiple of 10, the press included: 18 becomes 20, 33 becomes 30,
// 52 becomes 50 and -6 becomes -10.
TEST_F(ToolDrawTest, APressAtTheSnappedPositionIsWhereTheFrameStarts) {
    app().interaction().snapping().toGrid = true;
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({18, 33}, {52, -6}), kNoErr);
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0].rectangle, (Rect{20, 30, 50, -10}));
}

TEST_F(ToolDrawTest, ChoosingTheToolEndsIsolationMode) {
    const ArtId group = edit().AddGroup();
    edit().AddRectangle({0, 100, 100, 0}, group);
    edit().Isolate(group);
    ChooseFrameTool();
    EXPECT_FALSE(document().inIsolationMode());
}

TEST_F(ToolDrawTest, InIsolationModeTheReleaseRefusesAndRemovesTheFeedback) {
    const ArtId group = edit().AddGroup();
    edit().AddRectangle({0, 100, 100, 0}, group);
    // The tool has to be chosen before the group is isolated, because choosing it ends isolation
    // mode and the release would then find nothing to refuse.
    ChooseFrameTool();
    edit().Isolate(group);
    const size_t before = document().artCount();
    ASSERT_EQ(user().Press({200, 400}), kNoErr);
    ASSERT_EQ(user().DragTo({300, 300}), kNoErr);
    EXPECT_EQ(document().artCount(), before + 3);
    // The refusal is not an error to the host: the release answers kNoErr and the user learns of
    // it through the alert alone.
    EXPECT_EQ(user().Release({300, 300}), kNoErr);
    EXPECT_EQ(document().artCount(), before);
    EXPECT_TRUE(Frames().empty());
    // The refusal comes before the frame layer is made, so a refused drag does not leave an empty
    // layer behind.
    EXPECT_EQ(FrameLayer(), nullptr);
    ASSERT_EQ(app().alerts().size(), 1u);
    EXPECT_EQ(app().alerts()[0], kIsolationRefusal);

    // A click there asks nothing either.
    ASSERT_EQ(user().Click({500, 500}), kNoErr);
    // The count goes from one to two, so a click is refused with its own alert, and the size
    // dialog stays closed.
    EXPECT_EQ(app().alerts().size(), 2u);
    EXPECT_FALSE(runtime().IsOpen(kDialogExtensionId));
}

// A combination of the two layer flags that drawing has to work under and put back afterwards.
struct LayerState {
    const char* name;
    bool visible;
    bool editable;
};

const LayerState kLayerStates[] = {
    {"hidden", false, true},
    {"locked", true, false},
    {"hidden and locked", false, false},
    {"visible and unlocked", true, true},
};

// Drawing must succeed whatever the flags are and leave both as it found them. The last row, with
// nothing to lift, checks that a plain layer is not hidden or locked by the restoring step.
TEST_F(ToolDrawTest, AHiddenOrLockedFrameLayerIsRestoredAfterDrawing) {
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({0, 0}, {10, -10}), kNoErr);
    const host::model::Layer* layer = FrameLayer();
    ASSERT_NE(layer, nullptr);
    const LayerId frameLayer = layer->id();
    // The drag that brought the frame layer into being used up ID 1.
    int expectedId = 2;
    for (const LayerState& state : kLayerStates) {
        SCOPED_TRACE(state.name);
        edit().SetLayerFlag(frameLayer, host::model::LayerFlag::kVisible, state.visible);
        edit().SetLayerFlag(frameLayer, host::model::LayerFlag::kEditable, state.editable);
        ASSERT_EQ(user().Drag({100, 100}, {200, 0}), kNoErr);
        std::optional<FrameInDocument> frame = FrameWithId(std::to_string(expectedId++));
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->layerTitle, kFrameLayerTitle);
        EXPECT_EQ(frame->rectangle, (Rect{100, 100, 200, 0}));
        EXPECT_EQ(layer->visible(), state.visible);
        EXPECT_EQ(layer->editable(), state.editable);
    }
}

}  // namespace
}  // namespace end_to_end_test

namespace end_to_end_test {
namespace {

// Names one host function by its suite, for the fault injection to make fail.
struct ReleaseFailure {
    const char* suite;
    const char* function;
};

// A host call of the release that fails: the release answers "EDTM" and no frame is listed.
const ReleaseFailure kReleaseFailures[] = {
    {"SP Basic Suite", "AcquireSuite"},  // the view suite for snapping
    {"AI Isolation Mode", "IsInIsolationMode"},
    {"AI Text Frame Suite", "NewPointText"},  // the label: the frame is not completed
};

// This code differs from both kNoErr and "EDTM", so a test can tell whether the release passed the
// host's error on or answered with its own.
const AIErr kInjected = AI_FOURCC('F', 'A', 'I', 'L');

TEST_F(ToolDrawTest, AFailingReleaseAnswersEdtmCreatesNoFrameAndRestoresTheLayer) {
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({0, 0}, {10, -10}), kNoErr);
    const host::model::Layer* layer = FrameLayer();
    ASSERT_NE(layer, nullptr);
    // The layer is hidden beforehand so that a failure after the layer was shown for drawing would
    // be noticed: it would stay visible.
    edit().SetLayerFlag(layer->id(), host::model::LayerFlag::kVisible, false);
    for (const ReleaseFailure& failure : kReleaseFailures) {
        SCOPED_TRACE(std::string(failure.suite) + " / " + failure.function);
        ASSERT_EQ(user().Press({100, 100}), kNoErr);
        ASSERT_EQ(user().DragTo({200, 0}), kNoErr);
        // The fault is armed after the press and the drag, so that the count of 1 refers to the
        // first such call of the release and the feedback is drawn undisturbed.
        session.faults().FailFunction(failure.suite, failure.function, 1, kInjected);
        EXPECT_EQ(user().Release({200, 0}), AI_FOURCC('E', 'D', 'T', 'M'));
        session.faults().Clear();
        EXPECT_EQ(Frames().size(), 1u) << "only the first frame";
        EXPECT_FALSE(layer->visible()) << "the hidden layer stays hidden";
    }
}

// A read of the layer's flag that fails is no reason to change the flag afterwards: a locked
// layer is not left unlocked, nor a hidden one shown, by a creation that never changed it.
struct FailedLayerRead {
    // The layer function whose first call fails during the release, together with the flags the
    // layer has at that time.
    const char* function;
    bool visible;
    bool editable;
};

// In each row the flag whose read fails is off: locked for GetLayerEditable, hidden for
// GetLayerVisible. Code that took the failed read for "on" and restored that value would turn the
// flag on and be caught.
const FailedLayerRead kFailedLayerReads[] = {
    {"GetLayerEditable", true, false},
    {"GetLayerEditable", false, false},
    {"GetLayerVisible", false, true},
    {"GetLayerVisible", false, false},
};

TEST_F(ToolDrawTest, AFailedReadOfTheLayersFlagsChangesNeitherFlag) {
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({0, 0}, {10, -10}), kNoErr);
    const host::model::Layer* layer = FrameLayer();
    ASSERT_NE(layer, nullptr);
    for (const FailedLayerRead& read : kFailedLayerReads) {
        SCOPED_TRACE(std::string(read.function) + (read.visible ? " visible" : " hidden") +
                     (read.editable ? " unlocked" : " locked"));
        edit().SetLayerFlag(layer->id(), host::model::LayerFlag::kVisible, read.visible);
        edit().SetLayerFlag(layer->id(), host::model::LayerFlag::kEditable, read.editable);
        ASSERT_EQ(user().Press({100, 100}), kNoErr);
        ASSERT_EQ(user().DragTo({200, 0}), kNoErr);
        session.faults().FailFunction("AI Layer Suite", read.function, 1, kInjected);
        (void)user().Release({200, 0});
        // The release's answer is dropped on purpose, since the rule tested here concerns the
        // flags and holds whether or not a frame was made.
        session.faults().Clear();
        EXPECT_EQ(layer->visible(), read.visible);
        EXPECT_EQ(layer->editable(), read.editable);
    }
}

// With the counter at the top of its range no frame can be numbered: each attempt says so.
TEST_F(ToolDrawTest, ACounterWithNoNumberLeftTellsTheUserAtEachAttemptAndMakesNoFrame) {
    // 2147483647 is the last value the counter can hold, and adding one to it would overflow a
    // signed 32-bit integer.
    const int32_t top = std::numeric_limits<int32_t>::max();
    edit().SetDocumentEntry("kZorlat_DKNextMOID", top);
    ChooseFrameTool();
    for (size_t attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(user().Drag({0, 0}, {10, -10}), AI_FOURCC('E', 'D', 'T', 'M'));
        // The second attempt must raise a second alert, so the message is not limited to one
        // showing. The counter stays at the top and does not wrap around.
        ASSERT_EQ(app().alerts().size(), attempt);
        EXPECT_EQ(app().alerts().back(),
                  u"レイアウト枠の番号が上限に達したため、レイアウト枠を作成できません。");
        EXPECT_TRUE(Frames().empty());
        EXPECT_EQ(NextFrameNumber(), top);
    }
}

TEST_F(ToolDrawTest, AFailedUndoAtReleaseIsTheReleasesAnswerAndTheFrameIsStillMade) {
    ChooseFrameTool();
    ASSERT_EQ(user().Press({100, 100}), kNoErr);
    ASSERT_EQ(user().DragTo({200, 0}), kNoErr);
    // Armed after the drag, so the failing call is the first UndoChanges made by the release. Its
    // error code reaches the host unchanged, unlike the failures that are answered with "EDTM".
    session.faults().FailFunction("AI Undo Suite", "UndoChanges", 1, kInjected);
    EXPECT_EQ(user().Release({200, 0}), kInjected);
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0].rectangle, (Rect{100, 100, 200, 0}));
}

TEST_F(ToolDrawTest, RedoAfterUndoBringsBackTheFrameItsIdAndTheCounterAndTheListShowsIt) {
    ChooseFrameTool();
    // Kept as an optional, so that a document without a counter before the drag must again be
    // without one after the undo.
    const std::optional<int32_t> counterBefore = NextFrameNumber();
    ASSERT_EQ(user().Drag({100, 500}, {300, 400}), kNoErr);
    const std::optional<FrameInDocument> drawn = FrameWithId("1");
    ASSERT_TRUE(drawn.has_value());
    const host::Transactions& transactions = app().interaction().transactions();
    ASSERT_FALSE(transactions.history().empty());
    const std::u16string redoText = transactions.history().back().redoText;

    ASSERT_TRUE(user().Undo());
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(NextFrameNumber(), counterBefore);
    ASSERT_EQ(transactions.undone().size(), 1u);
    EXPECT_EQ(transactions.undone().back().redoText, redoText);
    // Drops the events sent so far, so that the check after the redo sees only what the redo
    // caused.
    TakeSent();

    ASSERT_TRUE(user().Redo());
    const std::optional<FrameInDocument> redone = FrameWithId("1");
    ASSERT_TRUE(redone.has_value());
    EXPECT_EQ(redone->group, drawn->group);
    EXPECT_EQ(redone->rectangle, drawn->rectangle);
    EXPECT_EQ(redone->members.size(), drawn->members.size());
    EXPECT_EQ(NextFrameNumber(), 2);
    EXPECT_EQ(Frames().size(), 1u);
    // The list text holds left and top, then width and height: 300 - 100 = 200 and 500 - 400 =
    // 100. If several entries are sent, the last one decides.
    bool listed = false;
    for (const SentEvent& event : TakeSent())
        if (event.type == "ZorlatAddZorlat")
            listed = ElementOf(event.data, "zorlat") == "1: (100,500) - (200,100)";
    EXPECT_TRUE(listed) << "the rebuilt list shows the redone frame";
    EXPECT_FALSE(user().Redo()) << "nothing more to redo";

    // A new change after an undo leaves nothing to redo.
    ASSERT_TRUE(user().Undo());
    // This drag takes the place of the undone one, so the single frame left has the new rectangle
    // and not the one at (100, 500).
    ASSERT_EQ(user().Drag({0, 100}, {50, 0}), kNoErr);
    EXPECT_FALSE(user().Redo());
    EXPECT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0].rectangle, (Rect{0, 100, 50, 0}));
}

}  // namespace
}  // namespace end_to_end_test

namespace end_to_end_test {
namespace {

using CancelledDragTest = EndToEndTest;

// A cancel has to clean up as a release does, but without creating a frame, opening the dialog or
// leaving an undo step.
TEST_F(CancelledDragTest, ACancelledDragTakesBackItsFeedbackAndMakesNoFrame) {
    ChooseFrameTool();
    const size_t before = document().artCount();
    ASSERT_EQ(user().Press({10, 700}), kNoErr);
    ASSERT_EQ(user().DragTo({60, 640}), kNoErr);
    ASSERT_EQ(user().DragTo({110, 600}), kNoErr);
    ASSERT_EQ(document().artCount(), before + 3) << "the feedback is drawn";
    user().CancelPress();
    EXPECT_FALSE(app().interaction().press().has_value());
    EXPECT_EQ(document().artCount(), before);
    EXPECT_TRUE(Frames().empty());
    EXPECT_FALSE(runtime().IsOpen(kDialogExtensionId)) << "a cancel is no click";
    EXPECT_FALSE(user().Undo()) << "nothing to undo: the document is as at the press";
    // The tool takes the next drag as a new one.
    ASSERT_EQ(user().Drag({200, 500}, {300, 400}), kNoErr);
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0].rectangle, (Rect{200, 500, 300, 400}));
}

TEST_F(CancelledDragTest, CancellingWithoutAPressDoesNothing) {
    ChooseFrameTool();
    // An unchanged revision shows that the stray cancel did not touch the document, which a count
    // of the art alone would not prove.
    const uint64_t revision = document().revision();
    user().CancelPress();
    EXPECT_EQ(document().revision(), revision);
    EXPECT_FALSE(app().interaction().press().has_value());
}

}  // namespace
}  // namespace end_to_end_test
