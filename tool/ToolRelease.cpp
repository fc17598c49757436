// The release of the mouse button: refusing in isolation mode, creating a frame from a drag,
// and for a click the size dialog, selecting a frame, leaving the sibling plug-in's objects
// alone, or converting other art. Also the one operation that builds a new frame.
#include <algorithm>
#include <string>

#include "hostcall/ArtCalls.h"
#include "hostcall/DocumentCalls.h"
#include "hostcall/Errors.h"
#include "hostcall/HostRefs.h"
#include "hostcall/HostText.h"
#include "hostcall/InteractionCalls.h"
#include "hostcall/LayerCalls.h"
#include "hostcall/StringTable.h"
#include "model/FrameArtwork.h"
#include "model/FrameCollection.h"
#include "model/FrameKeys.h"
#include "tool/FrameTool.h"
#include "tool/ToolTexts.h"

using namespace zorlat;

namespace {

const AIErr kReleaseFailed = AI_FOURCC('E', 'D', 'T', 'M');

void ReleaseHit(AIHitRef hit) {
    HitTestCalls::Release(hit).Ignore("a hit reference the host keeps is its own to drop");
}
using HitReference = HostRef<AIHitRef, ReleaseHit>;

constexpr char kNoHitIsEmptyCanvas[] = "an unanswered hit test is a click on empty canvas";

bool SamePoint(AIRealPoint a, AIRealPoint b) { return a.h == b.h && a.v == b.v; }

void TellNoFrameNumberLeft() noexcept {
    try {
        const LocaleString text(kNoFrameNumberLeftKey);
        UserCalls::MessageAlert(text.Text())
            .Ignore("the creation's own failure is the one to report");
    } catch (const ai::Error&) {
        // A text the host cannot make leaves the release's code as the only report.
    }
}

}  // namespace

AIErr FrameTool::OnMouseUp(FrameToolOwner& owner, AIToolMessage* message) {
    try {
        // The release answers what taking back the last feedback answered, when nothing else
        // fails.
        const AIErr result = UndoCalls::UndoChanges().Code();
        dragEnd = message->cursor;
        dragEnd = SnapCursor(*message, kReleaseSnapControl, true);

        if (IsolationCalls::IsIsolated().Value()) {
            LocaleString refusal(kIsolationModeRefusalKey);
            UserCalls::MessageAlert(refusal.Text()).Check();
            return result;
        }

        if (!SamePoint(dragStart, dragEnd)) {
            CreateFrameFromDrag(owner);
            return result;
        }
        return OnClick(owner, *message, result);
    } catch (...) {
        return kReleaseFailed;
    }
}

AIErr FrameTool::OnClick(FrameToolOwner& owner, const AIToolMessage& message, AIErr undoResult) {
    // The raw position: what lies under the pointer, not under the snapped point.
    HitReference hit;
    // What the host cannot hit-test counts as empty canvas: the click asks for a size.
    HitTestCalls::HitTest(nullptr, message.cursor, kAllHitRequest, hit.Out())
        .Ignore(kNoHitIsEmptyCanvas);
    bool isHit = false;
    AIToolHitData data{};
    if (hit) {
        isHit = HitTestCalls::IsHit(hit.Get()).ValueOr(false);
        data = HitTestCalls::HitData(hit.Get()).ValueOr(AIToolHitData{});
    }
    if (!isHit || !data.hit) {
        hit.Reset();
        // The frame for this click is made when the dialog answers (OnNotify).
        // A dialog that cannot open, or whose answer could not be heard, makes no frame: the
        // release says so instead of leaving the click without an effect or a word.
        if (owner.AskFrameSize() != kNoErr) return kReleaseFailed;
        return undoResult;
    }

    // Art or a layer the host cannot name has no title, and such a click does nothing.
    const AIArtHandle art = HitTestCalls::HitArt(hit.Get()).ValueOr(nullptr);
    hit.Reset();
    const AILayerHandle layer = ArtCalls::LayerOfArt(art).ValueOr(nullptr);
    UnicodeText title;
    if (!LayerCalls::GetTitle(layer, title.Out()).Ok()) return kNoErr;
    const std::string platformTitle = title.ToPlatform();

    if (platformTitle == kFrameLayerTitle) {
        DeselectAllArt();
        if (const LayoutFrame* frame = owner.EnsureFrameList().FrameContaining(art))
            frame->Select();
        return kNoErr;
    }
    if (platformTitle == kSiblingLayerTitle) return kNoErr;

    LocaleString question(kConvertArtQuestionKey);
    if (!UserCalls::YesNoAlert(question.Text()).Value()) return kNoErr;
    if (data.object) {
        // A failed read leaves no bounds to build on: the release fails and nothing is made.
        const AIRealRect bounds = ArtCalls::Bounds(art, kNoStrokeBounds).Value();
        dragStart = {bounds.left, bounds.bottom};
        dragEnd = {bounds.right, bounds.top};
    }
    CreateFrameFromDrag(owner);
    return undoResult;
}

AIErr FrameTool::CreateFrameFromDrag(FrameToolOwner& owner) {
    const AIRealRect rect{std::min(dragStart.h, dragEnd.h), std::max(dragStart.v, dragEnd.v),
                          std::max(dragStart.h, dragEnd.h), std::min(dragStart.v, dragEnd.v)};
    try {
        owner.EnsureFrameList().CreateFrame(
            rect, [&owner](LayoutFrame& frame) { owner.FrameCreated(frame); });
    } catch (const ai::Error& error) {
        // When the counter has no number left the user is told why nothing is made, for the
        // release's code alone would leave every later creation failing without a word.
        if (error.Code() == kNoFrameNumberLeftErr) TellNoFrameNumberLeft();
        throw;
    }
    return kNoErr;
}

AIErr FrameTool::CreateFrameOfSize(FrameToolOwner& owner, AIReal width, AIReal height) {
    dragEnd = {dragStart.h + width, dragStart.v - height};
    return CreateFrameFromDrag(owner);
}
