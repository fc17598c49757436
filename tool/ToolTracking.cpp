// The tool following the pointer: its cursor, snapping, press and drag with the live feedback,
// and choosing and leaving the tool with the retry timer for the leaving work.
#include <algorithm>

#include "Errors.h"
#include "FrameArtwork.h"
#include "FrameCollection.h"
#include "SuitePointers.h"
#include "SuiteWrapper.h"
#include "ToolTexts.h"
#include "ZorlatPlugin.h"

using namespace zorlat;

namespace {

// Deselects everything and moves the insertion point off the frame layer. Throws what
// ResetInsertionPoint throws.
void LeaveFrameLayer() {
    DeselectAllArt();
    ResetInsertionPoint();
}

}  // namespace

AIRealPoint ZorlatPlugin::SnapCursor(const AIToolMessage& message, const char* control,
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

AIErr ZorlatPlugin::OnToolTrackCursor(AIToolMessage* message) {
    try {
        AIErr result = kNoErr;
        if (const AIUserSuite* user = sAIUser())
            result = user->SetCursor(kToolCursorResourceId, cursorResources);
        SnapCursor(*message, kTrackingSnapControl, false);
        return result;
    } catch (...) {
        return CodeOfCurrentException(kCantHappenErr);
    }
}

AIErr ZorlatPlugin::OnToolMouseDown(AIToolMessage* message) {
    try {
        dragStart = message->cursor;
        dragStart = SnapCursor(*message, kTrackingSnapControl, false);
        return kNoErr;
    } catch (...) {
        return CodeOfCurrentException(kCantHappenErr);
    }
}

AIErr ZorlatPlugin::OnToolMouseDrag(AIToolMessage* message) {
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

AIErr ZorlatPlugin::OnToolSelect(AIToolMessage*) {
    if (const AIIsolationModeSuite* isolation = sAIIsolationMode()) isolation->ExitIsolationMode();
    return kNoErr;
}

AIErr ZorlatPlugin::OnToolDeselect(AIToolMessage* message) {
    try {
        LeaveFrameLayer();
    } catch (...) {
        // Retried every period until one attempt succeeds; each failure adds its own timer.
        AITimerHandle timer = nullptr;
        sAITimer()->AddTimer(message->d.self, kResetInsertionPointTimerName,
                             kResetInsertionPointTimerPeriod, &timer);
    }
    return kNoErr;
}

AIErr ZorlatPlugin::OnTimer(AITimerMessage* message) {
    bool done = false;
    try {
        LeaveFrameLayer();
        done = true;
    } catch (...) {
    }
    sAITimer()->SetTimerActive(message->timer, done ? 0 : 1);
    return kNoErr;
}
