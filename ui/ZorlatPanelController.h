// The frame panel's controller: registers the panel's listeners, keeps the values the panel last
// sent, turns panel events into document work and sends the list and the selected item back.
//
// An edit is applied inside its listener, in the plug-in's application context. A hide-all
// request and a list selection are only recorded here; their listeners post the plug-in's own
// notifications, whose handling (OnNotify) calls back into this controller.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/FrameCollection.h"
#include "ui/ControllerOwner.h"
#include "ui/FrameIdCheck.h"
#include "ui/HtmlUIController.h"
#include "ui/PanelMessages.h"

class ZorlatPanelController : public HtmlUIController {
  public:
    // The owner outlives the controller.
    explicit ZorlatPanelController(ControllerOwner& owner);
    ~ZorlatPanelController() override;
    // For the reload only (see RebuildInPlace): the bridge keeps this object's address as the
    // listeners' context, and the apply notification points into it.
    ZorlatPanelController(ZorlatPanelController&& other) noexcept = default;

    // The four listeners below, in registration order.
    AIErr AddEventListeners() override;
    AIErr RemoveEventListeners() override;
    // The preferences message from the current preferences, copied into `preferences` first;
    // nothing is sent and kNotFoundErr answered when there are no current preferences.
    AIErr SendPayload() override;
    // Before the library is unloaded: drops what points into its code (the ID check's compiled
    // pattern), which is made again on first use after the reload.
    void ForgetLibraryCode() { checkFrameId_.Forget(); }
    // Reads an item payload: "item" into selectedIndex and "ID" into editId unless empty, then
    // "locx", "locy", "width", "height" into the edit values, 0 when empty. An element that is
    // absent reads as empty. An index the host cannot read as an integer becomes -1 (no frame),
    // a number it cannot read becomes 0. Throws ai::Error when a host string cannot be made.
    void ParsePayload(const char* data) override;

    // --- messages to the panel; each throws ai::Error when a number cannot be written ---
    // The item message for a frame and its list index; nothing for a null frame or one whose
    // rectangle cannot be read.
    void SendFrameItem(LayoutFrame* frame, int32_t index);
    // After a rebuild: the selected frame's item message, then the one meaning no frame unless
    // a selected art is a frame, both from one query of the selection. Throws as
    // SelectedArt::HasFrame.
    void SendSelection();
    // The item message meaning no frame (index -1).
    void SendNoSelection();
    // The panel empties its list.
    void SendClearList();
    // The panel appends one row: the frame's summary text, with the ID and the layer's
    // visibility asked of the host.
    void SendAddFrame(LayoutFrame& frame);
    // Makes a collection, given what shows its records as they are held.
    using ListBuild = std::function<void(FrameCollection::RebuildWatcher& rows)>;
    // The panel's whole list for a new collection: the clear message and the old collection
    // forgotten first, so that the panel never shows or names a record that is gone; then build
    // makes the collection, whose positions the panel's indices name from its opening on, and
    // each record gets its row as it is held. Throws what build throws; the panel then shows
    // the rows sent so far.
    void SendList(const ListBuild& build);

    // --- document work ---
    // Selects the frame at selectedIndex, when the frame layer exists and is visible: sends it
    // to the panel, deselects all art, selects the frame. Without such a frame it deselects all
    // art and resets the insertion point. Throws what those steps throw.
    void SelectPanelItem();
    // Checks editId and tells the user in an alert when it is refused, then sends the item
    // message the panel showed again (or Resyncs when that frame is gone); otherwise writes the ID,
    // the rectangle from the edit values, selects the frame, rebuilds the list and sends the
    // frame's item message, so the panel has its answer and the frame's new list position. An index
    // other than that of the last item message, or one whose frame is no longer there, changes
    // nothing: the list and the selected frame are sent again (Resync). No item message naming a
    // frame, and no index: nothing. Throws what the host steps throw; what was done before stays
    // done.
    void ApplyPanelEdit();
    // Sends the list and the selected frame again, after the panel asked for something by an
    // index that may not be the plug-in's.
    void Resync();
    // Whether the last item message named the frame that is now at this list index.
    bool ShowsFrameAt(int32_t index) const;

    static std::span<const EventListenerEntry> Listeners();

    // Copies of the preferences, taken when the preferences message is built.
    zorlat::panel::PreferenceSnapshot preferences;
    // List index from the last item payload.
    int32_t selectedIndex = 0;
    // The current collection, owned by the plug-in object and replaced at every rebuild; its
    // positions are the panel's item indices. Null before the first rebuild.
    FrameCollection* frameList = nullptr;
    // Left edge, top edge, width and height from the last item payload, in document points with
    // the vertical axis growing upwards.
    AIReal editX = 0;
    AIReal editY = 0;
    AIReal editWidth = 0;
    AIReal editHeight = 0;
    // Identifier from the last item payload (UTF-8).
    std::string editId;
    // The last hide request: true hides the frame layer, false shows it.
    bool hideAll = false;

  private:
    void OnUpdateClicked(const ExtensionEvent& event);
    void OnHideAllClicked(const ExtensionEvent& event);
    // Sends the opened panel the preferences, the list and the selected frame (PanelReady.cpp).
    void OnPanelReady();
    void OnItemSelect(const ExtensionEvent& event);

    // The frame at a list index, or null for an index outside the list, an empty entry or no
    // list.
    LayoutFrame* FrameAt(int32_t index) const;
    // The item message for the selected frame with the highest list index, by the selection the
    // caller asked for, or by each frame's selected bit when the host refused that query;
    // nothing when no frame is selected or there is no list.
    void SendSelectedFrame(SelectedArt& selection);
    bool Send(const char* name, const std::string& payload);
    // The visibility piece of the item and add messages: only with a collection.
    std::optional<bool> LayerVisibility() const;
    // A rebuild's rows, with the ID the scan has just read from the frame's group and the
    // layer's visibility asked once per frame layer (PanelList.cpp).
    class ListRows;
    void SendAddFrame(LayoutFrame& frame, std::string_view frameId,
                      std::optional<bool> layerVisible);
    // Sends one row of the list, unless the list is out of step.
    void SendRow(const std::string& message);

    ControllerOwner& owner_;
    // False after the bridge refused the clear message or a row: the panel's list may then hold
    // rows that are not the collection's, so an index from the panel names no frame for sure,
    // and edits and selections by index are refused until a rebuild's clear gets through.
    bool listInStep_ = true;
    // The list index and group of the frame the last item message that got through named;
    // kNoFrameIndex and null when it named none. An edit applies only to that frame.
    int32_t shownIndex_ = zorlat::panel::kNoFrameIndex;
    AIArtHandle shownGroup_ = nullptr;
    // The event type of a row, made once, and the block its messages are written into: a
    // rebuild sends one per frame, and the bridge copies what it is given.
    std::string addFrameType_;
    zorlat::panel::AddMessageHalves addMessage_;
    std::string rowMessage_;
    zorlat::panel::FrameIdCheck checkFrameId_;
};
