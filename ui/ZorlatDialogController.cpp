/*
 * Runs the size dialog's exchange over the base's bridge. The ready event makes SendPayload offer
 * the preset; the response event goes through ParsePayload into size, sizeRead and cancelled,
 * which then decide whether a notification is posted. Both listeners open an AppContextScope
 * before they do anything else, so the conversions and the posting run inside it.
 */
#include "ui/ZorlatDialogController.h"

#include <optional>
#include <string>

#include "hostcall/AppContextScope.h"
#include "hostcall/HostConversions.h"
#include "hostcall/HostText.h"
#include "model/FrameText.h"
#include "ui/DialogMessages.h"
#include "ui/ExtensionConfiguration.h"
#include "ui/OwnNotification.h"
#include "ui/OwnNotifiers.h"

using namespace zorlat;

const DialogSizePreset kDialogSizePreset{100.0, 100.0, dialog::kDefaultElement};

namespace {

// The host's reading of a number the dialog sent (platform encoding); nothing for empty text or
// text that is not a number.
std::optional<AIReal> ReadDialogReal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return HostTextToReal(UnicodeText::FromPlatform(text).Get());
}

}  // namespace

ZorlatDialogController::ZorlatDialogController(ControllerOwner& owner)
    : HtmlUIController(kDialogExtensionId), owner_(owner) {}

ZorlatDialogController::~ZorlatDialogController() = default;

std::span<const EventListenerEntry> ZorlatDialogController::Listeners() {
    // Static storage, because the returned span only points at the array. Adding and removing
    // share this table, so a new listener needs one entry here to be covered by both.
    static constexpr EventListenerEntry kListeners[] = {
        {kDialogEventPrefix, dialog::kDialogReady, Listen<&ZorlatDialogController::OnDialogReady>},
        {kDialogEventPrefix, dialog::kGetParamsResponse,
         Listen<&ZorlatDialogController::OnDialogParamsResponse>},
    };
    return kListeners;
}

AIErr ZorlatDialogController::AddEventListeners() { return AddListeners(Listeners()); }

AIErr ZorlatDialogController::RemoveEventListeners() { return RemoveListeners(Listeners()); }

AIErr ZorlatDialogController::SendPayload() {
    // Height is passed before width, the reverse of the preset's field order. A refusal by the
    // bridge does not change the result; the next ready event sends the offer again.
    SendEvent(dialog::EventType(dialog::kGetParamsRequest),
              dialog::BuildSizeRequest(FormatCoordinate(kDialogSizePreset.height),
                                       FormatCoordinate(kDialogSizePreset.width)));
    return kNoErr;
}

void ZorlatDialogController::ParsePayload(const char* data) {
    const dialog::SizeResponse response = dialog::ReadSizeResponse(data);
    // Both texts are converted before a member is written, so a throw here leaves the previous
    // answer whole.
    const std::optional<AIReal> height = ReadDialogReal(response.heightText);
    const std::optional<AIReal> width = ReadDialogReal(response.widthText);
    size.height = height.value_or(0);
    size.width = width.value_or(0);
    // Tells an entered 0 from unreadable text, which is stored as 0 too: height 50 with an empty
    // width gives {50, 0} and false.
    sizeRead = height && width;
    cancelled = response.cancelled ? 1 : 0;
}

void ZorlatDialogController::OnDialogReady() {
    const AppContextScope context(owner_.OwnerPluginRef());
    SendPayload();
}

// The notification carries the address of size, which the next answer overwrites, so a handler
// that needs the numbers later must copy them.
void ZorlatDialogController::OnDialogParamsResponse(const ExtensionEvent& event) {
    const AppContextScope context(owner_.OwnerPluginRef());
    ParsePayload(event.data);
    // An answer without two numbers cannot make a frame; it is dropped like a cancel.
    if (!cancelled && sizeRead) PostOwnNotification(kZorlatDialogApplyNotifier, &size);
}
