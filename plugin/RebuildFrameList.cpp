// Replacing the frame collection and the panel's list from a scan of the whole document.
#include <optional>

#include "model/FrameCollection.h"
#include "model/FrameScan.h"
#include "plugin/ZorlatPlugin.h"
#include "ui/ZorlatPanelController.h"

using namespace zorlat;

void ZorlatPlugin::RebuildFrameList() {
    if (!panelController) return;
    panelController->SendClearList();

    // The panel must never hold a pointer to a deleted collection, even if opening fails.
    panelController->frameList = nullptr;
    // The records' block goes from one collection to the next.
    std::vector<LayoutFrame> records;
    if (frameList) {
        records = frameList->TakeRecordBlock();
        frameList.reset();
    }
    frameList = FrameCollection::Open();
    frameList->AdoptRecordBlock(std::move(records));
    panelController->frameList = frameList.get();

    // Whatever is thrown from here on, the block and the records found so far are released.
    FrameScan scan(scanned);
    if (!scan.Run()) return;
    // The frame layer's visibility, asked once per frame layer: only the first Add can make the
    // layer, and nothing between two rows changes its visibility.
    std::optional<bool> layerVisible;
    AILayerHandle visibilityOf = nullptr;
    bool visibilityKnown = false;
    frameList->ReserveRecords(scan.Found().size());
    for (const FoundFrame& entry : scan.Found()) {
        // A record the collection could not take gets no panel row, so rows stay indices.
        LayoutFrame* held = frameList->Add(entry.frame);
        if (!held) continue;
        if (!visibilityKnown || visibilityOf != frameList->FrameLayer()) {
            layerVisible = panelController->LayerVisibility();
            visibilityOf = frameList->FrameLayer();
            visibilityKnown = true;
        }
        panelController->SendAddFrame(*held, entry.id, layerVisible);
    }
    scan.Dispose();
}
void ZorlatPlugin::FrameCreated(LayoutFrame& frame) {
    if (panelController) panelController->SendAddFrame(frame);
}

AIErr ZorlatPlugin::AskFrameSize() {
    if (!dialogController) return kNoErr;
    if (AIErr error = dialogController->EnsureListeners()) return error;
    return dialogController->LoadExtension();
}

FrameCollection& ZorlatPlugin::EnsureFrameList() {
    // Before the first selection or document change no collection exists yet: build it the
    // way those notifications do, so that the panel's list stays in step.
    if (!frameList) RebuildFrameList();
    if (!frameList) frameList = FrameCollection::Open();
    return *frameList;
}
