// The frame panel's logic, free of the DOM: it takes the plug-in's messages, keeps what the
// panel shows, and turns the user's actions into the panel's events. A view renders the model
// it is given; the transport is {send(eventName, payloadText), on(eventName, handler)}.

import { Elements, PanelEvents } from "../common/wire-names.js";
import {
  emptyPayload,
  extractElement,
  hidePayload,
  itemPayload,
  readInteger,
  readVisibleFlag,
} from "../common/payload.js";
import { displayOrder, formatNumber, tabSeparated } from "./frame-rows.js";
import { PanelTexts } from "./panel-texts.js";

export const kFieldNames = Object.freeze(["id", "x", "y", "width", "height"]);
const kNoFrame = -1;
const kMaxPrecision = 100; // what Number.prototype.toFixed takes

export function createPanelController({ transport, view }) {
  const state = {
    rows: [], // {summary, item} in the plug-in's order; item is the plug-in's list position
    selectedItem: kNoFrame, // the row the plug-in reported, as its list position
    cursor: kNoFrame, // the row the keyboard is on, as a list position
    received: { id: "", x: "", y: "", width: "", height: "" }, // the last item message's values
    fields: { id: "", x: "", y: "", width: "", height: "" }, // what the fields show or hold typed
    touched: new Set(), // the fields the user typed in since the last item message
    hideAll: false, // checked: frames hidden
    precision: null, // decimals of X, Y, W, H; null shows them as received
    autosort: false,
  };

  const shownRows = () => displayOrder(state.rows, state.autosort);

  function model() {
    const rows = shownRows();
    return {
      rows: rows.map((row) => ({
        text: row.summary, // shown as text, never as markup
        item: row.item,
        selected: row.item === state.selectedItem,
        current: row.item === state.cursor,
      })),
      count: rows.length,
      countText: PanelTexts.rowCount(rows.length),
      emptyMessage: rows.length === 0 ? PanelTexts.emptyList : null,
      fields: { ...state.fields },
      hideAll: state.hideAll,
    };
  }

  const render = () => view.render(model());

  function showReceived() {
    const p = state.precision;
    const r = state.received;
    state.fields = {
      id: r.id,
      x: formatNumber(r.x, p),
      y: formatNumber(r.y, p),
      width: formatNumber(r.width, p),
      height: formatNumber(r.height, p),
    };
    state.touched.clear();
  }

  function takeVisibility(data) {
    const visible = readVisibleFlag(data);
    if (visible !== null) state.hideAll = !visible;
  }

  // ---- from the plug-in ----

  function onClearList() {
    state.rows = [];
    state.selectedItem = kNoFrame;
    state.cursor = kNoFrame;
    render();
  }

  function onAddFrame(data) {
    const summary = extractElement(data, Elements.frameRow);
    if (summary === null) return;
    state.rows.push({ summary, item: state.rows.length });
    takeVisibility(data);
    render();
  }

  function onUpdatePanel(data) {
    const item = readInteger(data, Elements.item);
    state.selectedItem = item === null || item < 0 ? kNoFrame : item;
    state.cursor = state.selectedItem;
    const value = (name) => extractElement(data, name) ?? "";
    state.received = {
      id: value(Elements.id),
      x: value(Elements.locx),
      y: value(Elements.locy),
      width: value(Elements.width),
      height: value(Elements.height),
    };
    showReceived();
    takeVisibility(data);
    render();
  }

  function onUpdatePreferences(data) {
    const precision = readInteger(data, Elements.precision);
    state.precision = precision === null || precision < 0 ? null : Math.min(precision, kMaxPrecision);
    const autosort = readInteger(data, Elements.autosort);
    if (autosort !== null) state.autosort = autosort === 1;
    if (state.touched.size === 0) showReceived();
    render();
  }

  // ---- from the user ----

  function selectItem(item) {
    state.cursor = item;
    transport.send(PanelEvents.itemSelect, itemPayload({ item }));
    render();
  }

  // A click on the row shown at displayIndex.
  function selectRow(displayIndex) {
    const row = shownRows()[displayIndex];
    if (row) selectItem(row.item);
  }

  // Up and Down (delta -1, +1), Home and End ("first", "last") in the list.
  function moveSelection(step) {
    const rows = shownRows();
    if (rows.length === 0) return;
    const at = rows.findIndex((row) => row.item === state.cursor);
    let next;
    if (step === "first") next = 0;
    else if (step === "last") next = rows.length - 1;
    else if (at < 0) next = step > 0 ? 0 : rows.length - 1;
    else next = Math.min(rows.length - 1, Math.max(0, at + step));
    if (next === at) return;
    selectItem(rows[next].item);
  }

  function editField(name, value) {
    if (!kFieldNames.includes(name)) return;
    state.fields[name] = String(value);
    state.touched.add(name);
  }

  // The Update button or Enter in a field, for the row the plug-in reported: the fields the user
  // typed in as typed, the others as received, so that the decimals the fields show never round
  // a frame the user did not move.
  function update() {
    const value = (name) => (state.touched.has(name) ? state.fields[name] : state.received[name]);
    transport.send(
      PanelEvents.updateClicked,
      itemPayload({
        item: state.selectedItem,
        id: value("id"),
        x: value("x"),
        y: value("y"),
        width: value("width"),
        height: value("height"),
      }),
    );
  }

  function setHideAll(hidden) {
    state.hideAll = Boolean(hidden);
    transport.send(PanelEvents.hideAllClicked, hidePayload(state.hideAll));
    render();
  }

  // The list as shown, as tab-separated text.
  function tsv() {
    return tabSeparated(shownRows(), state.precision);
  }

  function start() {
    transport.on(PanelEvents.clearList, onClearList);
    transport.on(PanelEvents.addFrame, onAddFrame);
    transport.on(PanelEvents.updatePanel, onUpdatePanel);
    transport.on(PanelEvents.updatePreferences, onUpdatePreferences);
    render();
    transport.send(PanelEvents.panelReady, emptyPayload());
  }

  return { start, model, selectRow, moveSelection, editField, update, setHideAll, tsv };
}
