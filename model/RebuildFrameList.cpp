// Replacing the frame collection and the panel's list from a scan of the whole document.
#include <memory>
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

    // Whatever is thrown from here on, the block and the records found so far are released.
    std::vector<std::unique_ptr<LayoutFrame>> found;
    found.reserve(arts.Arts().size());
    // Keys are the host's interned names: one key serves every art of the scan.
    AIDictKey idKey = nullptr;
    const bool haveKey = FrameIdKey(&idKey);
    for (AIArtHandle art : arts.Arts()) {
        // The ID is read before binding: most arts are not frames, and binding costs host calls.
        if (!haveKey || FrameIdOfArt(art, idKey).empty()) continue;
        auto frame = std::make_unique<LayoutFrame>();
        frame->AttachToGroup(art);
        found.push_back(std::move(frame));
    }
    for (std::unique_ptr<LayoutFrame>& frame : found) {
        // A record the collection could not take gets no panel row, so rows stay indices.
        if (LayoutFrame* held = frameList->Add(std::move(frame)))
            panelController->SendAddFrame(*held);
    }
    arts.Dispose();
}
