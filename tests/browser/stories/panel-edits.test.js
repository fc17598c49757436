// Editing in the frame panel as a person does: Enter pressed twice, an edit after the list was
// rebuilt, typing while the document changes, and numbers the page refuses.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { dump, dumpUntil, launchBrowser, makeDocument, newFolder, openPage, openPanel, screenshot, startServer } from "../harness.js";

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

// Frame 1 at the back, frame 2 in front (first in the list).
const kTwoFrames = ["new", "tool", "drag 50 750 150 650", "drag 300 750 400 650", "deselect"];
const rectOf = (frame) => [frame.left, frame.top, frame.right, frame.bottom].map(Math.round);

async function withPanel(story) {
  const folder = newFolder();
  const server = await startServer({ folder, document: makeDocument(folder, "two.zdoc", kTwoFrames) });
  try {
    const page = await openPage(browser, server);
    const panel = await openPanel(page);
    await dumpUntil(page, (d) => d.panel.open && d.panel.rows.length === 2, "the panel's rows");
    await story(page, panel);
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
}

async function pickRow(page, panel, id) {
  await panel.locator("#frame-list .frame-row", { hasText: new RegExp(`^${id}:`) }).click();
  await dumpUntil(page, (d) => d.frames.some((f) => f.id === id && f.selected) && d.panel.item?.ID === id, `frame ${id} picked`);
  await panel.locator("#field-x:not([disabled])").waitFor();
}

test("Enter pressed twice on an edit never rewrites the other frame", async () => {
  await withPanel(async (page, panel) => {
    const other = (await dump(page)).frames.find((f) => f.id === "2");
    for (let round = 1; round <= 12; round += 1) {
      await pickRow(page, panel, "1");
      const x = String(60 + round);
      await panel.locator("#field-x").fill(x);
      await panel.locator("#field-x").press("Enter");
      await panel.locator("#field-x").press("Enter");
      const state = await dumpUntil(page, (d) => d.frames.some((f) => f.id === "1" && Math.round(f.left) === Number(x)), `round ${round}: frame 1 moved`);
      // Whatever the second Enter did has happened by the time the panel shows the answer.
      await panel.locator("#update-button:not([disabled])").waitFor();
      const settled = await dump(page);
      assert.equal(settled.frames.length, 2, `round ${round}`);
      assert.deepEqual(rectOf(settled.frames.find((f) => f.id === "2")), rectOf(other), `round ${round}: frame 2 kept its rectangle`);
      assert.deepEqual(settled.frames.map((f) => f.id).sort(), ["1", "2"], `round ${round}`);
      assert.ok(state.frames.some((f) => f.id === "1"));
    }
    await screenshot(page, "panel-enter-twice");
  });
});

test("after an ID-only edit the frame is selected again in the list and the next edit goes to it", async () => {
  await withPanel(async (page, panel) => {
    await pickRow(page, panel, "1");
    await panel.locator("#field-id").fill("7");
    await panel.locator("#field-id").press("Enter");
    await dumpUntil(page, (d) => d.frames.some((f) => f.id === "7"), "frame 1 renumbered 7");
    await panel.locator("#frame-list .frame-row.selected", { hasText: /^7:/ }).waitFor();
    await panel.locator("#field-y:not([disabled])").waitFor();
    assert.equal(await panel.locator("#field-id").inputValue(), "7");
    await panel.locator("#field-y").fill("500");
    await panel.locator("#field-y").press("Enter");
    const state = await dumpUntil(page, (d) => d.frames.some((f) => f.id === "7" && Math.round(f.top) === 500), "frame 7 moved to y 500");
    assert.deepEqual(rectOf(state.frames.find((f) => f.id === "2")), [300, 750, 400, 650]);
  });
});

test("without a selected frame the fields are empty and disabled", async () => {
  await withPanel(async (page, panel) => {
    for (const name of ["id", "x", "y", "width", "height"]) {
      assert.equal(await panel.locator(`#field-${name}`).isDisabled(), true, name);
      assert.equal(await panel.locator(`#field-${name}`).inputValue(), "", name);
    }
    assert.equal(await panel.locator("#update-button").isDisabled(), true);
  });
});

test("a document change mid-typing keeps what is typed; picking another frame replaces it", async () => {
  await withPanel(async (page, panel) => {
    await pickRow(page, panel, "1");
    await panel.locator("#field-width").fill("333");
    // Hiding all frames changes the document: the list and the same frame come again.
    await panel.locator("#hide-all").check();
    await dumpUntil(page, (d) => d.layers.some((l) => l.title === "Zorlat DO NOT MODIFY" && !l.visible), "the frames hidden");
    await panel.locator("#hide-all").uncheck();
    await dumpUntil(page, (d) => d.layers.some((l) => l.title === "Zorlat DO NOT MODIFY" && l.visible), "the frames shown");
    await panel.locator("#frame-list .frame-row.selected", { hasText: /^1:/ }).waitFor();
    assert.equal(await panel.locator("#field-width").inputValue(), "333");
    await pickRow(page, panel, "2");
    assert.equal(await panel.locator("#field-width").inputValue(), "100");
  });
});

test("a number the page cannot read is refused beside its field and nothing is sent", async () => {
  await withPanel(async (page, panel) => {
    await pickRow(page, panel, "1");
    const before = (await dump(page)).frames;
    for (const typed of ["100pt", "0x10", "1,000", ""]) {
      await panel.locator("#field-height").fill(typed);
      await panel.locator("#field-height").press("Enter");
      await panel.locator("#error-height:not([hidden])").waitFor();
      assert.ok((await panel.locator("#error-height").textContent()).length > 0, typed);
    }
    await page.waitForTimeout(200);
    assert.deepEqual((await dump(page)).frames, before);
    await screenshot(page, "panel-refused-number");
    await panel.locator("#field-height").fill("１２，５");
    await panel.locator("#field-height").press("Enter");
    const state = await dumpUntil(page, (d) => d.frames.some((f) => f.id === "1" && Math.abs(f.top - f.bottom - 12.5) < 1e-9), "height 12.5");
    // The panel renders once its burst of messages (the rebuilt list) pauses, which may come
    // after the host's document shows the edit.
    await panel.locator("#error-height").waitFor({ state: "hidden", timeout: 5000 });
    assert.ok(state);
  });
});

test("under code page 932 a Japanese ID shows as itself in the list, the fields and the TSV", async () => {
  const folder = newFolder();
  // The ID as the plug-in stores it under code page 932: the Shift-JIS bytes of 枠1.
  const document = makeDocument(folder, "japanese.zdoc", ["new", "tool", "drag 50 750 150 650", "deselect"], (file) => {
    const group = file.layers[0].children[0];
    group.dictionary[0] = { key: "kZORLAT_IDStr", type: "string", hex: "986731" };
    group.name = "枠1";
    return file;
  });
  const server = await startServer({ folder, document, args: ["--code-page", "932"] });
  try {
    const page = await openPage(browser, server);
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    const panel = await openPanel(page);
    const row = panel.locator("#frame-list .frame-row").first();
    assert.equal(await row.textContent(), "枠1: (50,750) - (100,100)");
    await row.click();
    await panel.locator("#field-id:not([disabled])").waitFor();
    assert.equal(await panel.locator("#field-id").inputValue(), "枠1");
    await panel.locator("#copy-button").click();
    await panel.locator("#copy-status", { hasText: "1 件" }).waitFor();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "枠1\t50\t750\t100\t100");
    await screenshot(page, "panel-code-page-932");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
