// The page of `zorlat-host serve`: the host's artboard, toolbar, menus, status line, alerts and
// questions, and the two extensions. Everything the person does goes to the host as a message;
// everything shown comes from the host's replies.

import { createArtboard } from "./artboard.js";
import { connect } from "./connection.js";
import { createExtensionFrames } from "./extension-frames.js";
import { createHostMenu } from "./host-menu.js";
import { createMenus } from "./menus.js";
import { createChoice, createNamePrompt, createPrompts } from "./prompts.js";
import { createRecorder } from "./recorder.js";
import { takeToken } from "./token.js";

const $ = (id) => document.getElementById(id);

let state = null;
let filesWaiter = null;
const dumpWaiters = [];
// For the tests: what the page has seen, and the host's state on request.
// wholeAsked counts the changes the page could not apply; lastChange is what the last one held.
const seen = { errors: [], pictures: 0, states: 0, wholeAsked: 0, lastChange: null };
// Asked for the whole picture and not had it yet: changes meanwhile do not ask again.
let wholeAsked = false;

const kNoToken =
  "This address lacks its token: open the address that zorlat-host serve printed (http://127.0.0.1:PORT/?token=…).";
const kRefused =
  "The host refused this page or is not running: open the address that zorlat-host serve printed for this run.";

const token = takeToken();
const connection = connect({
  open: () => connection.send({ t: "hello" }),
  close: () => showMessage("The host has gone; reload the page when it is back."),
  refused: () => showMessage(kRefused),
  missingToken: () => showMessage(kNoToken),
  state: (message) => showState(message.state),
  picture: (message) => {
    const start = performance.now();
    artboard.showPicture(message.svg, message.n);
    wholeAsked = false;
    seen.pictures += 1;
    // For the benchmark: the picture's size and the time the page took to take it in.
    seen.pictureBytes = message.svg.length;
    seen.pictureApplyMs = performance.now() - start;
    seen.pictureAt = start;
  },
  "picture-changes": (message) => {
    const start = performance.now();
    if (!artboard.showPictureChanges(message)) {
      if (!wholeAsked) connection.send({ t: "picture-full" });
      wholeAsked = true;
      seen.wholeAsked += 1;
      return;
    }
    seen.pictures += 1;
    seen.pictureBytes = message.insert.reduce((n, change) => n + change.svg.length, 0);
    seen.lastChange = { remove: message.remove.length, insert: message.insert.length };
    seen.pictureApplyMs = performance.now() - start;
    seen.pictureAt = start;
  },
  event: (message) => frames.deliver(message),
  prompt: (message) => prompts.show(message),
  "prompt-done": () => prompts.hide(),
  error: (message) => {
    seen.errors.push(message.message);
    showMessage(message.message);
  },
  files: (message) => {
    const waiter = filesWaiter;
    filesWaiter = null;
    waiter?.(message.names);
  },
  "need-name": (message) => askNameAndRetry(message.retry, message.field ?? "name"),
  "ask-replace": (message) => askReplace(message),
  "ask-unsaved": (message) => askUnsaved(message),
  dump: (message) => dumpWaiters.shift()?.(message.dump),
  calls: (message) => hostMenu.showCalls(message),
  "script-saved": (message) => recorder.saved(message),
}, token);

const artboard = createArtboard({
  element: $("artboard"),
  canvas: $("canvas"),
  groundCanvas: $("ground-canvas"),
  ground: $("ground"),
  art: $("art"),
  // Arts per tile of the artboard; `?tile-arts=N` in the address sets another (the tests do).
  tileArts: Number(new URLSearchParams(location.search).get("tile-arts")) || undefined,
  selection: $("selection"),
  onPointer: (phase, point) => connection.send({ t: "pointer", phase, x: point.x, y: point.y }),
  onDoubleClick: (point) => connection.send({ t: "dblclick", x: point.x, y: point.y }),
  onZoom: (zoom) => {
    $("zoom-level").textContent = `${Math.round(zoom * 100)}%`;
    if (connection.open) connection.send({ t: "view", zoom: Math.min(100, Math.max(0.01, zoom)) });
  },
});

const frames = createExtensionFrames({
  connection,
  panelDock: $("panel-dock"),
  dialogLayer: $("dialog-layer"),
});

const prompts = createPrompts({ onAnswer: (answer) => connection.send(answer) });
const namePrompt = createNamePrompt();
const choice = createChoice();
const hostMenu = createHostMenu({ send: (message) => connection.send(message) });
const recorder = createRecorder({
  send: (message) => connection.send(message),
  askName: async (heading) => namePrompt.ask(heading, await listFiles()),
  showMessage,
});

const menus = createMenus({
  menubar: $("menubar"),
  onOpen: () => connection.send({ t: "menu", item: "update" }),
  onChoose: (item) => choose(item),
  onSwitch: (serial) => connection.send({ t: "menu", item: "switch", serial }),
});

function listFiles() {
  return new Promise((resolve) => {
    filesWaiter = resolve;
    connection.send({ t: "menu", item: "files" });
  });
}

function askSaveName() {
  return listFiles().then((names) => namePrompt.ask("Save As: a name in the documents folder", names, state?.document?.file ?? ""));
}

async function saveAs() {
  const name = await askSaveName();
  if (name) connection.send({ t: "menu", item: "saveAs", name });
}

// The host needs a name for what the message asked (a first save); it is sent again with it.
async function askNameAndRetry(retry, field) {
  const name = await askSaveName();
  if (name) connection.send({ ...retry, [field]: name });
}

async function askReplace(message) {
  const answer = await choice.ask(`"${message.name}" exists already. Replace it?`, [
    { id: "replace", label: "Replace" },
    { id: "cancel", label: "Cancel" },
  ]);
  if (answer === "replace") connection.send({ ...message.retry, replace: true });
}

// What New, Open or Close would leave behind, in the question that asks about it.
function unsavedQuestion(document, retry) {
  if (retry.item === "new") return `Save the changes to "${document}" before making a new document?`;
  if (retry.item === "open") return `Save the changes to "${document}" before opening "${retry.name}"?`;
  return `Save the changes to "${document}" before closing it?`;
}

// Don't Save closes the document without its changes; Save writes it (under a name asked for
// when it has no file) and leaves it open unless it was being closed; Cancel sends nothing.
async function askUnsaved(message) {
  const answer = await choice.ask(unsavedQuestion(message.document, message.retry), [
    { id: "save", label: "Save" },
    { id: "discard", label: "Don't Save" },
    { id: "cancel", label: "Cancel" },
  ]);
  if (answer === "discard") connection.send({ ...message.retry, unsaved: "discard" });
  else if (answer === "save") {
    if (message.hasFile) connection.send({ ...message.retry, unsaved: "save" });
    else {
      const name = await askSaveName();
      if (name) connection.send({ ...message.retry, unsaved: "save", saveName: name });
    }
  }
}

async function choose(item) {
  if (item === "open") {
    const name = await namePrompt.ask("Open: a document in the documents folder", await listFiles());
    if (name) connection.send({ t: "menu", item: "open", name });
  } else if (item === "saveAs") {
    await saveAs();
  } else if (item === "saveScript") {
    await recorder.save();
  } else if (item.startsWith("host-")) {
    hostMenu.choose(item);
  } else {
    connection.send({ t: "menu", item });
  }
}

function showMessage(text) {
  $("status-message").textContent = text;
}

// The tools and the chosen one as last shown: every state (one a drag step) would otherwise make
// the toolbar's buttons and images afresh.
let toolbarShown = null;

function showToolbar() {
  const shown = JSON.stringify([state.tools, state.tool]);
  if (shown === toolbarShown) return;
  toolbarShown = shown;
  const toolbar = $("toolbar");
  const buttons = state.tools.map((tool) => {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.tool = tool.name;
    button.title = tool.tooltip || tool.title || tool.name;
    button.setAttribute("aria-pressed", String(state.tool === tool.name));
    if (tool.icon) {
      const icon = document.createElement("img");
      icon.src = `/${tool.icon}`;
      icon.alt = "";
      button.append(icon);
    }
    const label = document.createElement("span");
    label.textContent = tool.plugin ? tool.title || tool.name : tool.name;
    button.append(label);
    button.addEventListener("click", () => connection.send({ t: "tool", name: tool.name }));
    return button;
  });
  toolbar.replaceChildren(...buttons);
}

// The cursor the plug-in set while the pointer last moved over the artboard (its image's middle
// is the hot spot); the page's own otherwise.
function showCursor() {
  $("artboard").style.cursor = state.cursor ? `url("/${state.cursor.image}") 12 12, crosshair` : "";
}

function showState(next) {
  state = next;
  seen.states += 1;
  showToolbar();
  showCursor();
  $("snap").checked = state.snap;
  menus.show(state);
  frames.follow(state.extensions);
  const doc = state.document;
  $("status-file").textContent = doc ? `${doc.file ?? "Untitled"}${doc.modified ? " (modified)" : ""}${doc.isolation ? " — isolation mode" : ""}` : "No document";
  $("status-frames").textContent = doc ? `${doc.frames} frames` : "";
  // The plug-in's handles, strings and references the host holds for it: a ledger, not a fault.
  $("status-outstanding").textContent = `Plug-in holds ${state.outstanding} host resources`;
  $("status-outstanding").title = "Host objects the plug-in has acquired and not yet released; all are released when it shuts down";
  artboard.showSelection(doc ? doc.selection : []);
  hostMenu.show(state.host);
}

$("panel-close").addEventListener("click", () => connection.send({ t: "ext-close", ext: "panel" }));
$("snap").addEventListener("change", (event) => connection.send({ t: "snap", on: event.target.checked }));
$("zoom-in").addEventListener("click", () => artboard.zoomBy(1.25));
$("zoom-out").addEventListener("click", () => artboard.zoomBy(0.8));
$("zoom-fit").addEventListener("click", () => artboard.fit());

document.addEventListener("keydown", (event) => {
  if (prompts.open || namePrompt.open || choice.open || hostMenu.open) return;
  if (event.target instanceof HTMLInputElement) return;
  const command = event.ctrlKey || event.metaKey;
  if (command && (event.key.toLowerCase() === "y" || (event.shiftKey && event.key.toLowerCase() === "z"))) {
    event.preventDefault();
    connection.send({ t: "menu", item: "redo" });
  } else if (command && event.key.toLowerCase() === "z") {
    event.preventDefault();
    connection.send({ t: "menu", item: "undo" });
  } else if (command && event.key.toLowerCase() === "s") {
    event.preventDefault();
    if (event.shiftKey) saveAs();
    else connection.send({ t: "menu", item: "save" });
  } else if (!command && (event.key === "Delete" || event.key === "Backspace")) {
    event.preventDefault();
    connection.send({ t: "key", key: "Delete" });
  } else if (event.key === "Escape") {
    menus.closeAll();
    connection.send({ t: "key", key: "Escape" });
  }
});

globalThis.zorlatPage = {
  seen,
  get state() {
    return state;
  },
  dump() {
    return new Promise((resolve) => {
      dumpWaiters.push(resolve);
      connection.send({ t: "dump" });
    });
  },
  send(message) {
    connection.send(message);
  },
  sendRaw(text) {
    connection.sendRaw(text);
  },
};
