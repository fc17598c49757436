// The panel's whole list, sent while a rebuild makes the collection it shows.
#include <optional>
#include <string_view>

#include "model/FrameCollection.h"
#include "model/LayoutFrame.h"
#include "ui/ZorlatPanelController.h"

class ZorlatPanelController::ListRows final : public FrameCollection::RebuildWatcher {
  public:
    explicit ListRows(ZorlatPanelController& panel) : panel_(panel) {}

    void Opened(FrameCollection& collection) override { panel_.frameList = &collection; }

    void Held(FrameCollection& collection, LayoutFrame& frame, std::string_view frameId) override {
        // Only an Add can make the frame layer, and nothing between two rows changes its
        // visibility: it is asked again only when the layer is another one.
        if (!visibilityKnown_ || visibilityOf_ != collection.FrameLayer()) {
            layerVisible_ = panel_.LayerVisibility();
            visibilityOf_ = collection.FrameLayer();
            visibilityKnown_ = true;
        }
        panel_.SendAddFrame(frame, frameId, layerVisible_);
    }

  private:
    ZorlatPanelController& panel_;
    std::optional<bool> layerVisible_;
    AILayerHandle visibilityOf_ = nullptr;
    bool visibilityKnown_ = false;
};

void ZorlatPanelController::SendList(const ListBuild& build) {
    SendClearList();
    // Never a pointer to a deleted collection, even when the new one cannot be made.
    frameList = nullptr;
    ListRows rows(*this);
    build(rows);
}
