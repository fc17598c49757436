// The panel page: renders the controller's model into the DOM and hands the user's actions to
// the controller. Every text that came from the plug-in goes in with textContent.

import { on, send } from "../common/transport.js";
import { applyTheme } from "../common/theme.js";
import { createPanelController, kFieldNames } from "./panel-controller.js";
import { PanelTexts } from "./panel-texts.js";

const $ = (id) => document.getElementById(id);

const list = $("frame-list");
const fieldInputs = {
  id: $("field-id"),
  x: $("field-x"),
  y: $("field-y"),
  width: $("field-width"),
  height: $("field-height"),
};

const errorLines = Object.fromEntries(kFieldNames.map((name) => [name, $(`error-${name}`)]));

// The row elements of the rows shown, by item; rebuilt only when the rows or their order change,
// so that a selection among many rows touches two of them.
let rowElements = new Map();
let shownVersion = null;

function buildRows(rows) {
  const fragment = document.createDocumentFragment();
  rowElements = new Map();
  rows.forEach((row, displayIndex) => {
    const element = document.createElement("div");
    element.className = "frame-row";
    element.id = `frame-row-${row.item}`;
    element.setAttribute("role", "option");
    element.dataset.displayIndex = String(displayIndex);
    element.textContent = row.text;
    rowElements.set(row.item, element);
    fragment.append(element);
  });
  list.replaceChildren(fragment);
}

let marked = { selected: null, current: null };

function markRows(rows) {
  const selected = rows.find((row) => row.selected)?.item ?? null;
  const current = rows.find((row) => row.current)?.item ?? null;
  for (const element of [rowElements.get(marked.selected), rowElements.get(marked.current)]) {
    if (!element) continue;
    element.classList.remove("selected", "current");
    element.setAttribute("aria-selected", "false");
  }
  const selectedElement = rowElements.get(selected);
  if (selectedElement) {
    selectedElement.classList.add("selected");
    selectedElement.setAttribute("aria-selected", "true");
  }
  const currentElement = rowElements.get(current);
  if (currentElement) {
    currentElement.classList.add("current");
    list.setAttribute("aria-activedescendant", currentElement.id);
    currentElement.scrollIntoView({ block: "nearest" });
  } else {
    list.removeAttribute("aria-activedescendant");
  }
  marked = { selected, current };
}

const view = {
  render(model) {
    if (model.rowsVersion !== shownVersion) {
      buildRows(model.rows);
      shownVersion = model.rowsVersion;
      marked = { selected: null, current: null };
    }
    markRows(model.rows);
    $("row-count").textContent = model.countText;
    const empty = $("empty-message");
    empty.hidden = model.emptyMessage === null;
    empty.textContent = model.emptyMessage ?? "";
    list.hidden = model.count === 0;
    $("copy-button").disabled = model.count === 0;
    for (const name of kFieldNames) {
      const input = fieldInputs[name];
      // Only what changed is written, so a field being typed in keeps its caret.
      if (input.value !== model.fields[name]) input.value = model.fields[name];
      input.disabled = !model.fieldsEnabled;
      const error = model.errors[name];
      errorLines[name].hidden = error === null;
      errorLines[name].textContent = error ?? "";
      if (error === null) input.removeAttribute("aria-invalid");
      else input.setAttribute("aria-invalid", "true");
    }
    $("update-button").disabled = !model.updateEnabled;
    $("hide-all").checked = model.hideAll;
  },
};

// One render per burst of messages: the plug-in sends a list one row a message, and the page
// renders when the messages pause. A stream that goes on is still shown every kLongestWait ms.
const kPause = 4;
const kLongestWait = 250;
function oncePerBurst() {
  let timer = 0;
  let burstStart = 0;
  let pending = null;
  const run = () => {
    clearTimeout(timer);
    timer = 0;
    const render = pending;
    pending = null;
    render?.();
  };
  return (render) => {
    pending = render;
    const now = performance.now();
    if (timer === 0) burstStart = now;
    else clearTimeout(timer);
    if (now - burstStart >= kLongestWait) run();
    else timer = setTimeout(run, kPause);
  };
}

const controller = createPanelController({ transport: { send, on }, view, schedule: oncePerBurst() });

list.addEventListener("click", (event) => {
  const row = event.target.closest(".frame-row");
  if (row) controller.selectRow(Number(row.dataset.displayIndex));
});

const kListKeys = { ArrowUp: -1, ArrowDown: 1, Home: "first", End: "last" };
list.addEventListener("keydown", (event) => {
  if (event.key in kListKeys) {
    event.preventDefault();
    controller.moveSelection(kListKeys[event.key]);
  }
});

for (const name of kFieldNames)
  fieldInputs[name].addEventListener("input", () => controller.editField(name, fieldInputs[name].value));

// The Update button and Enter in any field both submit the form.
$("frame-fields").addEventListener("submit", (event) => {
  event.preventDefault();
  if (!controller.update()) {
    const refused = kFieldNames.find((name) => controller.model().errors[name] !== null);
    if (refused) fieldInputs[refused].focus();
  }
});

$("hide-all").addEventListener("change", (event) => controller.setHideAll(event.target.checked));

async function copyText(text) {
  if (navigator.clipboard && window.isSecureContext) {
    await navigator.clipboard.writeText(text);
    return;
  }
  // Pages served over plain http from another host have no clipboard API.
  const scratch = document.createElement("textarea");
  scratch.value = text;
  scratch.setAttribute("readonly", "");
  scratch.className = "visually-hidden";
  document.body.append(scratch);
  scratch.select();
  const copied = document.execCommand("copy");
  scratch.remove();
  if (!copied) throw new Error("copy refused");
}

$("copy-button").addEventListener("click", async () => {
  const status = $("copy-status");
  const model = controller.model();
  try {
    await copyText(controller.tsv());
    status.textContent = PanelTexts.copied(model.count);
  } catch {
    status.textContent = PanelTexts.copyFailed;
  }
});

applyTheme(document);
controller.start();
