// Undo, the File menu, and a document whose frame ID is markup.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";
import {
  buildDir,
  chooseTool, dragOnArtboard, dump, dumpUntil, kFrameTool, launchBrowser, makeDocument, newFolder, openPage, openPanel, pageUntil, screenshot,
  startServer,
} from "../harness.js";

// The texts the plug-in gives the panel's edit in the Edit menu (ui/PanelTexts.h).
const kUpdateUndoText = "Undo UpdateObjects";
const kUpdateRedoText = "Redo UpdateObjects";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../../..");

// What ./scripts/serve.sh does before serving: the example document, made when missing.
function serveExample(folder) {
  const made = spawnSync(join(root, "scripts", "serve-example.sh"), [join(buildDir, "bin", "zorlat-host"), folder], { encoding: "utf8" });
  assert.equal(made.status, 0, made.stderr);
  return made.stdout.trim();
}

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

async function fileMenu(page, item) {
  await page.click("#menu-file");
  await page.click(`#file-${item}`);
}

async function answerName(page, name) {
  await page.waitForSelector("#name-layer:not([hidden])");
  await page.fill("#name-input", name);
  await page.click("#name-ok");
}

// What the Edit menu shows once it is open: Undo's and Redo's texts and whether they are enabled.
async function editMenuShows(page, expected, what) {
  await page.click("#menu-edit");
  await pageUntil(
    page,
    () => ["edit-undo", "edit-redo"].map((id) => [document.getElementById(id).textContent, !document.getElementById(id).disabled]),
    undefined,
    expected,
    what,
  );
  await page.click("#menu-edit");
}

test("Ctrl-Z takes back a panel edit and a drawn frame, with the plug-in's undo text in the Edit menu, and Redo makes them again", async () => {
  const server = await startServer();
  try {
    const page = await openPage(browser, server);
    await chooseTool(page, kFrameTool);
    await dragOnArtboard(page, [100, 700], [250, 600]);
    const first = await dumpUntil(page, (d) => d.frames.length === 1, "a frame");
    // The tool names no transaction: the host's plain texts.
    await editMenuShows(page, [["Undo", true], ["Redo", false]], "after the drag");
    const panel = await openPanel(page);
    await page.waitForFunction(() => document.getElementById("extension-panel").contentDocument.getElementById("field-id").value === "1");
    await panel.locator("#field-x").fill("150");
    await panel.locator("#update-button").click();
    await dumpUntil(page, (d) => Math.round(d.frames[0]?.left) === 150, "the frame moved by the panel");
    // The plug-in names the panel's edit through the AI Undo Suite (ui/PanelTexts.h).
    await editMenuShows(page, [[kUpdateUndoText, true], ["Redo", false]], "after the panel's edit");
    await page.focus("#artboard");
    await page.keyboard.press("Control+z");
    await dumpUntil(page, (d) => Math.round(d.frames[0]?.left) === 100, "the edit taken back");
    await editMenuShows(page, [["Undo", true], [kUpdateRedoText, true]], "after undoing the edit");
    await page.focus("#artboard");
    await page.keyboard.press("Control+z");
    const after = await dumpUntil(page, (d) => d.frames.length === 0, "no frame");
    assert.equal(after.layers.reduce((n, l) => n + l.art, 0), 0);
    await page.waitForFunction(() => document.querySelectorAll("#art path").length === 0);
    await editMenuShows(page, [["Undo", false], ["Redo", true]], "after undoing the drag");
    // Edit > Redo makes the frame again, with its ID, then the edit; then there is nothing more to redo.
    await page.click("#menu-edit");
    await page.click("#edit-redo");
    const redone = await dumpUntil(page, (d) => d.frames.length === 1, "the frame again");
    assert.deepEqual(redone.frames.map((f) => f.id), first.frames.map((f) => f.id));
    await editMenuShows(page, [["Undo", true], [kUpdateRedoText, true]], "after redoing the drag");
    await page.focus("#artboard");
    await page.keyboard.press("Control+Shift+z");
    await dumpUntil(page, (d) => Math.round(d.frames[0]?.left) === 150, "the edit made again");
    await editMenuShows(page, [[kUpdateUndoText, true], ["Redo", false]], "after redoing the edit");
    await screenshot(page, "undo-redo");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("save, new and open bring back the frames and the counter", async () => {
  const folder = newFolder();
  const server = await startServer({ folder });
  try {
    const page = await openPage(browser, server);
    await chooseTool(page, kFrameTool);
    await dragOnArtboard(page, [100, 700], [250, 600]);
    await dragOnArtboard(page, [300, 700], [400, 600]);
    const drawn = await dumpUntil(page, (d) => d.frames.length === 2, "two frames");
    await page.focus("#artboard");
    await page.keyboard.press("Control+s"); // no file yet: the page asks for a name
    await answerName(page, "kept.zdoc");
    await dumpUntil(page, (d) => d.document.file?.endsWith("kept.zdoc") && !d.document.modified, "saved");
    assert.ok(existsSync(join(folder, "kept.zdoc")));

    await fileMenu(page, "new");
    await dumpUntil(page, (d) => d.frames.length === 0 && d.document.file === null, "a new document");
    await fileMenu(page, "open");
    await page.waitForSelector("#name-files li");
    assert.deepEqual(await page.locator("#name-files li").allTextContents(), ["kept.zdoc"]);
    await answerName(page, "kept.zdoc");
    const opened = await dumpUntil(page, (d) => d.frames.length === 2, "the frames back");
    assert.deepEqual(opened.frames.map((f) => f.id), drawn.frames.map((f) => f.id));
    assert.equal(opened.counter, drawn.counter);
    await chooseTool(page, kFrameTool);
    await dragOnArtboard(page, [450, 700], [550, 600]);
    const third = await dumpUntil(page, (d) => d.frames.length === 3, "a third frame");
    assert.ok(third.frames.some((f) => f.id === "3"));
    await screenshot(page, "save-new-open");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("names that would leave the documents folder are refused and nothing is written", async () => {
  const folder = newFolder();
  const server = await startServer({ folder: join(folder) });
  try {
    const page = await openPage(browser, server);
    for (const name of ["../outside.zdoc", "/tmp/outside.zdoc", "..", ".hidden", "a\\b"]) {
      const errors = await page.evaluate(() => globalThis.zorlatPage.seen.errors.length);
      await page.evaluate((n) => globalThis.zorlatPage.send({ t: "menu", item: "saveAs", name: n }), name);
      await page.waitForFunction((count) => globalThis.zorlatPage.seen.errors.length > count, errors);
      assert.equal((await dump(page)).document.file, null, name);
    }
    assert.ok(!existsSync(join(folder, "..", "outside.zdoc")));
    await page.evaluate(() => globalThis.zorlatPage.send({ t: "menu", item: "open", name: "../../etc/passwd" }));
    await page.waitForFunction(() => /cannot open/.test(globalThis.zorlatPage.seen.errors.at(-1)));
    await screenshot(page, "names-outside-refused");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("a frame ID that is markup shows as text in the panel and on the artboard, and runs nothing", async () => {
  const folder = newFolder();
  const markup = "<img src=x onerror=globalThis.zorlatInjected=1>";
  const file = makeDocument(folder, "markup.zdoc", ["new", "tool", "drag 50 750 250 650"], (doc) => {
    const walk = (node) => {
      if (node.dictionary) for (const entry of node.dictionary) if (entry.key === "kZORLAT_IDStr") entry.value = markup;
      if (node.kind === "group" && node.dictionary) node.name = markup;
      if (node.kind === "text" && node.content === "1") {
        node.content = markup;
        node.runs[0].length = markup.length;
      }
      for (const child of node.children ?? []) walk(child);
    };
    for (const layer of doc.layers) walk(layer);
    return doc;
  });
  const server = await startServer({ folder, document: file });
  try {
    const page = await openPage(browser, server);
    assert.deepEqual((await dump(page)).frames.map((f) => f.id), [markup]);
    const panel = await openPanel(page);
    assert.ok((await panel.locator("#frame-list .frame-row").first().textContent()).startsWith(markup));
    assert.equal(await page.evaluate(() => document.querySelector("#art text").textContent), markup);
    assert.equal(await page.locator("#art img, #art foreignObject").count(), 0);
    assert.equal(await panel.locator("img").count(), 0);
    assert.equal(await page.evaluate(() => globalThis.zorlatInjected), undefined);
    await screenshot(page, "markup-id");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("the example of serve.sh keeps what the user saved in it with Ctrl+S from one start to the next", async () => {
  const folder = newFolder();
  const example = serveExample(folder);
  let server = await startServer({ folder, document: example });
  let saved;
  try {
    const page = await openPage(browser, server);
    const before = (await dump(page)).frames.length;
    await chooseTool(page, kFrameTool);
    await dragOnArtboard(page, [500, 300], [600, 200]);
    await dumpUntil(page, (d) => d.frames.length === before + 1, "a frame drawn in the example");
    await page.focus("#artboard");
    await page.keyboard.press("Control+s");
    await dumpUntil(page, (d) => !d.document.modified, "saved");
    saved = readFileSync(example, "utf8");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
  assert.equal(serveExample(folder), example);
  assert.equal(readFileSync(example, "utf8"), saved, "the example was made again over the saved work");
  server = await startServer({ folder, document: example });
  try {
    const page = await openPage(browser, server);
    const frames = (await dump(page)).frames.length;
    assert.ok(frames >= 3, `${frames} frames after the restart`);
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
