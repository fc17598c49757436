// A panel's page reports ready each time it opens. It starts empty and missed every message sent
// while it was closed, so it is sent what it shows: the preferences, the list as a rebuild sends
// it, and the selected frame or no selection, as after a selection change.
#include "hostcall/AppContextScope.h"
#include "ui/ZorlatPanelController.h"

void ZorlatPanelController::OnPanelReady() {
    const AppContextScope context(owner_.OwnerPluginRef());
    SendPayload();
    owner_.RebuildFrameList();
    SendSelection();
}
