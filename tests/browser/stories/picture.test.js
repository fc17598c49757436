// The artboard follows the document change by change: after drags, undo and redo, a deletion,
// hiding every frame and a second layer with hidden art, a page that took every change shows the
// same picture as one freshly loaded, and never had to ask for the whole picture again. So it
// does with tiles of one and of two arts, where a layer is split across tiles and changes land in,
// fill, split and empty them, and the stacking must come out the same across the tiles.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import {
  artboardMarkup, chooseTool, clickOnArtboard, dragOnArtboard, dumpUntil, freshArtboardMarkup, kFrameTool, kSelectionTool, launchBrowser,
  makeDocument, newFolder, openPage, openPanel, screenPoint, startServer,
} from "../harness.js";

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

// Two layers: frames on the frame layer, ordinary art and a hidden rectangle beside them.
const kDocument = [
  "new", "rect 500 300 560 240", "layer Front", "rect 520 280 600 200", "tool", "drag 50 750 150 650", "drag 300 750 400 650", "deselect",
];

async function sameAsFresh(page, server, tileArts, what) {
  assert.equal(await artboardMarkup(page), await freshArtboardMarkup(browser, server, { tileArts }), what);
  // Every tile shows the view the pointer is mapped through, those made after a zoom too.
  const views = await page.evaluate(() => [...document.querySelectorAll("#art > svg, #canvas")].map((svg) => svg.getAttribute("viewBox")));
  assert.equal(new Set(views).size, 1, `${what}: the tiles' views ${JSON.stringify(views)}`);
  assert.equal(await page.evaluate(() => globalThis.zorlatPage.seen.wholeAsked), 0, `${what}: no change was refused`);
}

const undo = (page) => page.keyboard.press("Control+z");
const redo = (page) => page.keyboard.press("Control+Shift+z");

const tileCount = (page) => page.evaluate(() => document.querySelectorAll("#art > svg").length);

for (const tileArts of [undefined, 1, 2])
test(`a page that follows every change shows what a fresh page shows; a drag step sends its preview alone (tiles of ${tileArts ? `${tileArts} art${tileArts === 1 ? "" : "s"}` : "the page's size"})`, async () => {
  const folder = newFolder();
  const file = makeDocument(folder, "layers.zdoc", kDocument, (document) => {
    // The first layer's rectangle hidden: it stays out of both pictures.
    const layer = document.layers.find((l) => l.children.some((c) => c.kind === "path"));
    layer.children.find((c) => c.kind === "path").attributes = 4;
    return document;
  });
  const server = await startServer({ folder, document: file });
  try {
    const page = await openPage(browser, server, { tileArts });
    await page.click("#zoom-in");
    await sameAsFresh(page, server, tileArts, "opened, zoomed in");

    // Each drag step takes back the last preview and draws the new one: three paths out, three in.
    await chooseTool(page, kFrameTool);
    const a = await screenPoint(page, 100, 500);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    for (const [h, v] of [[150, 450], [200, 420], [260, 400]]) {
      const before = await page.evaluate(() => globalThis.zorlatPage.seen.pictures);
      const p = await screenPoint(page, h, v);
      await page.mouse.move(p.x, p.y);
      await page.waitForFunction((n) => globalThis.zorlatPage.seen.pictures > n, before);
    }
    const step = await page.evaluate(() => globalThis.zorlatPage.seen.lastChange);
    assert.deepEqual(step, { remove: 3, insert: 3 }, "a drag step's change");
    await sameAsFresh(page, server, tileArts, "mid-drag");
    await page.mouse.up();
    await dumpUntil(page, (d) => d.frames.length === 3, "the third frame");
    await sameAsFresh(page, server, tileArts, "the third frame made");
    // The frames' layer, of three frames, then lies in more tiles than one.
    if (tileArts) assert.ok((await tileCount(page)) > 3, `${await tileCount(page)} tiles for three layers`);

    await undo(page);
    await dumpUntil(page, (d) => d.frames.length === 2, "the third frame undone");
    await sameAsFresh(page, server, tileArts, "undone");
    await redo(page);
    await dumpUntil(page, (d) => d.frames.length === 3, "the third frame redone");
    await sameAsFresh(page, server, tileArts, "redone");

    await chooseTool(page, kSelectionTool);
    await clickOnArtboard(page, 50, 700);
    await dumpUntil(page, (d) => d.frames.find((f) => f.id === "1")?.selected, "frame 1 selected");
    await dragOnArtboard(page, [50, 700], [70, 690]);
    await dumpUntil(page, (d) => Math.round(d.frames.find((f) => f.id === "1").left) === 70, "frame 1 moved");
    await sameAsFresh(page, server, tileArts, "moved");
    await page.keyboard.press("Delete");
    await dumpUntil(page, (d) => d.frames.length === 2, "frame 1 deleted");
    await sameAsFresh(page, server, tileArts, "deleted");
    await undo(page);
    await dumpUntil(page, (d) => d.frames.length === 3, "the deletion undone");
    await sameAsFresh(page, server, tileArts, "the deletion undone");

    const panel = await openPanel(page);
    await panel.locator("#hide-all").check();
    await dumpUntil(page, (d) => d.layers.find((l) => l.title === "Zorlat DO NOT MODIFY")?.visible === false, "the frames hidden");
    await sameAsFresh(page, server, tileArts, "the frames hidden");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

// What reaches the page after each pointer message, in order of arrival: the message types.
function recordArrivals() {
  globalThis.arrivals = [];
  const listen = WebSocket.prototype.addEventListener;
  WebSocket.prototype.addEventListener = function (type, handler, ...rest) {
    if (type !== "message") return listen.call(this, type, handler, ...rest);
    const noted = (event) => {
      globalThis.arrivals.push(JSON.parse(event.data).t);
      handler(event);
    };
    return listen.call(this, type, noted, ...rest);
  };
}

test("a drag step is answered by its picture alone, and the release's picture comes before its state", async () => {
  const folder = newFolder();
  // A frame already, so that the release adds to the frame layer rather than making it.
  const file = makeDocument(folder, "one.zdoc", ["new", "tool", "drag 50 750 150 650", "deselect"]);
  const server = await startServer({ folder, document: file });
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    await context.addInitScript(recordArrivals);
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => globalThis.zorlatPage?.state && globalThis.zorlatPage.seen.pictures > 0);
    await chooseTool(page, kFrameTool);
    // Each message is sent once the answer to the one before it has arrived.
    const answers = await page.evaluate(async () => {
      const z = globalThis.zorlatPage;
      const answerTo = async (phase, x, y, count) => {
        const from = globalThis.arrivals.length;
        z.send({ t: "pointer", phase, x, y });
        while (globalThis.arrivals.length < from + count) await new Promise((r) => setTimeout(r, 5));
        // Whatever else the message brought arrives within a moment.
        await new Promise((r) => setTimeout(r, 200));
        return globalThis.arrivals.slice(from);
      };
      const steps = [];
      await answerTo("down", 100, 500, 1);
      for (const [x, y] of [[150, 450], [200, 420], [260, 400]]) steps.push(await answerTo("move", x, y, 1));
      const release = await answerTo("up", 260, 400, 2);
      return { steps, release };
    });
    // The first step changes the state's last action (press to hover); the steps after it change
    // the picture alone.
    for (const [i, step] of answers.steps.entries())
      assert.deepEqual(step, i === 0 ? ["picture-changes", "state"] : ["picture-changes"], `drag step ${i + 1}`);
    assert.deepEqual(answers.release.slice(0, 2), ["picture-changes", "state"], "the release: the new frame drawn, then the state");
    await dumpUntil(page, (d) => d.frames.length === 2, "the frame made");
    await context.close();
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
