// The frame panel's logic, free of the DOM: it takes the plug-in's messages, keeps what the
// panel shows, and turns the user's actions into the panel's events. A view renders the model
// it is given; the transport is {send(eventName, payloadText), on(eventName, handler)};
// `schedule(render)` is called at every change with the one render function and decides when it
// runs: at once by default, once per burst of messages in the page.
//
// What keeps an edit on the frame whose values the fields show:
// - the fields are enabled only while an item message names a frame, and cleared when it names
//   none;
// - after an Update the page sends no other until the plug-in has answered with an item message
//   (it answers every Update with one), since the accepted edit moves the frame in the list and
//   the index the page holds may then name another frame;
// - the plug-in itself refuses an Update whose index is not that of its last item message.

import { readDecimal } from "../common/decimal-input.js";
import { Elements, PanelEvents, PanelMessageElements } from "../common/wire-names.js";
import { emptyPayload, hidePayload, integerValue, itemPayload, readInOrder, visibleFlag } from "../common/payload.js";
import { displayOrder, formatNumber, parseSummary, sortKey, tabSeparated } from "./frame-rows.js";
import { PanelTexts } from "./panel-texts.js";

export const kFieldNames = Object.freeze(["id", "x", "y", "width", "height"]);
const kNumberFields = Object.freeze(["x", "y", "width", "height"]);
const kNoFrame = -1;
const kMaxPrecision = 100; // what Number.prototype.toFixed takes
const emptyValues = () => ({ id: "", x: "", y: "", width: "", height: "" });
const noErrors = () => ({ id: null, x: null, y: null, width: null, height: null });

export function createPanelController({ transport, view, schedule = (render) => render() }) {
  const state = {
    rows: [], // {summary, item, key} in the plug-in's order; item is the plug-in's list position
    rowsVersion: 0, // changes whenever the rows or their order change
    selectedItem: kNoFrame, // the row the plug-in reported, as its list position
    cursor: kNoFrame, // the row the keyboard is on, as a list position
    shownId: null, // the ID of the frame the last item message named; null for none
    received: emptyValues(), // the last item message's values
    fields: emptyValues(), // what the fields show or hold typed
    touched: new Set(), // the fields the user typed in since they were last filled
    errors: noErrors(), // the message beside each field that refused its text
    awaitingAnswer: false, // an Update went out and no item message has come since
    clearedSinceUpdate: false, // the list was rebuilt since that Update: the plug-in took it
    hideAll: false, // checked: frames hidden
    precision: null, // decimals of X, Y, W, H; null shows them as received
    autosort: false,
  };

  let shownCache = null; // {version, autosort, rows}: the display order, sorted once per change
  function shownRows() {
    if (!shownCache || shownCache.version !== state.rowsVersion || shownCache.autosort !== state.autosort)
      shownCache = { version: state.rowsVersion, autosort: state.autosort, rows: displayOrder(state.rows, state.autosort) };
    return shownCache.rows;
  }

  const hasTarget = () => state.selectedItem !== kNoFrame;

  function model() {
    const rows = shownRows();
    const target = hasTarget();
    return {
      rows: rows.map((row) => ({
        text: row.summary, // shown as text, never as markup
        item: row.item,
        selected: row.item === state.selectedItem,
        current: row.item === state.cursor,
      })),
      rowsVersion: `${state.rowsVersion}/${state.autosort}`,
      count: rows.length,
      countText: PanelTexts.rowCount(rows.length),
      emptyMessage: rows.length === 0 ? PanelTexts.emptyList : null,
      // Without a frame to edit the fields are empty and disabled, never showing a frame that an
      // Update would not reach.
      fields: target ? { ...state.fields } : emptyValues(),
      fieldsEnabled: target,
      updateEnabled: target && !state.awaitingAnswer,
      errors: { ...state.errors },
      hideAll: state.hideAll,
    };
  }

  // The model is worked out only when the view is rendered.
  const renderNow = () => view.render(model());
  const render = () => schedule(renderNow);

  // The fields from the last item message; with `keepTyped`, a field the user is typing in keeps
  // what it holds.
  function fillFields({ keepTyped }) {
    const p = state.precision;
    const r = state.received;
    const shown = { id: r.id, x: formatNumber(r.x, p), y: formatNumber(r.y, p), width: formatNumber(r.width, p), height: formatNumber(r.height, p) };
    for (const name of kFieldNames) {
      if (keepTyped && state.touched.has(name)) continue;
      state.fields[name] = shown[name];
      state.touched.delete(name);
      state.errors[name] = null;
    }
  }

  function takeVisibility(values) {
    const visible = visibleFlag(values.get(Elements.visible));
    if (visible !== null) state.hideAll = !visible;
  }

  const read = (eventName, data) => readInOrder(data, PanelMessageElements[eventName]);

  function rowsChanged() {
    state.rowsVersion += 1;
  }

  // ---- from the plug-in ----

  function onClearList() {
    state.rows = [];
    rowsChanged();
    state.selectedItem = kNoFrame;
    state.cursor = kNoFrame;
    if (state.awaitingAnswer) state.clearedSinceUpdate = true;
    render();
  }

  function onAddFrame(data) {
    const values = read(PanelEvents.addFrame, data);
    const summary = values.get(Elements.frameRow);
    if (summary === undefined) return;
    state.rows.push({ summary, item: state.rows.length, key: sortKey(parseSummary(summary).id) });
    rowsChanged();
    takeVisibility(values);
    render();
  }

  function onUpdatePanel(data) {
    const values = read(PanelEvents.updatePanel, data);
    const item = integerValue(values.get(Elements.item));
    state.selectedItem = item === null || item < 0 ? kNoFrame : item;
    state.cursor = state.selectedItem;
    const value = (name) => values.get(name) ?? "";
    state.received = {
      id: value(Elements.id),
      x: value(Elements.locx),
      y: value(Elements.locy),
      width: value(Elements.width),
      height: value(Elements.height),
    };
    const shownId = hasTarget() ? state.received.id : null;
    // The same frame as before keeps what the user is typing; another frame, or an Update the
    // plug-in took (the list was rebuilt since), shows the frame as it now is.
    const tookUpdate = state.awaitingAnswer && state.clearedSinceUpdate;
    const sameFrame = shownId !== null && shownId === state.shownId && !tookUpdate;
    fillFields({ keepTyped: sameFrame });
    state.shownId = shownId;
    state.awaitingAnswer = false;
    state.clearedSinceUpdate = false;
    takeVisibility(values);
    render();
  }

  function onUpdatePreferences(data) {
    const values = read(PanelEvents.updatePreferences, data);
    const precision = integerValue(values.get(Elements.precision));
    state.precision = precision === null || precision < 0 ? null : Math.min(precision, kMaxPrecision);
    const autosort = integerValue(values.get(Elements.autosort));
    if (autosort !== null) state.autosort = autosort === 1;
    fillFields({ keepTyped: true });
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
    if (!kFieldNames.includes(name) || !hasTarget()) return;
    state.fields[name] = String(value);
    state.touched.add(name);
    if (state.errors[name] !== null) {
      state.errors[name] = null;
      render();
    }
  }

  // The numbers an Update sends: a field typed in as the reader reads it, the others as received,
  // so that the decimals the fields show never round a frame the user did not move. Answers
  // {texts} or {errors}.
  function numbersToSend() {
    const texts = {};
    const values = {};
    const errors = {};
    for (const name of kNumberFields) {
      if (!state.touched.has(name)) {
        texts[name] = state.received[name];
        values[name] = Number(state.received[name]);
        continue;
      }
      const reading = readDecimal(state.fields[name]);
      if (reading.ok) {
        texts[name] = reading.text;
        values[name] = reading.value;
      } else {
        errors[name] = PanelTexts.numberRefused[reading.reason];
      }
    }
    // The frame's other edges are X + W and Y - H: both must be finite numbers too.
    if (!errors.x && !errors.width && !Number.isFinite(values.x + values.width)) errors.width = PanelTexts.edgeTooFar;
    if (!errors.y && !errors.height && !Number.isFinite(values.y - values.height)) errors.height = PanelTexts.edgeTooFar;
    return Object.keys(errors).length > 0 ? { errors } : { texts };
  }

  // The Update button or Enter in a field, for the frame the plug-in reported. Answers whether
  // the Update went out: not without a frame, not before the answer to the last one, not with a
  // number the page cannot read.
  function update() {
    if (!hasTarget() || state.awaitingAnswer) return false;
    const numbers = numbersToSend();
    if (numbers.errors) {
      state.errors = { ...noErrors(), ...numbers.errors };
      render();
      return false;
    }
    state.errors = noErrors();
    const id = state.touched.has("id") ? state.fields.id : state.received.id;
    transport.send(PanelEvents.updateClicked, itemPayload({ item: state.selectedItem, id, ...numbers.texts }));
    state.awaitingAnswer = true;
    state.clearedSinceUpdate = false;
    render();
    return true;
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
