// Nothing the person does in the playground loses work: the Window menu's documents, New, Open
// and Close over unsaved changes, Save As onto another file, saves that fail or meet a link,
// quitting with unsaved changes; and what the status line and the selection outline show.
import assert from "node:assert/strict";
import { readFileSync, symlinkSync, unlinkSync, writeFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import {
  chooseTool, dragOnArtboard, dump, dumpUntil, kFrameTool, launchBrowser, makeDocument, newFolder, openPage, openPanel, pageUntil, screenshot,
  startServer,
} from "../harness.js";

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

const kOneFrame = ["new", "tool", "drag 50 750 150 650", "deselect"];

async function fileMenu(page, item) {
  await page.click("#menu-file");
  await page.click(`#file-${item}`);
}

async function answerName(page, name) {
  await page.waitForSelector("#name-layer:not([hidden])");
  await page.fill("#name-input", name);
  await page.click("#name-ok");
}

// The page's own question: its text, once shown; then the choice is clicked.
async function answerChoice(page, id) {
  await page.waitForSelector("#choice-layer:not([hidden])");
  const text = await page.textContent("#choice-text");
  await page.click(`#choice-${id}`);
  await page.waitForSelector("#choice-layer", { state: "hidden" });
  return text;
}

async function windowDocuments(page) {
  await page.click("#menu-window");
  const names = await page.locator("#window-documents button").allTextContents();
  await page.click("#menu-window");
  return names;
}

async function drawFrame(page, at = 100) {
  await chooseTool(page, kFrameTool);
  const before = (await dump(page)).frames.length;
  await dragOnArtboard(page, [at, 700], [at + 80, 620]);
  await dumpUntil(page, (d) => d.frames.length === before + 1, "a frame drawn");
}

test("New and Open keep an unmodified document open, the Window menu lists them and switches, and a file open already is switched to unasked", async () => {
  const folder = newFolder();
  const file = makeDocument(folder, "one.zdoc", kOneFrame);
  const server = await startServer({ folder, document: file });
  try {
    const page = await openPage(browser, server);
    await fileMenu(page, "new");
    await dumpUntil(page, (d) => d.document.file === null && d.frames.length === 0, "a new document");
    assert.equal(await page.isHidden("#choice-layer"), true, "nothing to ask over an unmodified document");
    const untitled = `Untitled-${await page.evaluate(() => globalThis.zorlatPage.state.documents[1].serial)}`;
    assert.deepEqual(await windowDocuments(page), ["one.zdoc", untitled]);
    await drawFrame(page, 300);
    // Opening the file that is open already switches to it, and leaves nothing behind to ask about.
    await fileMenu(page, "open");
    await answerName(page, "one.zdoc");
    const back = await dumpUntil(page, (d) => d.document.file?.endsWith("one.zdoc"), "one.zdoc current again");
    assert.equal(back.frames.length, 1);
    assert.equal(await page.isHidden("#choice-layer"), true);
    assert.deepEqual(await windowDocuments(page), ["one.zdoc", `${untitled} *`], "no second copy of one.zdoc");
    // The untitled document cannot take the file that one.zdoc is open from.
    await page.click("#menu-window");
    await page.click("#window-documents button:not(.checked)");
    await dumpUntil(page, (d) => d.document.file === null, "the untitled document current");
    await page.evaluate(() => globalThis.zorlatPage.send({ t: "menu", item: "saveAs", name: "one.zdoc", replace: true }));
    await page.waitForFunction(() => /is open as another document/.test(globalThis.zorlatPage.seen.errors.at(-1) ?? ""));
    assert.equal((await dump(page)).document.file, null);
    await fileMenu(page, "open");
    await answerName(page, "one.zdoc");
    await dumpUntil(page, (d) => d.document.file?.endsWith("one.zdoc"), "one.zdoc current again");
    // Window > the untitled document, its frame kept.
    await page.click("#menu-window");
    await page.click("#window-documents button:not(.checked)");
    const again = await dumpUntil(page, (d) => d.document.file === null, "the untitled document current");
    assert.equal(again.frames.length, 1);
    await screenshot(page, "window-documents");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

const framesInFile = (file) => (readFileSync(file, "utf8").match(/"kZORLAT_IDStr"/g) ?? []).length;

// New or Open over a modified document, with each answer. `from` is the modified document's
// file (null: never saved, so Save asks for a name); `left` is the Window menu afterwards, the
// new current document last; `files` the frames in each file of the folder afterwards.
const kLeaving = [
  { item: "new", answer: "cancel", from: "one.zdoc", left: ["one.zdoc *"], files: { "one.zdoc": 1 } },
  { item: "new", answer: "discard", from: "one.zdoc", left: ["Untitled"], files: { "one.zdoc": 1 } },
  { item: "new", answer: "save", from: "one.zdoc", left: ["one.zdoc", "Untitled"], files: { "one.zdoc": 2 } },
  { item: "new", answer: "save", from: null, left: ["kept.zdoc", "Untitled"], files: { "kept.zdoc": 1 } },
  { item: "open", answer: "cancel", from: "one.zdoc", left: ["one.zdoc *"], files: { "one.zdoc": 1 } },
  { item: "open", answer: "discard", from: "one.zdoc", left: ["other.zdoc"], files: { "one.zdoc": 1 } },
  { item: "open", answer: "save", from: "one.zdoc", left: ["one.zdoc", "other.zdoc"], files: { "one.zdoc": 2 } },
  { item: "open", answer: "save", from: null, left: ["kept.zdoc", "other.zdoc"], files: { "kept.zdoc": 1 } },
];

for (const { item, answer, from, left, files } of kLeaving) {
  test(`${item} over a modified ${from ? "document" : "untitled document"}: ${answer}`, async () => {
    const folder = newFolder();
    makeDocument(folder, "other.zdoc", ["new", "tool", "drag 50 750 350 450"]);
    const document = from ? makeDocument(folder, from, kOneFrame) : undefined;
    const server = await startServer({ folder, document });
    try {
      const page = await openPage(browser, server);
      await drawFrame(page, 300);
      const before = await dump(page);
      const name = await page.evaluate(() => globalThis.zorlatPage.state.documents[0].name);
      await fileMenu(page, item);
      if (item === "open") await answerName(page, "other.zdoc");
      assert.equal(await answerChoice(page, answer), item === "new"
        ? `Save the changes to "${name}" before making a new document?`
        : `Save the changes to "${name}" before opening "other.zdoc"?`);
      if (answer === "save" && !from) await answerName(page, "kept.zdoc");
      const untitled = (text) => text.replace(/^Untitled-\d+/, "Untitled");
      await pageUntil(page, () => globalThis.zorlatPage.state.documents.map((d) => `${d.name.replace(/^Untitled-\d+/, "Untitled")}${d.modified ? " *" : ""}`),
        undefined, left, "the host's open documents");
      // The Window menu shows them, the last one current.
      await page.click("#menu-window");
      assert.deepEqual((await page.locator("#window-documents button").allTextContents()).map(untitled), left);
      assert.equal(untitled(await page.textContent("#window-documents button.checked")), left.at(-1));
      await page.click("#menu-window");
      const now = await dump(page);
      if (answer === "cancel") {
        assert.deepEqual(now.frames.map((f) => f.id), before.frames.map((f) => f.id), "the document keeps its frame");
        assert.ok(now.document.modified);
      } else {
        assert.equal(now.frames.length, item === "new" ? 0 : 1);
        assert.equal(now.document.modified, false);
      }
      const written = Object.fromEntries(readdirSync(folder).filter((n) => n.endsWith(".zdoc") && n !== "other.zdoc").map((n) => [n, framesInFile(join(folder, n))]));
      assert.deepEqual(written, files);
      assert.equal(framesInFile(join(folder, "other.zdoc")), 1, "the file opened is not written");
    } finally {
      assert.equal((await server.stop()).code, 0);
    }
  });
}

test("an answer about unsaved changes acts only on the document it was asked about, and Save onto a taken name can still be cancelled", async () => {
  const folder = newFolder();
  makeDocument(folder, "taken.zdoc", kOneFrame);
  const taken = readFileSync(join(folder, "taken.zdoc"), "utf8");
  const server = await startServer({ folder });
  try {
    const page = await openPage(browser, server);
    await drawFrame(page);
    const serial = await page.evaluate(() => globalThis.zorlatPage.state.documents[0].serial);
    // Not asked, or asked about another document: the page is asked again, nothing is dropped.
    for (const asked of [undefined, serial + 1]) {
      await page.evaluate((a) => globalThis.zorlatPage.send({ t: "menu", item: "new", unsaved: "discard", asked: a }), asked);
      await answerChoice(page, "cancel");
      await pageUntil(page, () => globalThis.zorlatPage.state.documents.map((d) => d.modified), undefined, [true], `asked: ${asked}`);
    }
    // Save under a name that is taken asks to replace it; Cancel there opens nothing and writes nothing.
    await fileMenu(page, "open");
    await answerName(page, "taken.zdoc");
    await answerChoice(page, "save");
    await answerName(page, "taken.zdoc");
    assert.match(await answerChoice(page, "cancel"), /"taken.zdoc" exists already/);
    const still = await dump(page);
    assert.equal(still.document.file, null);
    assert.equal(still.frames.length, 1);
    assert.equal(readFileSync(join(folder, "taken.zdoc"), "utf8"), taken);
    assert.equal((await page.evaluate(() => globalThis.zorlatPage.state.documents.length)), 1);
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("Close over unsaved changes asks: Cancel keeps them, Save writes them, Don't Save drops only what was asked", async () => {
  const folder = newFolder();
  const server = await startServer({ folder });
  try {
    const page = await openPage(browser, server);
    await drawFrame(page);
    await fileMenu(page, "close");
    assert.match(await answerChoice(page, "cancel"), /Save the changes/);
    const kept = await dump(page);
    assert.equal(kept.frames.length, 1);
    assert.ok(kept.document.modified);
    // Save: the document has no file, so the page asks for a name, then it is written and closed.
    await fileMenu(page, "close");
    await answerChoice(page, "save");
    await answerName(page, "closed.zdoc");
    await pageUntil(page, () => globalThis.zorlatPage.state.documents.length, undefined, 0, "the saved document closed");
    const saved = JSON.parse(readFileSync(join(folder, "closed.zdoc"), "utf8"));
    assert.equal(saved.format, "zorlat-host-document");
    // Don't Save: a new document with a frame is closed without a file.
    await fileMenu(page, "new");
    await drawFrame(page);
    await fileMenu(page, "close");
    await answerChoice(page, "discard");
    await pageUntil(page, () => globalThis.zorlatPage.state.documents.length, undefined, 0, "no document left");
    assert.deepEqual(readdirSync(folder).filter((n) => n.endsWith(".zdoc")), ["closed.zdoc"]);
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("Save As onto an existing name asks to replace it: Cancel leaves the file byte for byte, Replace writes", async () => {
  const folder = newFolder();
  makeDocument(folder, "taken.zdoc", kOneFrame);
  const before = readFileSync(join(folder, "taken.zdoc"), "utf8");
  const server = await startServer({ folder });
  try {
    const page = await openPage(browser, server);
    await drawFrame(page);
    await drawFrame(page, 300);
    await fileMenu(page, "save-as");
    await answerName(page, "taken.zdoc");
    assert.match(await answerChoice(page, "cancel"), /"taken.zdoc" exists already/);
    assert.equal(readFileSync(join(folder, "taken.zdoc"), "utf8"), before);
    assert.equal((await dump(page)).document.file, null);
    await fileMenu(page, "save-as");
    await answerName(page, "taken.zdoc");
    await answerChoice(page, "replace");
    await dumpUntil(page, (d) => d.document.file?.endsWith("taken.zdoc") && !d.document.modified, "saved over it");
    assert.notEqual(readFileSync(join(folder, "taken.zdoc"), "utf8"), before);
    // Saving again to its own file asks nothing.
    await page.evaluate(() => globalThis.zorlatPage.send({ t: "menu", item: "saveAs", name: "taken.zdoc" }));
    await dumpUntil(page, (d) => !d.document.modified, "saved to its own file");
    assert.equal(await page.isHidden("#choice-layer"), true);
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("Ctrl+S never writes through a link put at the document's place, and a failed write leaves the last save and says why", async () => {
  const folder = newFolder();
  const file = makeDocument(folder, "mine.zdoc", kOneFrame);
  const outside = join(newFolder(), "outside.txt");
  writeFileSync(outside, "not the playground's");
  const server = await startServer({ folder, document: file, shell: "ulimit -f 8" });
  try {
    const page = await openPage(browser, server);
    const earlier = readFileSync(file, "utf8");
    for (let i = 0; i < 12; i += 1) await drawFrame(page, 60 + 40 * i);
    // The file size limit (8 blocks of 512 bytes) is smaller than the document now.
    await page.focus("#artboard");
    await page.keyboard.press("Control+s");
    await page.waitForFunction(() => /cannot save: .*File too large/.test(globalThis.zorlatPage.seen.errors.at(-1) ?? ""));
    assert.equal(readFileSync(file, "utf8"), earlier);
    assert.ok((await dump(page)).document.modified);
    unlinkSync(file);
    symlinkSync(outside, file);
    await page.keyboard.press("Control+s");
    await page.waitForFunction(() => /cannot save: a link/.test(globalThis.zorlatPage.seen.errors.at(-1) ?? ""));
    assert.equal(readFileSync(outside, "utf8"), "not the playground's");
    await screenshot(page, "save-refused");
  } finally {
    await server.stop();
  }
});

test("quitting with unsaved changes writes each modified document to a recovery file and says where", async () => {
  const folder = newFolder();
  const file = makeDocument(folder, "work.zdoc", kOneFrame);
  const server = await startServer({ folder, document: file });
  let stopped;
  try {
    const page = await openPage(browser, server);
    await fileMenu(page, "new"); // unmodified: nothing to recover
    await fileMenu(page, "new");
    await pageUntil(page, () => globalThis.zorlatPage.state.documents.length, undefined, 3, "three documents");
    await drawFrame(page);
    await drawFrame(page, 300);
    await page.click("#menu-window");
    await page.click("#window-documents button:first-child");
    await dumpUntil(page, (d) => d.document.file?.endsWith("work.zdoc"), "work.zdoc current");
    await drawFrame(page, 300);
  } finally {
    stopped = await server.stop("SIGINT");
  }
  assert.equal(stopped.code, 0, stopped.stderr);
  const written = [...stopped.stderr.matchAll(/the unsaved changes of (\S+) are in (\S+)\n/g)].map((m) => [m[1], m[2]]);
  assert.equal(written.length, 2, stopped.stderr);
  const frames = {};
  for (const [name, path] of written) {
    assert.ok(path.startsWith(folder), path);
    const check = await startServer({ folder, document: path });
    try {
      const page = await openPage(browser, check);
      frames[name.startsWith("Untitled") ? "untitled" : name] = (await dump(page)).frames.length;
    } finally {
      await check.stop();
    }
  }
  assert.deepEqual(frames, { "work.zdoc": 2, untitled: 2 });
});

test("hidden frames get no selection outline, and the status line says what the host resources are", async () => {
  const folder = newFolder();
  const server = await startServer({ folder, document: makeDocument(folder, "one.zdoc", ["new", "tool", "drag 50 750 150 650"]) });
  try {
    const page = await openPage(browser, server);
    assert.equal((await dump(page)).frames[0].selected, true);
    await page.waitForFunction(() => document.querySelectorAll("#selection > *").length > 0);
    const panel = await openPanel(page);
    await panel.locator("#hide-all").check();
    await dumpUntil(page, (d) => d.layers.some((l) => l.title === "Zorlat DO NOT MODIFY" && !l.visible), "the frames hidden");
    await page.waitForFunction(() => document.querySelectorAll("#selection > *").length === 0);
    const status = await page.textContent("#status-outstanding");
    assert.match(status, /^Plug-in holds \d+ host resources$/);
    await screenshot(page, "hidden-no-outline");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
