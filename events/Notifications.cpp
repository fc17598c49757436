/*
 * Turns one host message into calls on NotificationOperations by checking it against a constant
 * table. DeliverNotification walks the whole table, Matches compares the message with a row's
 * handle or type text, and a matching row's function makes the call. The handles come from the
 * caller each time, so nothing is kept between messages. Only the shut-down row writes the result;
 * the others leave it at kNoErr.
 */
#include "events/Notifications.h"

#include <cstring>

#include "ui/OwnNotifiers.h"
#include "ui/ZorlatDialogController.h"

namespace {

const AIErr kNotifyFailed = AI_FOURCC('E', 'P', 'N', ' ');

using Operation = void (*)(NotificationOperations& operations, const AINotifierMessage& message,
                           AIErr& result);

// Each row sets either handle or ownType and leaves the other null. The handle is a pointer to a
// member because its value is known only once the caller passes its NotifierHandles. The operation
// is a plain function pointer, so a row's lambda cannot capture anything.
struct Row {
    // By handle when set, else by the own notifier's type.
    AINotifierHandle NotifierHandles::*handle;
    const char* ownType;
    Operation operation;
};

const Row kRows[] = {
    {&NotifierHandles::selectionChanged, nullptr,
     [](NotificationOperations& ops, const AINotifierMessage&, AIErr&) {
         ops.OnSelectionChanged();
     }},
    {&NotifierHandles::documentChanged, nullptr,
     [](NotificationOperations& ops, const AINotifierMessage&, AIErr&) {
         ops.OnDocumentChanged();
     }},
    {&NotifierHandles::panelSetup, nullptr,
     [](NotificationOperations& ops, const AINotifierMessage&, AIErr&) {
         ops.OnPanelRuntimeReady();
     }},
    {nullptr, kZorlatHideLayerNotifier,
     [](NotificationOperations& ops, const AINotifierMessage&, AIErr&) { ops.HideAllFrames(); }},
    {nullptr, kZorlatObjectSelectedNotifier,
     [](NotificationOperations& ops, const AINotifierMessage&, AIErr&) { ops.SelectPanelItem(); }},
    {&NotifierHandles::appShutdown, nullptr,
     [](NotificationOperations& ops, const AINotifierMessage&, AIErr& result) {
         result = ops.OnApplicationShutdown();
     }},
    {&NotifierHandles::dialogSetup, nullptr,
     [](NotificationOperations& ops, const AINotifierMessage&, AIErr&) {
         ops.OnDialogRuntimeReady();
     }},
    {&NotifierHandles::dialogApply, nullptr,
     [](NotificationOperations& ops, const AINotifierMessage& message, AIErr&) {
         // Height, then width, in artwork units (the dialog controller's answer).
         if (message.notifyData)
             ops.CreateFrameOfDialogSize(*static_cast<const DialogSize*>(message.notifyData));
     }},
};

bool Matches(const Row& row, const AINotifierMessage& message, const NotifierHandles& handles) {
    if (row.handle) {
        // A kept handle matches only when it was registered: a failed registration leaves it
        // null.
        const AINotifierHandle kept = handles.*row.handle;
        return kept != nullptr && message.notifier == kept;
    }
    // Compared by content, since equal type texts may lie at different addresses. A row without a
    // handle must have an ownType, as strcmp cannot take null.
    return message.type != nullptr && std::strcmp(message.type, row.ownType) == 0;
}

}  // namespace

AIErr DeliverNotification(const AINotifierMessage& message, const NotifierHandles& handles,
                          NotificationOperations& operations) {
    AIErr result = kNoErr;
    try {
        // The loop does not stop at a match, so several rows can run for one message. A throw
        // skips the rows after it and drops a result already stored.
        for (const Row& row : kRows)
            if (Matches(row, message, handles)) row.operation(operations, message, result);
    } catch (...) {
        // The handler's one answer for every failure of its steps.
        return kNotifyFailed;
    }
    return result;
}
