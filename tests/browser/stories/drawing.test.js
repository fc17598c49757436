// Drawing with the layout-frame tool: dragging, and clicking empty canvas for the size dialog.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  chooseTool, clickOnArtboard, dump, dumpUntil, kFrameTool, launchBrowser, makeDocument, newFolder, openPage, screenPoint,
  screenshot, startServer,
  needsExtensions,
  artboardMarkup,
  freshArtboardMarkup,
} from "../harness.js";

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

test("a drag with the tool previews the frame and makes one frame, with its row in the panel", async () => {
  const server = await startServer();
  try {
    const page = await openPage(browser, server);
    await chooseTool(page, kFrameTool);
    const a = await screenPoint(page, 100, 700);
    const b = await screenPoint(page, 300, 550);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2);
    await page.mouse.move(b.x, b.y);
    // The preview is in the document and on the artboard while the button is down.
    const during = await dumpUntil(page, (d) => d.layers.some((l) => l.art > 0), "a preview path");
    assert.equal(during.frames.length, 0);
    await page.waitForFunction(() => document.querySelectorAll("#art path").length > 0);
    await page.mouse.up();
    const done = await dumpUntil(page, (d) => d.frames.length === 1, "one frame");
    const frame = done.frames[0];
    assert.deepEqual([frame.left, frame.top, frame.right, frame.bottom].map(Math.round), [100, 700, 300, 550]);
    await page.waitForFunction(() => /1 frames/.test(document.getElementById("status-frames").textContent));
    // The page took the changes line by line; a fresh page draws the whole picture.
    assert.equal(await artboardMarkup(page), await freshArtboardMarkup(browser, server));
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

test("a click on empty canvas opens the size dialog; 120 by 80 and Enter hang a frame from the click point", needsExtensions, async () => {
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

test("Cancel in the size dialog makes nothing", needsExtensions, async () => {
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
    await screenshot(page, "convert-art-question");
    await page.click("#prompt-yes");
    const done = await dumpUntil(page, (d) => d.frames.length === 1, "a frame over the art");
    const f = done.frames[0];
    assert.deepEqual([f.left, f.top, f.right, f.bottom].map(Math.round), [250, 700, 400, 600]);
    assert.ok(await page.isHidden("#prompt-layer"));
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
