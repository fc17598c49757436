// The release of the mouse button: refusing in isolation mode, creating a frame from a drag,
// and for a click the size dialog, selecting a frame, leaving the sibling plug-in's objects
// alone, or converting other art. Also the one operation that builds a new frame.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "hostcall/Errors.h"
#include "hostcall/HostRefs.h"
#include "hostcall/HostText.h"
#include "hostcall/StringTable.h"
#include "hostcall/SuitePointers.h"
#include "model/FrameArtwork.h"
#include "model/FrameCollection.h"
#include "model/FrameKeys.h"
#include "tool/FrameTool.h"
#include "tool/ToolTexts.h"
#include "ui/ZorlatDialogController.h"
#include "ui/ZorlatPanelController.h"

using namespace zorlat;

namespace {

const AIErr kReleaseFailed = AI_FOURCC('E', 'D', 'T', 'M');

void ReleaseHit(AIHitRef hit) {
    if (const AIHitTestSuite* suite = sAIHitTest()) suite->Release(hit);
}
using HitReference = HostRef<AIHitRef, ReleaseHit>;

// Locks and hides the frame layer again, on every path out of a frame's creation, when the
// creation unlocked or showed it: a flag the creation could not read it never changed.
class LayerStateRestorer {
  public:
    LayerStateRestorer(FrameCollection& frames, bool unlocked, bool shown)
        : frames_(frames), unlocked_(unlocked), shown_(shown) {}
    ~LayerStateRestorer() {
        if (unlocked_) frames_.SetLayerEditable(false);
        if (shown_) frames_.SetLayerHidden(true);
    }
    LayerStateRestorer(const LayerStateRestorer&) = delete;
    LayerStateRestorer& operator=(const LayerStateRestorer&) = delete;

  private:
    FrameCollection& frames_;
    bool unlocked_;
    bool shown_;
};

// What a frame's creation has made so far, taken back unless the creation completes: a frame
// is made whole or not at all, and a creation that made nothing uses up no number.
class FrameCreation {
  public:
    // madeLayer: the frame layer when this creation made it, else null.
    FrameCreation(FrameCollection& frames, AILayerHandle madeLayer, AIArtHandle insertionBefore)
        : frames_(frames), madeLayer_(madeLayer), insertionBefore_(insertionBefore) {}
    ~FrameCreation() {
        if (!complete_) TakeBack();
    }
    FrameCreation(const FrameCreation&) = delete;
    FrameCreation& operator=(const FrameCreation&) = delete;

    void NumberTaken(int32_t number) { number_ = number; }
    void ArtworkBuilt(const LayoutFrame& frame) { artwork_ = frame; }
    void Appended(const LayoutFrame* held) { appended_ = held; }
    void Complete() { complete_ = true; }

  private:
    void TakeBack() noexcept {
        std::vector<LayoutFrame>& records = frames_.frames;
        if (appended_ && !records.empty() && &records.back() == appended_) records.pop_back();
        artwork_.RemoveArtwork();
        if (number_) frames_.GiveBackFrameId(*number_);
        if (madeLayer_) {
            // An empty frame layer is something this creation made, so it goes too. A layer
            // the host keeps is the frame layer the next creation uses.
            if (sAILayer()->DeleteLayer(madeLayer_) == kNoErr) {
                if (frames_.frameLayer == madeLayer_) frames_.frameLayer = nullptr;
                FrameInsertionArt = insertionBefore_;
            }
        }
    }

    FrameCollection& frames_;
    AILayerHandle madeLayer_;
    AIArtHandle insertionBefore_;
    std::optional<int32_t> number_;
    LayoutFrame artwork_;
    const LayoutFrame* appended_ = nullptr;
    bool complete_ = false;
};

constexpr char kNoHitIsEmptyCanvas[] = "an unanswered hit test is a click on empty canvas";
constexpr char kUnnamedArtIsLeftAlone[] = "the layer's title read next decides, and fails alone";

bool SamePoint(AIRealPoint a, AIRealPoint b) { return a.h == b.h && a.v == b.v; }

void TellNoFrameNumberLeft() noexcept {
    const AIUserSuite* user = sAIUser();
    if (!user) return;
    try {
        const LocaleString text(kNoFrameNumberLeftKey);
        ai::BestEffort(user->MessageAlert(text.Text()),
                       "the creation's own failure is the one to report");
    } catch (const ai::Error&) {
        // A text the host cannot make leaves the release's code as the only report.
    }
}

// The next frame number; when the counter has none left the user is told why nothing is made,
// for the release's code alone would leave every later creation failing without a word.
int32_t TakeFrameNumber(FrameCollection& frames) {
    try {
        return frames.NextFrameId();
    } catch (const ai::Error& error) {
        if (error.Code() == kNoFrameNumberLeftErr) TellNoFrameNumberLeft();
        throw;
    }
}

}  // namespace

AIErr FrameTool::OnMouseUp(FrameToolOwner& owner, AIToolMessage* message) {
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
    ai::BestEffort(sAIHitTest()->HitTest(nullptr, &message.cursor, kAllHitRequest, hit.Out()),
                   kNoHitIsEmptyCanvas);
    AIBoolean isHit = 0;
    AIToolHitData data{};
    if (hit) {
        ai::BestEffort(sAIHitTest()->IsHit(hit.Get(), &isHit), kNoHitIsEmptyCanvas);
        ai::BestEffort(sAIHitTest()->GetHitData(hit.Get(), &data), kNoHitIsEmptyCanvas);
    }
    if (!isHit || !data.hit) {
        hit.Reset();
        // The frame for this click is made when the dialog answers (OnNotify).
        // A dialog that cannot open, or whose answer could not be heard, makes no frame: the
        // release says so instead of leaving the click without an effect or a word.
        ZorlatDialogController* dialog = owner.DialogController();
        if (dialog && (dialog->EnsureListeners() != kNoErr || dialog->LoadExtension() != kNoErr))
            return kReleaseFailed;
        return undoResult;
    }

    AIArtHandle art = nullptr;
    // Art or a layer the host cannot name has no title, and such a click does nothing.
    ai::BestEffort(sAIHitTest()->GetHitArt(hit.Get(), &art), kUnnamedArtIsLeftAlone);
    hit.Reset();
    AILayerHandle layer = nullptr;
    ai::BestEffort(sAIArt()->GetLayerOfArt(art, &layer), kUnnamedArtIsLeftAlone);
    UnicodeText title;
    if (sAILayer()->GetLayerTitle(layer, title.Out()) != kNoErr) return kNoErr;
    const std::string platformTitle = title.ToPlatform();

    if (platformTitle == kFrameLayerTitle) {
        DeselectAllArt();
        for (const LayoutFrame& frame : owner.EnsureFrameList().frames) {
            if (frame.Contains(art)) {
                frame.Select();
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
    CreateFrameFromDrag(owner);
    return undoResult;
}

AIErr FrameTool::CreateFrameFromDrag(FrameToolOwner& owner) {
    FrameCollection& frames = owner.EnsureFrameList();
    const AIArtHandle insertionBefore = FrameInsertionArt;
    const AILayerHandle layerBefore = frames.frameLayer;
    frames.EnsureFrameLayer();
    const AILayerHandle madeLayer = layerBefore ? nullptr : frames.frameLayer;
    const bool unlocked = frames.UnlockLayer();
    const bool shown = frames.ShowLayer();
    LayerStateRestorer restore(frames, unlocked, shown);
    // Declared after the restorer: what was made is taken back while the layer is still open.
    FrameCreation creation(frames, madeLayer, insertionBefore);

    if (frames.frameLayer) {
        frames.SetLayerTemplate(false);
        // Without the layer's art group the frame would go wherever the last one pointed.
        AIArtHandle first = nullptr;
        ai::Check(sAIArt()->GetFirstArtOfLayer(frames.frameLayer, &first));
        if (!first) throw ai::Error(kNotFoundErr);
        FrameInsertionArt = first;
    } else {
        // Only an isolated group keeps new frames off the frame layer; any other reason for
        // its absence is a failure, or the frame would land among the user's art.
        AIBoolean isolated = 0;
        ai::Check(sAIIsolationMode()->IsInIsolationMode(&isolated));
        if (!isolated) throw ai::Error(kNotFoundErr);
        FrameInsertionArt = nullptr;
    }

    const int32_t number = TakeFrameNumber(frames);
    creation.NumberTaken(number);
    const std::string id = std::to_string(number);
    const AIRealRect rect{std::min(dragStart.h, dragEnd.h), std::max(dragStart.v, dragEnd.v),
                          std::max(dragStart.h, dragEnd.h), std::min(dragStart.v, dragEnd.v)};
    LayoutFrame frame;
    frame.Build(rect, id);
    creation.ArtworkBuilt(frame);

    // Added before the panel hears of it, so that a record the collection refuses gets no row
    // and the panel's item indices stay positions in the collection.
    LayoutFrame* held = frames.Add(frame);
    if (!held) throw ai::Error(kOutOfMemoryErr);
    creation.Appended(held);
    if (ZorlatPanelController* panel = owner.PanelController()) panel->SendAddFrame(*held);
    creation.Complete();

    DeselectAllArt();
    held->Select();
    return kNoErr;
}

AIErr FrameTool::CreateFrameOfSize(FrameToolOwner& owner, AIReal width, AIReal height) {
    dragEnd = {dragStart.h + width, dragStart.v - height};
    return CreateFrameFromDrag(owner);
}
