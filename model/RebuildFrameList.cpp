// Replacing the frame collection and the panel's list from a scan of the whole document.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameCollection.h"
#include "HostRefs.h"
#include "ZorlatPanelController.h"
#include "ZorlatPlugin.h"

using namespace zorlat;

void ZorlatPlugin::RebuildFrameList() {
    if (!panelController) return;
    panelController->SendClearList();

    // The panel must never hold a pointer to a deleted collection, even if opening fails.
    panelController->frameList = nullptr;
    if (frameList) {
        frameList->Close();
        delete frameList;
        frameList = nullptr;
    }
    frameList = FrameCollection::Open().release();
    panelController->frameList = frameList;

    const AIMatchingArtSpec everyArt{kAnyArt, 0, 0};
    MatchingArtList arts;
    if (!arts.Query({&everyArt, 1})) return;

    // A record with the ID the scan read from its group: the row's summary shows the same ID,
    // and nothing between the scan and the row writes dictionaries.
    struct Found {
        std::unique_ptr<LayoutFrame> frame;
        std::string id;
    };
    // Whatever is thrown from here on, the block and the records found so far are released.
    std::vector<Found> found;
    found.reserve(arts.Arts().size());
    // Keys are the host's interned names: one key serves every art of the scan.
    AIDictKey idKey = nullptr;
    const bool haveKey = FrameIdKey(&idKey);
    for (AIArtHandle art : arts.Arts()) {
        if (!haveKey) continue;
        // The ID is read before binding: most arts are not frames, and binding costs host calls.
        std::string id = FrameIdOfArt(art, idKey);
        if (id.empty()) continue;
        auto frame = std::make_unique<LayoutFrame>();
        frame->AttachToGroup(art);
        found.push_back({std::move(frame), std::move(id)});
    }
    // The frame layer's visibility, asked once per frame layer: only the first Add can make the
    // layer, and nothing between two rows changes its visibility.
    std::optional<bool> layerVisible;
    AILayerHandle visibilityOf = nullptr;
    bool visibilityKnown = false;
    for (Found& entry : found) {
        // A record the collection could not take gets no panel row, so rows stay indices.
        LayoutFrame* held = frameList->Add(std::move(entry.frame));
        if (!held) continue;
        if (!visibilityKnown || visibilityOf != frameList->frameLayer) {
            layerVisible = panelController->LayerVisibility();
            visibilityOf = frameList->frameLayer;
            visibilityKnown = true;
        }
        panelController->SendAddFrame(*held, entry.id, layerVisible);
    }
    arts.Dispose();
}
