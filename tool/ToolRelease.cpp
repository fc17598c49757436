// The release of the mouse button: refusing in isolation mode, creating a frame from a drag,
// and for a click the size dialog, selecting a frame, leaving the sibling plug-in's objects
// alone, or converting other art. Also the one operation that builds a new frame.
#include <algorithm>
#include <memory>
#include <string>

#include "Errors.h"
#include "FrameArtwork.h"
#include "FrameCollection.h"
#include "FrameKeys.h"
#include "HostRefs.h"
#include "HostText.h"
#include "StringTable.h"
#include "SuitePointers.h"
#include "ToolTexts.h"
#include "ZorlatDialogController.h"
#include "ZorlatPanelController.h"
#include "ZorlatPlugin.h"

using namespace zorlat;

namespace {

const AIErr kReleaseFailed = AI_FOURCC('E', 'D', 'T', 'M');

void ReleaseHit(AIHitRef hit) {
    if (const AIHitTestSuite* suite = sAIHitTest()) suite->Release(hit);
}
using HitReference = HostRef<AIHitRef, ReleaseHit>;

// Restores the frame layer's lock and visibility on every path out of a frame's creation.
class LayerStateRestorer {
  public:
    LayerStateRestorer(FrameCollection& frames, bool wasEditable, bool wasHidden)
        : frames_(frames), wasEditable_(wasEditable), wasHidden_(wasHidden) {}
    ~LayerStateRestorer() {
        frames_.SetLayerEditable(wasEditable_);
        frames_.SetLayerHidden(wasHidden_);
    }
    LayerStateRestorer(const LayerStateRestorer&) = delete;
    LayerStateRestorer& operator=(const LayerStateRestorer&) = delete;

  private:
    FrameCollection& frames_;
    bool wasEditable_;
    bool wasHidden_;
};

bool SamePoint(AIRealPoint a, AIRealPoint b) { return a.h == b.h && a.v == b.v; }

}  // namespace

FrameCollection& ZorlatPlugin::EnsureFrameList() {
    // Before the first selection or document change no collection exists yet: build it the
    // way those notifications do, so that the panel's list stays in step.
    if (!frameList) RebuildFrameList();
    if (!frameList) frameList = FrameCollection::Open().release();
    return *frameList;
}

AIErr ZorlatPlugin::OnToolMouseUp(AIToolMessage* message) {
    try {
        // The release answers what taking back the last feedback answered, when nothing else
        // fails.
        const AIErr result = sAIUndo()->UndoChanges();
        dragEnd = message->cursor;
        dragEnd = SnapCursor(*message, kReleaseSnapControl, true);

        AIBoolean isolated = 0;
        ai::Check(sAIIsolationMode()->IsInIsolationMode(&isolated));
        if (isolated) {
            LocaleString refusal(kIsolationModeRefusalKey);
            ai::Check(sAIUser()->MessageAlert(refusal.Text()));
            return result;
        }

        if (!SamePoint(dragStart, dragEnd)) {
            CreateFrameFromDrag();
            return result;
        }
        return OnToolClick(*message, result);
    } catch (...) {
        return kReleaseFailed;
    }
}

AIErr ZorlatPlugin::OnToolClick(const AIToolMessage& message, AIErr undoResult) {
    // The raw position: what lies under the pointer, not under the snapped point.
    HitReference hit;
    sAIHitTest()->HitTest(nullptr, &message.cursor, kAllHitRequest, hit.Out());
    AIBoolean isHit = 0;
    AIToolHitData data{};
    if (hit) {
        sAIHitTest()->IsHit(hit.Get(), &isHit);
        sAIHitTest()->GetHitData(hit.Get(), &data);
    }
    if (!isHit || !data.hit) {
        hit.Reset();
        // The frame for this click is made when the dialog answers (OnNotify).
        if (dialogController) dialogController->LoadExtension();
        return undoResult;
    }

    AIArtHandle art = nullptr;
    sAIHitTest()->GetHitArt(hit.Get(), &art);
    hit.Reset();
    AILayerHandle layer = nullptr;
    sAIArt()->GetLayerOfArt(art, &layer);
    UnicodeText title;
    if (sAILayer()->GetLayerTitle(layer, title.Out()) != kNoErr) return kNoErr;
    const std::string platformTitle = title.ToPlatform();

    if (platformTitle == kFrameLayerTitle) {
        DeselectAllArt();
        for (const std::unique_ptr<LayoutFrame>& frame : EnsureFrameList().frames) {
            if (frame && frame->Contains(art)) {
                frame->Select();
                break;
            }
        }
        return kNoErr;
    }
    if (platformTitle == kSiblingLayerTitle) return kNoErr;

    LocaleString question(kConvertArtQuestionKey);
    AIBoolean yes = 0;
    ai::Check(sAIUser()->YesNoAlert(question.Text(), &yes));
    if (!yes) return kNoErr;
    if (data.object) {
        // A failed read leaves no bounds to build on: the release fails and nothing is made.
        AIRealRect bounds{};
        ai::Check(sAIArt()->GetArtTransformBounds(art, nullptr, kNoStrokeBounds, &bounds));
        dragStart = {bounds.left, bounds.bottom};
        dragEnd = {bounds.right, bounds.top};
    }
    CreateFrameFromDrag();
    return undoResult;
}

AIErr ZorlatPlugin::CreateFrameFromDrag() {
    FrameCollection& frames = EnsureFrameList();
    frames.EnsureFrameLayer();
    const bool wasEditable = frames.SetLayerEditable(true);
    const bool wasHidden = frames.SetLayerHidden(false);
    LayerStateRestorer restore(frames, wasEditable, wasHidden);

    if (frames.frameLayer) {
        frames.SetLayerTemplate(false);
        AIArtHandle first = nullptr;
        if (sAIArt()->GetFirstArtOfLayer(frames.frameLayer, &first) == kNoErr && first)
            FrameInsertionArt = first;
    } else {
        FrameInsertionArt = nullptr;
    }

    const std::string id = std::to_string(frames.NextFrameId());
    const AIRealRect rect{std::min(dragStart.h, dragEnd.h), std::max(dragStart.v, dragEnd.v),
                          std::max(dragStart.h, dragEnd.h), std::min(dragStart.v, dragEnd.v)};
    auto frame = std::make_unique<LayoutFrame>();
    frame->Build(rect, id);
    // Build stops quietly at a failing step and writes the ID last: a group without its ID is
    // plain art, so it is neither listed nor selected as a frame.
    if (frame->GetFrameId().empty()) throw ai::Error(kCantHappenErr);

    // Added before the panel hears of it, so that a record the collection refuses gets no row
    // and the panel's item indices stay positions in the collection.
    LayoutFrame* held = frames.Add(std::move(frame));
    if (!held) throw ai::Error(kOutOfMemoryErr);
    if (panelController) panelController->SendAddFrame(*held);

    DeselectAllArt();
    held->Select();
    return kNoErr;
}
