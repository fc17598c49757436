// The tool following the pointer: its cursor, snapping, press and drag with the live feedback,
// and choosing and leaving the tool with the retry timer for the leaving work.
#include <algorithm>

#include "hostcall/Errors.h"
#include "hostcall/SuitePointers.h"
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
    AIRealPoint snapped = message.cursor;
    const AIErr result =
        withFlags ? snap.SnapWithFlags(view, message.cursor, message.event, control, &snapped, 0)
                  : snap.Snap(view, message.cursor, message.event, control, &snapped);
    return result == kNoErr ? snapped : message.cursor;
}

AIErr FrameTool::OnTrackCursor(FrameToolOwner& owner, AIToolMessage* message) {
    try {
        AIErr result = kNoErr;
        if (const AIUserSuite* user = sAIUser())
            result = user->SetCursor(kToolCursorResourceId, owner.ToolCursorResources());
        SnapCursor(*message, kTrackingSnapControl, false);
        return result;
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
        const AIErr result = sAIUndo()->UndoChanges();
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
    if (const AIIsolationModeSuite* isolation = sAIIsolationMode()) isolation->ExitIsolationMode();
    return kNoErr;
}

AIErr FrameTool::OnDeselect(AIToolMessage* message) {
    if (!LeftFrameLayer()) {
        // Retried every period until one attempt succeeds; each failure adds its own timer.
        AITimerHandle timer = nullptr;
        ai::BestEffort(sAITimer()->AddTimer(message->d.self, kResetInsertionPointTimerName,
                                            kResetInsertionPointTimerPeriod, &timer),
                       "without a timer the next deselection tries again");
    }
    return kNoErr;
}

AIErr FrameTool::OnTimer(AITimerMessage* message) {
    const bool done = LeftFrameLayer();
    ai::BestEffort(sAITimer()->SetTimerActive(message->timer, done ? 0 : 1),
                   "a timer left running tries again, which changes nothing once done");
    return kNoErr;
}
