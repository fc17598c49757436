// The host's selection tool on the artboard, with the keys a user expects.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { chooseTool, clickOnArtboard, dragOnArtboard, dumpUntil, kSelectionTool, launchBrowser, makeDocument, newFolder, openPage, screenshot, startServer , artboardMarkup, freshArtboardMarkup } from "../harness.js";

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

const kTwoFrames = ["new", "tool", "drag 50 750 150 650", "drag 300 750 400 650", "deselect"];

test("the selection tool selects, moves, deletes, isolates a frame's group and leaves isolation", async () => {
  const folder = newFolder();
  const server = await startServer({ folder, document: makeDocument(folder, "two.zdoc", kTwoFrames) });
  try {
    const page = await openPage(browser, server);
    await chooseTool(page, kSelectionTool);
    await clickOnArtboard(page, 50, 700); // frame 1's left edge
    await dumpUntil(page, (d) => d.frames.find((f) => f.id === "1").selected, "frame 1 selected");
    await dragOnArtboard(page, [50, 700], [80, 680]);
    const moved = (await dumpUntil(page, (d) => Math.round(d.frames.find((f) => f.id === "1").left) === 80, "frame 1 moved")).frames;
    assert.equal(Math.round(moved.find((f) => f.id === "1").top), 730);
    await clickOnArtboard(page, 300, 700, { clickCount: 2 }); // frame 2's left edge
    await dumpUntil(page, (d) => d.isolation, "isolation mode");
    await page.keyboard.press("Escape");
    await dumpUntil(page, (d) => !d.isolation, "isolation left");
    await clickOnArtboard(page, 300, 700);
    await dumpUntil(page, (d) => d.frames.find((f) => f.id === "2").selected, "frame 2 selected");
    await page.keyboard.press("Delete");
    const left = await dumpUntil(page, (d) => d.frames.length === 1, "frame 2 deleted");
    assert.deepEqual(left.frames.map((f) => f.id), ["1"]);
    // The page took the changes line by line; a fresh page draws the whole picture.
    assert.equal(await artboardMarkup(page), await freshArtboardMarkup(browser, server));
    await screenshot(page, "selection-tool");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
