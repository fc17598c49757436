// The tool following the pointer: its cursor, snapping, press and drag with the live feedback,
// and choosing and leaving the tool with the retry timer for the leaving work.
#include <algorithm>

#include "hostcall/DocumentCalls.h"
#include "hostcall/Errors.h"
#include "hostcall/InteractionCalls.h"
#include "hostcall/SuiteWrapper.h"
#include "model/FrameArtwork.h"
#include "model/FrameCollection.h"
#include "tool/FrameTool.h"
#include "tool/ToolTexts.h"

using namespace zorlat;

namespace {

// Deselects everything and moves the insertion point off the frame layer; false when the host
// refused a step, which the caller tries again later. Anything but a host code goes on up.
bool LeftFrameLayer() {
    try {
        DeselectAllArt();
        ResetInsertionPoint();
        return true;
    } catch (const ai::Error&) {
        return false;
    }
}

}  // namespace

AIRealPoint FrameTool::SnapCursor(const AIToolMessage& message, const char* control,
                                  bool withFlags) {
    AIDocumentViewHandle view = nullptr;
    {
        IAIDocumentView views;
        view = views.FirstView();
    }
    IAICursorSnapSuite snap;
    // Without a view there is nothing to snap against: the raw position, as for a failed snap.
    if (!view) return message.cursor;
    // A snap the host refuses leaves the raw position.
    return (withFlags ? snap.SnapWithFlags(view, message.cursor, message.event, control, 0)
                      : snap.Snap(view, message.cursor, message.event, control))
        .ValueOr(message.cursor);
}

AIErr FrameTool::OnTrackCursor(FrameToolOwner& owner, AIToolMessage* message) {
    try {
        // The cursor's code is the answer, once the pointer has been snapped for the host's hints.
        const HostStatus cursor =
            UserCalls::SetCursor(kToolCursorResourceId, owner.ToolCursorResources());
        SnapCursor(*message, kTrackingSnapControl, false);
        return cursor.Code();
    } catch (...) {
        return CodeOfCurrentException(kCantHappenErr);
    }
}

AIErr FrameTool::OnMouseDown(AIToolMessage* message) {
    try {
        dragStart = message->cursor;
        dragStart = SnapCursor(*message, kTrackingSnapControl, false);
        return kNoErr;
    } catch (...) {
        return CodeOfCurrentException(kCantHappenErr);
    }
}

AIErr FrameTool::OnMouseDrag(AIToolMessage* message) {
    try {
        dragEnd = message->cursor;
        // Takes back the previous step's feedback: one set of feedback paths at any time.
        // The step answers what taking back the feedback answered, when nothing else fails.
        const AIErr result = UndoCalls::UndoChanges().Code();
        dragEnd = SnapCursor(*message, kTrackingSnapControl, false);
        // Smaller y as "top": the paths have the same corners and outline either way.
        const AIRealRect feedback{
            std::min(dragStart.h, dragEnd.h), std::min(dragStart.v, dragEnd.v),
            std::max(dragStart.h, dragEnd.h), std::max(dragStart.v, dragEnd.v)};
        CreateRectanglePath(nullptr, feedback);
        CreateDiagonalPath(nullptr, feedback, Diagonal::kFirst);
        CreateDiagonalPath(nullptr, feedback, Diagonal::kSecond);
        return result;
    } catch (...) {
        return CodeOfCurrentException(kCantHappenErr);
    }
}

AIErr FrameTool::OnSelect(AIToolMessage*) {
    IsolationCalls::Exit().Ignore(
        "the tool works in isolation mode too; its release refuses to make a frame there");
    return kNoErr;
}

AIErr FrameTool::OnDeselect(AIToolMessage* message) {
    if (!LeftFrameLayer()) {
        // Retried every period until one attempt succeeds; each failure adds its own timer.
        TimerCalls::Add(message->d.self, kResetInsertionPointTimerName,
                        kResetInsertionPointTimerPeriod)
            .Status()
            .Ignore("without a timer the next deselection tries again");
    }
    return kNoErr;
}

AIErr FrameTool::OnTimer(AITimerMessage* message) {
    const bool done = LeftFrameLayer();
    TimerCalls::SetActive(message->timer, !done)
        .Ignore("a timer left running tries again, which changes nothing once done");
    return kNoErr;
}
