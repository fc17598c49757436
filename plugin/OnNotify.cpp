// The operations the notification rows (events/) run: selection and document changes keep the
// frame collection and the panel in step, the runtime-ready notifications register the
// listeners, the panel's and the dialog's own notifications do their document work here, inside
// a host message, and the host's shut-down notification disposes the tool's cursor resources.
#include "events/Notifications.h"
#include "hostcall/Errors.h"
#include "model/FrameCollection.h"
#include "plugin/ZorlatPlugin.h"
#include "ui/ZorlatDialogController.h"
#include "ui/ZorlatPanelController.h"

AIErr ZorlatPlugin::OnNotify(AINotifierMessage* message) {
    NotifierHandles handles;
    handles.selectionChanged = selectionChangedNotifier;
    handles.documentChanged = documentChangedNotifier;
    handles.panelSetup = panelSetupNotifier;
    handles.appShutdown = appShutdownNotifier;
    handles.dialogSetup = dialogSetupNotifier;
    handles.dialogApply = dialogApplyNotifier;
    return DeliverNotification(*message, handles, *this);
}

void ZorlatPlugin::OnSelectionChanged() {
    RebuildFrameList();
    if (panelController) panelController->SendSelection();
}

void ZorlatPlugin::OnDocumentChanged() {
    // The list first, then the selected frame at its new index: an item message sent before
    // the rebuild would name a row that the rebuild's clear takes away.
    RebuildFrameList();
    if (panelController) panelController->SendSelection();
}

void ZorlatPlugin::OnPanelRuntimeReady() {
    // Listeners the bridge refuses now are registered when the panel opens.
    if (panelController)
        zorlat::HostStatus(panelController->AddEventListeners())
            .Ignore("registered again when it opens");
}

void ZorlatPlugin::OnDialogRuntimeReady() {
    if (dialogController)
        zorlat::HostStatus(dialogController->AddEventListeners())
            .Ignore("registered again when it opens");
}

// The panel's requests may come before any change has built a collection: the collection is
// built first, so that the request acts on the document's frames.
void ZorlatPlugin::HideAllFrames() {
    if (panelController) EnsureFrameList().SetLayerHidden(panelController->hideAll);
}

void ZorlatPlugin::SelectPanelItem() {
    if (!panelController) return;
    EnsureFrameList();
    panelController->SelectPanelItem();
}

AIErr ZorlatPlugin::OnApplicationShutdown() { return cursorResources.Dispose().Code(); }

void ZorlatPlugin::CreateFrameOfDialogSize(const DialogSize& size) {
    frameTool.CreateFrameOfSize(*this, size.width, size.height);
}
