// Drawing with the layout-frame tool: dragging, and clicking empty canvas for the size dialog.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  artboardMarkup, chooseTool, clickOnArtboard, dump, dumpUntil, freshArtboardMarkup, kFrameTool, kSelectionTool, launchBrowser, makeDocument,
  newFolder, openPage, openPanel, pageUntil, screenPoint, screenshot, startServer,
} from "../harness.js";

// The cursor the plug-in's tool sets (tool/ToolTexts.h).
const kToolCursorResource = 16060;

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

// The preview's rectangle on the artboard, as document points left, top, right, bottom: the
// bounds of the picture's paths (its units are points, y downwards).
function previewRectangle() {
  const boxes = [...document.querySelectorAll("#art path")].map((path) => path.getBBox());
  if (boxes.length === 0) return null;
  const left = Math.min(...boxes.map((b) => b.x));
  const right = Math.max(...boxes.map((b) => b.x + b.width));
  const top = Math.min(...boxes.map((b) => b.y));
  const bottom = Math.max(...boxes.map((b) => b.y + b.height));
  return [left, -top, right, -bottom].map(Math.round);
}

// The artboard's cursor after a hover at (h, v) has reached the host and its answer the page.
async function cursorAfterHover(page, h, v) {
  const p = await screenPoint(page, h, v);
  await page.mouse.move(p.x, p.y);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  await dump(page); // the move went first, and the state it changed came before the dump
  return page.evaluate(() => getComputedStyle(document.getElementById("artboard")).cursor);
}

test("hovering with the tool shows the plug-in's cursor; a drag previews the frame under the pointer and makes one frame, with its row in the panel", async () => {
  const server = await startServer();
  try {
    const page = await openPage(browser, server);
    await chooseTool(page, kSelectionTool);
    assert.equal(await cursorAfterHover(page, 400, 400), "auto");
    // The tool sets its cursor resource on every hover; the page shows that resource's image.
    await chooseTool(page, kFrameTool);
    assert.match(await cursorAfterHover(page, 400, 400), /^url\(".*\/images\/Cursor\.png"\) 12 12, crosshair$/);
    assert.deepEqual(await page.evaluate(() => globalThis.zorlatPage.state.cursor), { resource: kToolCursorResource, image: "images/Cursor.png" });
    await chooseTool(page, kSelectionTool);
    assert.equal(await cursorAfterHover(page, 410, 400), "auto");

    await chooseTool(page, kFrameTool);
    const a = await screenPoint(page, 100, 700);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    // The preview follows the pointer, in the document and on the artboard, while the button is down.
    for (const [h, v] of [[200, 625], [300, 550], [160, 680]]) {
      const p = await screenPoint(page, h, v);
      await page.mouse.move(p.x, p.y);
      await pageUntil(page, previewRectangle, undefined, [100, 700, h, v], `the preview with the pointer at ${h}, ${v}`);
      const during = await dump(page);
      assert.equal(during.frames.length, 0);
      assert.ok(during.layers.some((l) => l.art > 0), "the preview is in the document");
    }
    const b = await screenPoint(page, 300, 550);
    await page.mouse.move(b.x, b.y);
    await page.mouse.up();
    const done = await dumpUntil(page, (d) => d.frames.length === 1, "one frame");
    assert.equal(done.frames.length, 1);
    const frame = done.frames[0];
    assert.deepEqual([frame.id, ...[frame.left, frame.top, frame.right, frame.bottom].map(Math.round)], ["1", 100, 700, 300, 550]);
    await page.waitForFunction(() => /1 frames/.test(document.getElementById("status-frames").textContent));
    // The page took the changes line by line; a fresh page draws the whole picture.
    assert.equal(await artboardMarkup(page), await freshArtboardMarkup(browser, server));
    // The panel's row: ID, top-left corner and size, as exact as the pointer's pixels allow.
    const panel = await openPanel(page);
    const rows = await panel.locator("#frame-list .frame-row").allTextContents();
    assert.deepEqual((await dumpUntil(page, (d) => d.panel.open, "the panel open")).panel.rows, rows);
    const [, id, ...numbers] = /^(\S+): \(([^,]+),([^)]+)\) - \(([^,]+),([^)]+)\)$/.exec(rows[0]) ?? [];
    assert.equal(rows.length, 1);
    assert.deepEqual([id, ...numbers.map((n) => Math.round(Number(n) * 100) / 100)], ["1", 100, 700, 200, 150], rows[0]);
    await screenshot(page, "drag-with-the-tool");
  } finally {
    const { code } = await server.stop();
    assert.equal(code, 0);
  }
});

async function clickEmptyCanvasForDialog(page, h, v) {
  await chooseTool(page, kFrameTool);
  const p = await screenPoint(page, h, v);
  await page.mouse.click(p.x, p.y);
  const dialog = page.frameLocator("#extension-dialog");
  await dialog.locator("#field-width").waitFor();
  // The plug-in offers 100 by 100.
  await page.waitForFunction(() => {
    const frame = document.getElementById("extension-dialog")?.contentDocument;
    return frame?.getElementById("field-width")?.value === "100" && frame.getElementById("field-height").value === "100";
  });
  return dialog;
}

test("a click on empty canvas opens the size dialog; 120 by 80 and Enter hang a frame from the click point", async () => {
  const server = await startServer();
  try {
    const page = await openPage(browser, server);
    const dialog = await clickEmptyCanvasForDialog(page, 200, 600);
    await dialog.locator("#field-width").fill("120");
    await dialog.locator("#field-height").fill("80");
    await dialog.locator("#field-height").press("Enter");
    const done = await dumpUntil(page, (d) => d.frames.length === 1, "a frame from the dialog");
    const f = done.frames[0];
    assert.deepEqual([f.left, f.top, f.right, f.bottom].map(Math.round), [200, 600, 320, 520]);
    await page.waitForSelector("#extension-dialog", { state: "detached" });
    await screenshot(page, "size-dialog-enter");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("Cancel in the size dialog makes nothing", async () => {
  const server = await startServer();
  try {
    const page = await openPage(browser, server);
    const dialog = await clickEmptyCanvasForDialog(page, 200, 600);
    await dialog.locator("#cancel-button").click();
    await page.waitForSelector("#extension-dialog", { state: "detached" });
    const after = await dump(page);
    assert.equal(after.frames.length, 0);
    assert.equal(after.layers.reduce((n, l) => n + l.art, 0), 0);
    await screenshot(page, "size-dialog-cancel");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("a click on ordinary art asks, and Yes makes a frame over it", async () => {
  const folder = newFolder();
  const file = makeDocument(folder, "art.zdoc", ["new", "layer Artwork", "rect 250 700 400 600"]);
  const server = await startServer({ folder, document: file });
  try {
    const page = await openPage(browser, server);
    await chooseTool(page, kFrameTool);
    await clickOnArtboard(page, 250, 650); // on the rectangle's left edge
    await page.waitForSelector("#prompt-layer:not([hidden])");
    const question = await page.textContent("#prompt-text");
    const asked = await dump(page);
    assert.deepEqual(asked.questions, [question]);
    await page.click("#prompt-yes");
    const done = await dumpUntil(page, (d) => d.frames.length === 1, "a frame over the art");
    const f = done.frames[0];
    assert.deepEqual([f.left, f.top, f.right, f.bottom].map(Math.round), [250, 700, 400, 600]);
    assert.ok(await page.isHidden("#prompt-layer"));
    await screenshot(page, "convert-art");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
