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

function renderRows(rows) {
  // Rebuilt whole: a list of a document's frames is short, and every row's text is set as text.
  const elements = rows.map((row, displayIndex) => {
    const element = document.createElement("div");
    element.className = "frame-row";
    element.id = `frame-row-${row.item}`;
    element.setAttribute("role", "option");
    element.setAttribute("aria-selected", row.selected ? "true" : "false");
    element.classList.toggle("selected", row.selected);
    element.classList.toggle("current", row.current);
    element.dataset.displayIndex = String(displayIndex);
    element.textContent = row.text;
    return element;
  });
  list.replaceChildren(...elements);
  const current = rows.find((row) => row.current);
  if (current) {
    list.setAttribute("aria-activedescendant", `frame-row-${current.item}`);
    document.getElementById(`frame-row-${current.item}`)?.scrollIntoView({ block: "nearest" });
  } else {
    list.removeAttribute("aria-activedescendant");
  }
}

const view = {
  render(model) {
    renderRows(model.rows);
    $("row-count").textContent = model.countText;
    const empty = $("empty-message");
    empty.hidden = model.emptyMessage === null;
    empty.textContent = model.emptyMessage ?? "";
    list.hidden = model.count === 0;
    $("copy-button").disabled = model.count === 0;
    for (const name of kFieldNames) {
      // Only what changed is written, so a field being typed in keeps its caret.
      if (fieldInputs[name].value !== model.fields[name]) fieldInputs[name].value = model.fields[name];
    }
    $("hide-all").checked = model.hideAll;
  },
};

const controller = createPanelController({ transport: { send, on }, view });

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
  controller.update();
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
