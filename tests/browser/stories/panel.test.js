// The frame panel from the Window menu: its rows, selecting, editing, a refused ID, hide all.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { dump, dumpUntil, launchBrowser, makeDocument, needsExtensions, newFolder, openPage, screenshot, startServer } from "../harness.js";

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

const kTwoFrames = ["new", "tool", "drag 50 750 150 650", "drag 300 750 400 650", "deselect"];

async function openPanel(page) {
  await page.click("#menu-window");
  await page.waitForFunction(() => document.getElementById("window-panel").textContent.length > 0);
  await page.click("#window-panel");
  const panel = page.frameLocator("#extension-panel");
  await panel.locator("#frame-list .frame-row").first().waitFor();
  return panel;
}

async function rowTexts(panel) {
  return (await panel.locator("#frame-list .frame-row").allTextContents()).sort();
}

test("the panel from the Window menu lists the frames; a row click selects; an edit moves the frame", needsExtensions, async () => {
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

    await panel.locator("#field-id").fill("7");
    await panel.locator("#field-x").fill("320");
    await panel.locator("#field-width").fill("150");
    await panel.locator("#update-button").click();
    state = await dumpUntil(page, (d) => d.frames.some((f) => f.id === "7"), "frame 2 renumbered 7");
    const moved = state.frames.find((f) => f.id === "7");
    assert.deepEqual([moved.left, moved.right].map(Math.round), [320, 470]);
    await panel.locator("#frame-list .frame-row", { hasText: /^7:/ }).waitFor();
    assert.deepEqual(await rowTexts(panel), [...state.panel.rows].sort());
    await screenshot(page, "panel-edit");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("an ID the plug-in refuses shows its alert in the page and changes nothing", needsExtensions, async () => {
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
    await screenshot(page, "panel-refused-id");
    await page.click("#prompt-ok");
    const after = await dumpUntil(page, (d) => d.alerts.includes(shown), "the alert recorded");
    assert.deepEqual(after.frames, before);
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("hide all takes the frames off the artboard and stays checked after a reload", needsExtensions, async () => {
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

test("the panel's close button closes it in the runtime, and the Window item opens it again", needsExtensions, async () => {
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
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
