// Which notification does what: each row names a notifier, by the handle the host gave back at
// registration or, for the plug-in's own notifiers, by its type, and the operation of the
// plug-in it runs. The operations live with the plug-in; only the routing lives here.
#pragma once

#include "AINotifierSuite.h"
#include "AITypes.h"
#include "SPMessageData.h"

struct DialogSize;

// The handles of the host's notifiers the rows name; null where the registration failed, and a
// null handle matches no notification.
struct NotifierHandles {
    AINotifierHandle selectionChanged = nullptr;
    AINotifierHandle documentChanged = nullptr;
    AINotifierHandle panelSetup = nullptr;
    AINotifierHandle appShutdown = nullptr;
    AINotifierHandle dialogSetup = nullptr;
    AINotifierHandle dialogApply = nullptr;
};

// The named operations the rows run. Each throws what its host steps throw.
class NotificationOperations {
  public:
    // The document's selection or content changed: the collection and the panel follow.
    virtual void OnSelectionChanged() = 0;
    virtual void OnDocumentChanged() = 0;
    // The extension runtime is ready: the panel's and the dialog's listeners are registered.
    virtual void OnPanelRuntimeReady() = 0;
    virtual void OnDialogRuntimeReady() = 0;
    // The panel's hide-all request and its list selection, posted by the panel's listeners.
    virtual void HideAllFrames() = 0;
    virtual void SelectPanelItem() = 0;
    // The host shuts down; answers the code the notification answers.
    virtual AIErr OnApplicationShutdown() = 0;
    // The dialog answered a size for the clicked point.
    virtual void CreateFrameOfDialogSize(const DialogSize& size) = 0;

  protected:
    ~NotificationOperations() = default;
};

// Runs the operation of every row the notification matches, in row order. Answers "EPN " when
// an operation fails, whatever it threw; else the shut-down operation's code, or 0.
AIErr DeliverNotification(const AINotifierMessage& message, const NotifierHandles& handles,
                          NotificationOperations& operations);
