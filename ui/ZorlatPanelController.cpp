#include "ui/ZorlatPanelController.h"

#include "hostcall/ArtCalls.h"
#include "hostcall/Errors.h"
#include "hostcall/HostConversions.h"
#include "hostcall/LayerCalls.h"
#include "model/FrameArtwork.h"
#include "model/FrameCollection.h"
#include "model/FrameKeys.h"
#include "model/FrameText.h"
#include "model/LayoutFrame.h"
#include "prefs/LayoutPreferences.h"
#include "ui/ExtensionConfiguration.h"
#include "ui/OwnNotification.h"
#include "ui/OwnNotifiers.h"

using namespace zorlat;

ZorlatPanelController::ZorlatPanelController(ControllerOwner& owner)
    : HtmlUIController(kPanelExtensionId),
      owner_(owner),
      addFrameType_(panel::EventType(panel::kAddFrame)) {}

ZorlatPanelController::~ZorlatPanelController() = default;

std::span<const EventListenerEntry> ZorlatPanelController::Listeners() {
    // Adding and removing both walk this one table, so an entry put here is registered and
    // unregistered alike. It has static storage because the returned span only points at it.
    static constexpr EventListenerEntry kListeners[] = {
        {kPanelEventPrefix, panel::kUpdateClicked, Listen<&ZorlatPanelController::OnUpdateClicked>},
        {kPanelEventPrefix, panel::kHideAllClicked,
         Listen<&ZorlatPanelController::OnHideAllClicked>},
        {kPanelEventPrefix, panel::kPanelReady, Listen<&ZorlatPanelController::OnPanelReady>},
        {kPanelEventPrefix, panel::kItemSelect, Listen<&ZorlatPanelController::OnItemSelect>},
    };
    return kListeners;
}

AIErr ZorlatPanelController::AddEventListeners() { return AddListeners(Listeners()); }

AIErr ZorlatPanelController::RemoveEventListeners() { return RemoveListeners(Listeners()); }

// ---- incoming ----

void ZorlatPanelController::ParsePayload(const char* data) {
    const panel::PanelPayload payload(data);
    auto real = [&](const char* name) -> AIReal {
        const std::u16string value = payload.Value(name);
        if (value.empty()) return 0;
        return HostTextToReal(UnicodeText::FromUtf16(value).Get()).value_or(0);
    };
    // An empty item or ID keeps the earlier value, while the four numbers below are overwritten
    // each time. After a payload with item "3", one without an item leaves selectedIndex at 3 but
    // sets a missing width to 0.
    if (const std::u16string item = payload.Value(panel::kItemElement); !item.empty())
        selectedIndex =
            HostTextToInteger(UnicodeText::FromUtf16(item).Get()).value_or(panel::kNoFrameIndex);
    if (const std::u16string id = payload.Value(panel::kIdElement); !id.empty())
        editId = UnicodeText::FromUtf16(id).ToUtf8();
    editX = real(panel::kLocXElement);
    editY = real(panel::kLocYElement);
    editWidth = real(panel::kWidthElement);
    editHeight = real(panel::kHeightElement);
}

void ZorlatPanelController::OnHideAllClicked(const ExtensionEvent& event) {
    const std::optional<bool> hide = panel::ReadHideRequest(panel::PanelPayload(event.data).Text());
    // A payload that yields no answer leaves hideAll as it was and posts nothing.
    if (!hide) return;
    // Stored before posting, so a handler that runs during the post already sees the new value.
    hideAll = *hide;
    PostOwnNotification(kZorlatHideLayerNotifier);
}

void ZorlatPanelController::OnItemSelect(const ExtensionEvent& event) {
    ParsePayload(event.data);
    PostOwnNotification(kZorlatObjectSelectedNotifier);
}

// ---- outgoing ----

bool ZorlatPanelController::Send(const char* name, const std::string& payload) {
    return SendEvent(panel::EventType(name), payload);
}

std::optional<bool> ZorlatPanelController::LayerVisibility() const {
    // No value means there is no collection to ask, which is different from false, a hidden layer.
    if (!frameList) return std::nullopt;
    return frameList->IsLayerVisible();
}

LayoutFrame* ZorlatPanelController::FrameAt(int32_t index) const {
    if (!frameList || index < 0 || static_cast<size_t>(index) >= frameList->Frames().size())
        return nullptr;
    return &frameList->Frames()[static_cast<size_t>(index)];
}

void ZorlatPanelController::SendFrameItem(LayoutFrame* frame, int32_t index) {
    if (!frame) return;
    // Zeros in place of a rectangle that cannot be read would be written back by the panel's
    // next edit, so such a frame is not offered at all.
    const std::optional<FrameDisplayRect> rect = frame->DisplayRect();
    if (!rect) return;
    const bool sent =
        Send(panel::kUpdatePanel,
             panel::BuildItemMessage(index, frame->GetFrameId(), FormatCoordinate(rect->x),
                                     FormatCoordinate(rect->y), FormatCoordinate(rect->width),
                                     FormatCoordinate(rect->height), LayerVisibility()));
    // A lost item message leaves the panel showing something older: no index it holds is sure.
    shownIndex_ = sent ? index : panel::kNoFrameIndex;
    shownGroup_ = sent ? frame->groupArt : nullptr;
}

bool ZorlatPanelController::ShowsFrameAt(int32_t index) const {
    const LayoutFrame* frame = FrameAt(index);
    return frame && index == shownIndex_ && frame->groupArt == shownGroup_;
}

void ZorlatPanelController::Resync() {
    owner_.RebuildFrameList();
    SendSelection();
}

void ZorlatPanelController::SendSelectedFrame() {
    if (!frameList) return;
    for (size_t i = frameList->Frames().size(); i-- > 0;) {
        LayoutFrame* frame = &frameList->Frames()[i];
        // A selection that cannot be read counts as not selected.
        if ((ArtCalls::UserAttributes(frame->groupArt, kArtSelected).ValueOr(0) & kArtSelected) !=
            0) {
            SendFrameItem(frame, static_cast<int32_t>(i));
            return;
        }
    }
}

void ZorlatPanelController::SendSelectedFrame(SelectedArt& selection) {
    if (!selection.Known()) {
        SendSelectedFrame();
        return;
    }
    if (!frameList) return;
    // A group is in the selected art exactly when its selected bit is set: the same answer the
    // frame-by-frame reads give, in one host call.
    for (size_t i = frameList->Frames().size(); i-- > 0;) {
        LayoutFrame& frame = frameList->Frames()[i];
        if (selection.Contains(frame.groupArt)) {
            SendFrameItem(&frame, static_cast<int32_t>(i));
            return;
        }
    }
}

void ZorlatPanelController::SendSelection() {
    SelectedArt selection;
    selection.Query();
    SendSelectedFrame(selection);
    if (!selection.HasFrame()) SendNoSelection();
}

void ZorlatPanelController::SendNoSelection() {
    shownIndex_ = panel::kNoFrameIndex;
    shownGroup_ = nullptr;
    Send(panel::kUpdatePanel,
         panel::BuildNoSelectionMessage(FormatCoordinate(0), LayerVisibility()));
}

void ZorlatPanelController::SendClearList() {
    // The local rows are dropped even if the bridge refuses the clear; the flag then stays false
    // and SendRow ignores the rows that follow.
    rowTexts_.clear();
    rowEnds_.clear();
    listInStep_ = Send(panel::kClearList, panel::BuildClearMessage());
}

void ZorlatPanelController::SendRow(const std::string& message, std::string_view summary) {
    // After a lost row every later row would sit one place too high in the panel's list.
    if (!listInStep_) return;
    if (!SendEvent(addFrameType_, message)) {
        listInStep_ = false;
        return;
    }
    // Recorded only once the bridge has accepted the row. Summaries "ab" and "cde" give the text
    // "abcde" and the ends 2 and 5.
    rowTexts_ += summary;
    rowEnds_.push_back(rowTexts_.size());
}

std::vector<std::string> ZorlatPanelController::ListRows() const {
    std::vector<std::string> rows;
    rows.reserve(rowEnds_.size());
    size_t begin = 0;
    // Each row starts where the previous one ended: ends 2 and 5 cut "abcde" into 0 to 2 and 2 to
    // 5. An empty summary repeats the previous end and comes back as an empty row.
    for (const size_t end : rowEnds_) {
        rows.emplace_back(rowTexts_, begin, end - begin);
        begin = end;
    }
    return rows;
}

void ZorlatPanelController::SendAddFrame(LayoutFrame& frame) {
    const std::string frameId = frame.GetFrameId();
    const std::optional<bool> layerVisible = LayerVisibility();
    SendAddFrame(frame, frameId, layerVisible);
}

void ZorlatPanelController::SendAddFrame(LayoutFrame& frame, std::string_view frameId,
                                         std::optional<bool> layerVisible) {
    // The summary is written into the message where it goes, and copied from there.
    rowMessage_.assign(addMessage_.opening);
    // Kept as an offset, not a view, because appending can move the string's buffer. With an
    // opening of 10 bytes and a summary of 5, summaryAt is 10 and the length is 15 - 10 = 5.
    const size_t summaryAt = rowMessage_.size();
    frame.AppendSummaryText(rowMessage_, frameId);
    const size_t summaryLength = rowMessage_.size() - summaryAt;
    rowMessage_ += addMessage_.Closing(layerVisible);
    // The view is taken after the last append and stays valid through the call, since SendRow
    // copies the summary and leaves rowMessage_ alone.
    SendRow(rowMessage_, std::string_view(rowMessage_).substr(summaryAt, summaryLength));
}

AIErr ZorlatPanelController::SendPayload() {
    const LayoutPreferences* current = gCurrentPreferences;
    if (!current) return kNotFoundErr;
    preferences = static_cast<const PreferenceValues&>(*current);
    Send(panel::kUpdatePreferences, panel::BuildPreferencesMessage(preferences));
    return kNoErr;
}

// ---- document work ----

void ZorlatPanelController::SelectPanelItem() {
    // The panel's index may name another row than the plug-in's: it gets the list again.
    if (!listInStep_) {
        Resync();
        return;
    }
    // A hidden frame layer means the user cannot see what would be selected: nothing happens.
    // So does a frame layer that cannot be found or read.
    const AILayerHandle layer =
        LayerCalls::ByTitle(UnicodeText::FromUtf8(kFrameLayerTitle).Get()).ValueOr(nullptr);
    if (!layer || !LayerCalls::Visible(layer).ValueOr(false)) return;

    LayoutFrame* frame = FrameAt(selectedIndex);
    if (!frame) {
        DeselectAllArt();
        ResetInsertionPoint();
        return;
    }
    SendFrameItem(frame, selectedIndex);
    DeselectAllArt();
    frame->Select();
}
