// The frame panel's controller. For now it keeps the list it would show; the panel's bridge
// events replace the bodies of the Send operations without changing their callers.
#pragma once

#include <string>
#include <vector>

class FrameCollection;
class LayoutFrame;

class ZorlatPanelController {
  public:
    ZorlatPanelController() = default;
    virtual ~ZorlatPanelController() = default;
    ZorlatPanelController(const ZorlatPanelController&) = delete;
    ZorlatPanelController& operator=(const ZorlatPanelController&) = delete;

    // The panel empties its list.
    void SendClearList();
    // The panel appends one row: the frame's summary text. Throws ai::Error when the text
    // cannot be made.
    void SendAddFrame(LayoutFrame& frame);
    // Before the controller is destroyed at shut-down.
    void RemoveEventListeners();

    // The rows the panel's list holds after the messages sent so far, in order.
    const std::vector<std::string>& ListRows() const { return listRows_; }

    // The current collection, owned by the plug-in object and replaced at every rebuild; its
    // positions are the panel's item indices. Null before the first rebuild.
    FrameCollection* frameList = nullptr;

  private:
    std::vector<std::string> listRows_;
};
