// The names both sides of the wire use: the two extensions' IDs, their event prefixes and every
// event and element name. They are the plug-in's own; a test of the C++ suite compares each value
// here with the plug-in's definitions, so a renamed event fails there and not in front of a user.

export const PANEL_EXTENSION_ID = "com.queltar.zorlat.panel";
export const DIALOG_EXTENSION_ID = "com.queltar.zorlat.dialog";

// Every event type on the wire is one of these followed directly by an event name.
export const PANEL_EVENT_PREFIX = "com.queltar.zorlat.panel.";
export const DIALOG_EVENT_PREFIX = "com.queltar.zorlat.dialog.";

// Panel events. Case-sensitive: the preferences message has a lower-case initial.
export const PanelEvents = Object.freeze({
  // panel to plug-in
  updateClicked: "ZorlatUpdateClicked",
  hideAllClicked: "ZorlatHideAllClicked",
  panelReady: "ZorlatPanelReady",
  itemSelect: "ZorlatItemSelect",
  // plug-in to panel
  updatePanel: "ZorlatUpdatePanel",
  clearList: "ZorlatClearZorlat",
  addFrame: "ZorlatAddZorlat",
  updatePreferences: "zorlatUpdatePreferencesPanel",
});

// Dialog events.
export const DialogEvents = Object.freeze({
  dialogReady: "ZorlatDialogReady", // dialog to plug-in
  getParamsRequest: "ZorlatDialogGetParamsReq", // plug-in to dialog
  getParamsResponse: "ZorlatDialogGetParamsResp", // dialog to plug-in
});

// Payload elements. "ID" is the one upper-case name.
export const Elements = Object.freeze({
  payload: "payload",
  item: "item",
  id: "ID",
  locx: "locx",
  locy: "locy",
  width: "width",
  height: "height",
  visible: "visible",
  frameRow: "zorlat",
  hide: "hide",
  precision: "precision",
  autosort: "autosort",
  sizeDefault: "default",
  cancelled: "cancelled",
});

// The elements of each message the plug-in sends the panel, in the order it writes them. A page
// reads them in this order (readInOrder), so that a text inside one element never stands for
// an element that follows it.
export const PanelMessageElements = Object.freeze({
  [PanelEvents.updatePanel]: Object.freeze([
    Elements.item, Elements.id, Elements.locx, Elements.locy, Elements.width, Elements.height, Elements.visible,
  ]),
  [PanelEvents.clearList]: Object.freeze([Elements.visible]),
  [PanelEvents.addFrame]: Object.freeze([Elements.frameRow, Elements.visible]),
  [PanelEvents.updatePreferences]: Object.freeze([
    "subfontsize", "subfontname", "sublocx", "sublocy", "labelfontsize", "labelfontname",
    "labellocx", "labellocy", "defaulttext", Elements.precision, Elements.autosort,
  ]),
});

// The prefix an event name travels behind: each name belongs to exactly one extension.
export function prefixOf(eventName) {
  if (Object.values(PanelEvents).includes(eventName)) return PANEL_EVENT_PREFIX;
  if (Object.values(DialogEvents).includes(eventName)) return DIALOG_EVENT_PREFIX;
  throw new Error(`unknown event name: ${eventName}`);
}
