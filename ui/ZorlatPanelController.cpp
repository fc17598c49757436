#include "ZorlatPanelController.h"

#include "LayoutFrame.h"

void ZorlatPanelController::SendClearList() { listRows_.clear(); }

void ZorlatPanelController::SendAddFrame(LayoutFrame& frame) {
    listRows_.push_back(frame.GetSummaryText());
}

void ZorlatPanelController::RemoveEventListeners() {}
