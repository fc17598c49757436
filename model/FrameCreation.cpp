// Making a new frame on the frame layer, whole or not at all.
#include <optional>
#include <string>

#include "hostcall/ArtCalls.h"
#include "hostcall/DocumentCalls.h"
#include "hostcall/LayerCalls.h"
#include "model/FrameArtwork.h"
#include "model/FrameCollection.h"

using namespace zorlat;

namespace {

// Opens the frame layer for a frame's creation, then locks and hides it again on every path
// out, when the creation unlocked or showed it: a flag the creation could not read it never
// changed.
class LayerStateRestorer {
  public:
    explicit LayerStateRestorer(FrameCollection& frames)
        : frames_(frames), unlocked_(frames.UnlockLayer()), shown_(frames.ShowLayer()) {}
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

}  // namespace

const LayoutFrame& FrameCollection::CreateFrame(const AIRealRect& rect,
                                                const FrameAnnouncer& announce) {
    // What the creation has made so far, taken back unless it completes: a creation that made
    // nothing uses up no number and leaves no layer of its own behind.
    class Creation {
      public:
        // madeLayer: the frame layer when this creation made it, else null.
        Creation(FrameCollection& frames, AILayerHandle madeLayer, AIArtHandle insertionBefore)
            : frames_(frames), madeLayer_(madeLayer), insertionBefore_(insertionBefore) {}
        ~Creation() {
            if (!complete_) TakeBack();
        }
        Creation(const Creation&) = delete;
        Creation& operator=(const Creation&) = delete;

        void NumberTaken(int32_t number) { number_ = number; }
        void ArtworkBuilt(const LayoutFrame& frame) { artwork_ = frame; }
        void Appended() { appended_ = true; }
        void Complete() { complete_ = true; }

      private:
        void TakeBack() noexcept {
            if (appended_) frames_.frames_.pop_back();
            artwork_.RemoveArtwork();
            if (number_) frames_.GiveBackFrameId(*number_);
            // An empty frame layer is something this creation made, so it goes too. A layer
            // the host keeps is the frame layer the next creation uses.
            if (madeLayer_ && LayerCalls::Delete(madeLayer_).Ok()) {
                if (frames_.frameLayer_ == madeLayer_) frames_.frameLayer_ = nullptr;
                FrameInsertionArt = insertionBefore_;
            }
        }

        FrameCollection& frames_;
        AILayerHandle madeLayer_;
        AIArtHandle insertionBefore_;
        std::optional<int32_t> number_;
        LayoutFrame artwork_;
        bool appended_ = false;
        bool complete_ = false;
    };

    const AIArtHandle insertionBefore = FrameInsertionArt;
    const AILayerHandle layerBefore = frameLayer_;
    EnsureFrameLayer();
    const AILayerHandle madeLayer = layerBefore ? nullptr : frameLayer_;
    LayerStateRestorer restore(*this);
    // Declared after the restorer: what was made is taken back while the layer is still open.
    Creation creation(*this, madeLayer, insertionBefore);

    if (frameLayer_) {
        SetLayerTemplate(false);
        // Without the layer's art group the frame would go wherever the last one pointed.
        const AIArtHandle first = ArtCalls::FirstArtOfLayer(frameLayer_).Value();
        if (!first) throw ai::Error(kNotFoundErr);
        FrameInsertionArt = first;
    } else {
        // Only an isolated group keeps new frames off the frame layer; any other reason for
        // its absence is a failure, or the frame would land among the user's art.
        if (!IsolationCalls::IsIsolated().Value()) throw ai::Error(kNotFoundErr);
        FrameInsertionArt = nullptr;
    }

    const int32_t number = NextFrameId();
    creation.NumberTaken(number);
    const std::string id = std::to_string(number);
    LayoutFrame frame;
    frame.Build(rect, id);
    creation.ArtworkBuilt(frame);

    // Appended before it is announced, so that a record the collection refuses is never
    // announced and the panel's item indices stay positions in the collection.
    LayoutFrame* held = Add(frame);
    if (!held) throw ai::Error(kOutOfMemoryErr);
    creation.Appended();
    announce(*held);
    creation.Complete();

    // Selected while the layer is still open.
    DeselectAllArt();
    held->Select();
    return *held;
}
