// What each notification does to the plug-in: selection and document changes keep the frame
// collection and the panel in step, the runtime-ready notifications register the listeners, the
// panel's and the dialog's own notifications do their document work here, inside a host
// message, and the host's shut-down notification disposes the tool's cursor resources.
#include <cstring>

#include "Errors.h"
#include "FrameCollection.h"
#include "OwnNotifiers.h"
#include "SuitePointers.h"
#include "ZorlatDialogController.h"
#include "ZorlatPanelController.h"
#include "ZorlatPlugin.h"

using namespace zorlat;

namespace {

const AIErr kNotifyFailed = AI_FOURCC('E', 'P', 'N', ' ');

// A kept handle matches only when it was registered: a failed registration leaves it null.
bool Is(AINotifierHandle received, AINotifierHandle kept) {
    return kept != nullptr && received == kept;
}

bool IsType(const char* received, const char* type) {
    return received != nullptr && std::strcmp(received, type) == 0;
}

}  // namespace

AIErr ZorlatPlugin::OnNotify(AINotifierMessage* message) {
    AIErr result = kNoErr;
    try {
        const AINotifierHandle notifier = message->notifier;

        if (Is(notifier, selectionChangedNotifier)) {
            RebuildFrameList();
            if (panelController) {
                panelController->SendSelectedFrame();
                if (!SelectionHasFrame()) panelController->SendNoSelection();
            }
        }
        if (Is(notifier, documentChangedNotifier)) {
            if (panelController) {
                panelController->SendNoSelection();
                // Against the collection as it was before this change.
                panelController->SendSelectedFrame();
            }
            RebuildFrameList();
        }
        if (Is(notifier, panelSetupNotifier) && panelController)
            panelController->AddEventListeners();
        // The panel's requests may come before any change has built a collection: build it
        // first, so that the request acts on the document's frames.
        if (IsType(message->type, kZorlatHideLayerNotifier) && panelController)
            EnsureFrameList().SetLayerHidden(panelController->hideAll);
        if (IsType(message->type, kZorlatObjectSelectedNotifier) && panelController) {
            EnsureFrameList();
            panelController->SelectPanelItem();
        }
        if (Is(notifier, appShutdownNotifier) && cursorResources) {
            result = sAIUser()->DisposeCursorResources(cursorResources);
            cursorResources = nullptr;
        }
        if (Is(notifier, dialogSetupNotifier)) {
            if (dialogController) dialogController->AddEventListeners();
        } else if (Is(notifier, dialogApplyNotifier) && message->notifyData) {
            // Height, then width, in artwork units (the dialog controller's answer).
            const auto* size = static_cast<const DialogSize*>(message->notifyData);
            dragEnd = {dragStart.h + size->width, dragStart.v - size->height};
            CreateFrameFromDrag();
        }
    } catch (...) {
        return kNotifyFailed;
    }
    return result;
}
