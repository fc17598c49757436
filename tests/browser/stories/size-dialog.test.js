// What the person types in the size dialog: an ambiguous comma is refused with a message, an
// Escape that ends an input method's composition leaves the dialog open, and a tiny size goes
// to the plug-in as plain decimal.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { chooseTool, dumpUntil, kFrameTool, launchBrowser, openPage, screenPoint, screenshot, startServer } from "../harness.js";

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

async function openSizeDialog(page, h, v) {
  await chooseTool(page, kFrameTool);
  const p = await screenPoint(page, h, v);
  await page.mouse.click(p.x, p.y);
  const dialog = page.frameLocator("#extension-dialog");
  await dialog.locator("#field-width").waitFor();
  await page.waitForFunction(() => document.getElementById("extension-dialog")?.contentDocument?.getElementById("field-width")?.value === "100");
  return dialog;
}

test("1,000 is refused as ambiguous, a composing Escape does not cancel, and 1000 by 0.5 makes that frame", async () => {
  const server = await startServer();
  try {
    const page = await openPage(browser, server);
    const dialog = await openSizeDialog(page, 100, 700);
    for (const typed of ["1,000", "１，０００"]) {
      await dialog.locator("#field-width").fill(typed);
      await dialog.locator("#ok-button").click();
      assert.match(await dialog.locator("#size-problem").textContent(), /「,」/, typed);
    }
    // The keydown an input method's Escape makes while composing.
    await dialog.locator("#field-width").dispatchEvent("keydown", { key: "Escape", isComposing: true, bubbles: true });
    await dialog.locator("#field-width").dispatchEvent("keydown", { key: "Escape", keyCode: 229, bubbles: true });
    assert.equal(await page.locator("#extension-dialog").count(), 1, "the dialog is still open");
    await dialog.locator("#field-width").fill("1000");
    await dialog.locator("#field-height").fill("0.5");
    await dialog.locator("#ok-button").click();
    const done = await dumpUntil(page, (d) => d.frames.length === 1, "the frame from the dialog");
    const f = done.frames[0];
    assert.deepEqual([f.right - f.left, f.top - f.bottom].map((n) => Math.round(n * 10) / 10), [1000, 0.5]);
    assert.deepEqual(done.dialog.open, false);
    await screenshot(page, "size-dialog-ambiguous-comma");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("a plain Escape still cancels the dialog", async () => {
  const server = await startServer();
  try {
    const page = await openPage(browser, server);
    const dialog = await openSizeDialog(page, 100, 700);
    await dialog.locator("#field-width").press("Escape");
    await page.waitForSelector("#extension-dialog", { state: "detached" });
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
