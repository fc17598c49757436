// Replacing the frame collection and the panel's list from a scan of the whole document.
#include "model/FrameCollection.h"
#include "plugin/ZorlatPlugin.h"
#include "ui/ZorlatPanelController.h"

void ZorlatPlugin::RebuildFrameList() {
    if (!panelController) return;
    // The panel lets go of the old list before the collection goes, and gets each new record's
    // row as the collection takes it.
    panelController->SendList([this](FrameCollection::RebuildWatcher& rows) {
        FrameCollection::Rebuild(frameList, rows);
    });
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
