// The fixed texts of the layout-frame plug-in that the host program speaks to it with: its menu
// item and tool, the IDs and event types of its two HTML extensions, the element names of their
// payloads, and the dictionary keys and layer title by which documents remember frames. The
// program plays the application and the extensions, so it must use the plug-in's own strings;
// a test compares these with the plug-in's headers.
#pragma once

namespace host::program {

// What the plug-in registers with the application.
inline constexpr char kPanelMenuItemKey[] = "Zorlat Menu";
inline constexpr char kFrameToolName[] = "ZORLAT Tool";

// The two extensions; every event type is a prefix followed directly by an event name.
inline constexpr char kPanelExtensionId[] = "com.queltar.zorlat.panel";
inline constexpr char kDialogExtensionId[] = "com.queltar.zorlat.dialog";
inline constexpr char kPanelEventPrefix[] = "com.queltar.zorlat.panel.";
inline constexpr char kDialogEventPrefix[] = "com.queltar.zorlat.dialog.";

// Panel events, panel to plug-in.
inline constexpr char kUpdateClickedEvent[] = "ZorlatUpdateClicked";
inline constexpr char kHideAllClickedEvent[] = "ZorlatHideAllClicked";
inline constexpr char kItemSelectEvent[] = "ZorlatItemSelect";
inline constexpr char kPanelReadyEvent[] = "ZorlatPanelReady";
// Panel events, plug-in to panel.
inline constexpr char kUpdatePanelEvent[] = "ZorlatUpdatePanel";
inline constexpr char kClearListEvent[] = "ZorlatClearZorlat";
inline constexpr char kAddFrameEvent[] = "ZorlatAddZorlat";
inline constexpr char kUpdatePreferencesEvent[] = "zorlatUpdatePreferencesPanel";
// Dialog events.
inline constexpr char kDialogReadyEvent[] = "ZorlatDialogReady";
inline constexpr char kDialogRequestEvent[] = "ZorlatDialogGetParamsReq";
inline constexpr char kDialogResponseEvent[] = "ZorlatDialogGetParamsResp";

// Payload elements.
inline constexpr char kItemElement[] = "item";
inline constexpr char kIdElement[] = "ID";
inline constexpr char kLocXElement[] = "locx";
inline constexpr char kLocYElement[] = "locy";
inline constexpr char kWidthElement[] = "width";
inline constexpr char kHeightElement[] = "height";
inline constexpr char kHideElement[] = "hide";
inline constexpr char kFrameRowElement[] = "zorlat";
inline constexpr char kCancelledElement[] = "cancelled";
// Of the item, add and clear messages: the frame layer's visibility flag.
inline constexpr char kVisibleElement[] = "visible";
// Of the preferences message: 1 when the panel shows its rows sorted by ID.
inline constexpr char kAutoSortElement[] = "autosort";

// What a document keeps of its frames.
inline constexpr char kFrameIdKey[] = "kZORLAT_IDStr";
inline constexpr char kFrameTypeKey[] = "kZORLAT_TypeStr";
inline constexpr char kNextFrameIdKey[] = "kZorlat_DKNextMOID";
inline constexpr char kFrameLayerTitle[] = "Zorlat DO NOT MODIFY";

}  // namespace host::program
