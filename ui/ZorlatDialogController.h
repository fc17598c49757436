// The size dialog's controller: when the dialog reports that it is ready it is sent the preset
// size; when it answers, the width, height and cancel flag are read, and unless the user
// cancelled the plug-in's notification "ZorlatDialog Apply Filter Notifier" is posted with the
// address of the answered size. The frame itself is made when that notification is handled.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "AITypes.h"
#include "ui/ControllerOwner.h"
#include "ui/HtmlUIController.h"

// The size the dialog is offered every time, whatever was entered before; its name is the
// element that wraps the two values in the size request.
struct DialogSizePreset {
    AIReal width;
    AIReal height;
    const char* name;
};
extern const DialogSizePreset kDialogSizePreset;

// The data of the apply notification: height, then width, in document points.
struct DialogSize {
    AIReal height = 0;
    AIReal width = 0;
};
static_assert(std::is_standard_layout_v<DialogSize> && sizeof(DialogSize) == 2 * sizeof(AIReal),
              "the notification's reader takes the width as the float after the height");

class ZorlatDialogController : public HtmlUIController {
  public:
    // The owner outlives the controller.
    explicit ZorlatDialogController(ControllerOwner& owner);
    ~ZorlatDialogController() override;
    // For the reload only (see RebuildInPlace): the bridge keeps this object's address as the
    // listeners' context, and the apply notification points into it.
    ZorlatDialogController(ZorlatDialogController&& other) noexcept = default;

    // The two listeners below, in registration order.
    AIErr AddEventListeners() override;
    AIErr RemoveEventListeners() override;
    // The size request from kDialogSizePreset; answers 0. Throws ai::Error when a number cannot
    // be written.
    AIErr SendPayload() override;
    // Reads the size answer into size and cancelled. A width or height that is absent, empty or
    // not a number to the host is stored as 0 and the answer counts as unusable. Throws ai::Error
    // when a host string cannot be made.
    void ParsePayload(const char* data) override;

    static std::span<const EventListenerEntry> Listeners();

    // True when the last answer was a cancel; false before the first answer.
    int32_t cancelled = 0;
    // From the last answer, cancelled or not; the apply notification points here.
    DialogSize size;
    // Whether the last answer's width and height were both numbers.
    bool sizeRead = false;

  private:
    void OnDialogReady();
    void OnDialogParamsResponse(const ExtensionEvent& event);

    ControllerOwner& owner_;
};
