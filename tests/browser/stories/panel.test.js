// The frame panel from the Window menu: its rows, selecting, editing, a refused ID, hide all.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { dump, dumpUntil, launchBrowser, makeDocument, newFolder, openPage, openPanel, screenshot, startServer } from "../harness.js";

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

const kTwoFrames = ["new", "tool", "drag 50 750 150 650", "drag 300 750 400 650", "deselect"];

async function rowTexts(panel) {
  return (await panel.locator("#frame-list .frame-row").allTextContents()).sort();
}

test("the panel from the Window menu lists the frames; a row click selects; an edit of ID, X, Y, W and H moves the frame and changes its row", async () => {
  const folder = newFolder();
  const server = await startServer({ folder, document: makeDocument(folder, "two.zdoc", kTwoFrames) });
  try {
    const page = await openPage(browser, server);
    const panel = await openPanel(page);
    let state = await dumpUntil(page, (d) => d.panel.open && d.panel.rows.length === 2, "the panel's rows");
    assert.deepEqual(await rowTexts(panel), [...state.panel.rows].sort());
    await page.click("#menu-window");
    // The check mark comes with the host's next state, which may follow the panel's rows.
    await page.locator("#window-panel.checked").waitFor({ timeout: 5000 });
    await page.click("#menu-window");

    await panel.locator("#frame-list .frame-row", { hasText: /^2:/ }).click();
    state = await dumpUntil(page, (d) => d.frames.some((f) => f.id === "2" && f.selected), "frame 2 selected");
    assert.deepEqual(state.frames.filter((f) => f.selected).map((f) => f.id), ["2"]);
    await page.waitForFunction(() => document.querySelectorAll("#selection rect").length === 1);

    // Frame 2 is 300, 750 - 400, 650; X and Y are its top-left corner.
    const edit = { id: "7", x: "320", y: "720", width: "150", height: "60" };
    for (const [field, value] of Object.entries(edit)) await panel.locator(`#field-${field}`).fill(value);
    await panel.locator("#update-button").click();
    state = await dumpUntil(page, (d) => d.frames.some((f) => f.id === "7"), "frame 2 renumbered 7");
    const moved = state.frames.find((f) => f.id === "7");
    assert.deepEqual([moved.left, moved.top, moved.right - moved.left, moved.top - moved.bottom].map(Math.round), [320, 720, 150, 60]);
    assert.deepEqual(state.frames.map((f) => f.id).sort(), ["1", "7"]);
    await panel.locator("#frame-list .frame-row", { hasText: /^7:/ }).waitFor();
    assert.equal(await panel.locator("#frame-list .frame-row", { hasText: /^7:/ }).textContent(), "7: (320,720) - (150,60)");
    assert.deepEqual(await rowTexts(panel), [...state.panel.rows].sort());
    await screenshot(page, "panel-edit");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("an ID the plug-in refuses shows its alert in the page and changes nothing", async () => {
  const folder = newFolder();
  const server = await startServer({ folder, document: makeDocument(folder, "two.zdoc", kTwoFrames) });
  try {
    const page = await openPage(browser, server);
    const panel = await openPanel(page);
    await panel.locator("#frame-list .frame-row", { hasText: /^1:/ }).click();
    await dumpUntil(page, (d) => d.frames.some((f) => f.id === "1" && f.selected), "frame 1 selected");
    const before = (await dump(page)).frames;
    await panel.locator("#field-id").fill("0");
    await panel.locator("#update-button").click();
    await page.waitForSelector("#prompt-layer:not([hidden])");
    const shown = await page.textContent("#prompt-text");
    assert.ok(shown.length > 0);
    await page.click("#prompt-ok");
    const after = await dumpUntil(page, (d) => d.alerts.includes(shown), "the alert recorded");
    assert.deepEqual(after.frames, before);
    await screenshot(page, "panel-refused-id");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("hide all takes the frames off the artboard and stays checked after a reload", async () => {
  const folder = newFolder();
  const server = await startServer({ folder, document: makeDocument(folder, "two.zdoc", kTwoFrames) });
  try {
    const page = await openPage(browser, server);
    const panel = await openPanel(page);
    const frameLabels = () => page.evaluate(() => [...document.querySelectorAll("#art text")].length);
    assert.equal(await frameLabels(), 2);
    await panel.locator("#hide-all").check();
    const state = await dumpUntil(page, (d) => d.layers.some((l) => l.title === "Zorlat DO NOT MODIFY" && !l.visible), "the frame layer hidden");
    assert.equal(state.frames.length, 2);
    await page.waitForFunction(() => document.querySelectorAll("#art text").length === 0);
    await page.reload();
    await page.waitForFunction(() => globalThis.zorlatPage?.seen.pictures > 0);
    const again = page.frameLocator("#extension-panel");
    await again.locator("#frame-list .frame-row").first().waitFor();
    await page.waitForFunction(() => document.getElementById("extension-panel").contentDocument.getElementById("hide-all").checked);
    assert.equal(await frameLabels(), 0);
    await screenshot(page, "panel-hide-all-after-reload");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("the panel's close button closes it in the runtime, and the Window item opens it again", async () => {
  const folder = newFolder();
  const server = await startServer({ folder, document: makeDocument(folder, "two.zdoc", kTwoFrames) });
  try {
    const page = await openPage(browser, server);
    await openPanel(page);
    await dumpUntil(page, (d) => d.panel.open, "the panel open");
    await page.click("#panel-close");
    await page.waitForSelector("#extension-panel", { state: "detached" });
    assert.equal((await dumpUntil(page, (d) => !d.panel.open, "the panel closed")).panel.rows.length, 0);
    const panel = await openPanel(page);
    assert.equal(await panel.locator("#frame-list .frame-row").count(), 2);
    await screenshot(page, "panel-closed-and-opened-again");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
