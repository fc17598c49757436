// The run's token: no other local program can learn it, two playgrounds in one browser keep
// their own, and a page without it says so.
import assert from "node:assert/strict";
import { request } from "node:http";
import { after, before, test } from "node:test";
import { chooseTool, dragOnArtboard, dump, dumpUntil, kFrameTool, launchBrowser, openPage, openPanel, screenshot, startServer } from "../harness.js";

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

// Every header of the page's answer, as a plain program sees them.
function headersOf(port, path) {
  return new Promise((resolve, reject) => {
    const req = request({ host: "127.0.0.1", port, path }, (res) => {
      res.resume();
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers }));
    });
    req.on("error", reject);
    req.end();
  });
}

test("no cookie carries the token: another server on 127.0.0.1 that the browser visits learns nothing", async () => {
  const first = await startServer();
  const other = await startServer();
  try {
    const { status, headers } = await headersOf(first.port, `/?token=${first.token}`);
    assert.equal(status, 200);
    assert.equal(headers["set-cookie"], undefined);
    const page = await openPage(browser, first);
    // The browser sends the other server (another port, the same host) whatever cookies it has.
    const cookies = await page.context().cookies(`http://127.0.0.1:${other.port}/`);
    assert.deepEqual(cookies, []);
    const text = JSON.stringify(cookies) + (await page.evaluate(() => document.cookie));
    assert.ok(!text.includes(first.token), "the token is in no cookie");
  } finally {
    assert.equal((await first.stop()).code, 0);
    assert.equal((await other.stop()).code, 0);
  }
});

test("the token leaves the address bar, a reload still connects, and a bare address in a new tab says it lacks its token", async () => {
  const server = await startServer();
  try {
    const page = await openPage(browser, server);
    assert.equal(new URL(page.url()).search, "", page.url());
    await chooseTool(page, kFrameTool);
    await dragOnArtboard(page, [100, 700], [250, 600]);
    await dumpUntil(page, (d) => d.frames.length === 1, "a frame");
    await page.reload();
    await page.waitForFunction(() => globalThis.zorlatPage?.state?.document?.frames === 1);
    const bare = await (await browser.newContext()).newPage();
    await bare.goto(`http://127.0.0.1:${server.port}/`);
    await bare.waitForFunction(() => /lacks its token/.test(document.getElementById("status-message").textContent));
    await screenshot(bare, "bare-address");
    await bare.context().close();
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("two playgrounds side by side in one browser both work, panels included", async () => {
  const servers = [await startServer(), await startServer()];
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const pages = [];
    for (const server of servers) {
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => globalThis.zorlatPage?.state && globalThis.zorlatPage.seen.pictures > 0);
      pages.push(page);
    }
    for (const [index, page] of pages.entries()) {
      await chooseTool(page, kFrameTool);
      for (let n = 0; n <= index; n += 1) await dragOnArtboard(page, [100 + 150 * n, 700], [200 + 150 * n, 600]);
      await dumpUntil(page, (d) => d.frames.length === index + 1, `the frames of playground ${index + 1}`);
    }
    for (const [index, page] of pages.entries()) {
      const panel = await openPanel(page);
      assert.equal(await panel.locator("#frame-list .frame-row").count(), index + 1, `playground ${index + 1}'s panel`);
      assert.equal((await dump(page)).frames.length, index + 1);
      assert.deepEqual(await page.evaluate(() => globalThis.zorlatPage.seen.errors), []);
    }
    await screenshot(pages[0], "two-playgrounds");
    await context.close();
  } finally {
    for (const server of servers) assert.equal((await server.stop()).code, 0);
  }
});
