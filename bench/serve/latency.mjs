// From a pointer move in the page to the updated artboard on screen, over the real transport:
// the layout-frame tool drags over a document of N ordinary rectangles, and each step is timed
// in the page from sending the move to the frame after the new picture is in the DOM.
//   node bench/serve/latency.mjs [--quick] [--sizes 1000,100000] [--json FILE]
// --json writes one object per size: arts, median_ms and p95_ms (move to screen), host_ms_median
// (move to the picture's arrival in the page: the host and the transport), apply_ms_median,
// bytes_median (what one step sent), first_picture_ms (the page opened to its first picture on
// screen) and whole_picture (the first picture's size and the time the page took to take it in).
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, newFolder, startServer } from "../../tests/browser/harness.js";

const argv = process.argv.slice(2);
function option(name) {
  const at = argv.indexOf(name);
  if (at < 0) return undefined;
  if (at + 1 >= argv.length) throw new Error(`${name} needs a value`);
  return argv[at + 1];
}
const quick = argv.includes("--quick");
const sizesText = option("--sizes");
const sizes = sizesText
  ? sizesText.split(",").map((text) => {
      const n = Number(text);
      if (!Number.isInteger(n) || n < 1) throw new Error(`--sizes: '${text}' is not a count of arts`);
      return n;
    })
  : quick
    ? [100]
    : [100, 1000, 10000, 100000];
const jsonFile = option("--json");
const steps = quick ? 5 : 40;

// N closed rectangles of 10 by 10 points in a grid, on one layer, as the document file holds them.
function documentOf(count) {
  const children = [];
  const columns = Math.ceil(Math.sqrt(count));
  for (let i = 0; i < count; i += 1) {
    const left = (i % columns) * 14;
    const bottom = Math.floor(i / columns) * 14;
    const corners = [[left, bottom], [left + 10, bottom], [left + 10, bottom + 10], [left, bottom + 10]];
    children.push({
      kind: "path",
      closed: true,
      segments: corners.map(([h, v]) => [h, v, h, v, h, v, true]),
      style: { fill: true, fillColor: [0, 0, 0, 0.1], stroke: true, strokeColor: [0, 0, 0, 1], strokeWidth: 0.5, dashes: [], dashOffset: 0 },
    });
  }
  return {
    format: "zorlat-host-document",
    version: 1,
    layers: [{ kind: "layer", title: "Artwork", visible: true, editable: true, printed: true, template: false, children }],
    currentLayer: 0,
    documentDictionary: [],
    nonRecordedDictionary: [],
  };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

// Waits in the page until check(arg) holds, polling from the page's own timer. Not Playwright's
// waitForFunction: its script in the page's world puts blocking touch listeners on the window,
// which no user's page has and which make chromium keep a touch region for every element, about
// 6 ms of every frame's layer update at 10^5 arts.
function pageUntil(page, check, timeoutMs = 120000) {
  // An expression, evaluated as the driver's, outside the page's script policy.
  return page.evaluate(`new Promise((resolve, reject) => {
    const until = performance.now() + ${timeoutMs};
    const poll = () => {
      if ((${check.toString()})()) resolve();
      else if (performance.now() > until) reject(new Error("the page never reached: " + ${JSON.stringify(check.toString())}));
      else setTimeout(poll, 5);
    };
    poll();
  })`);
}

const browser = await launchBrowser();
const rows = [];
try {
  for (const count of sizes) {
    const folder = newFolder();
    const file = join(folder, `arts-${count}.zdoc`);
    writeFileSync(file, JSON.stringify(documentOf(count)));
    const server = await startServer({ folder, document: file });
    try {
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      const opened = performance.now();
      await page.goto(server.url);
      await pageUntil(page, () => globalThis.zorlatPage?.state && globalThis.zorlatPage.seen.pictures > 0);
      await page.evaluate(
        () => new Promise((r) => requestAnimationFrame(() => { const c = new MessageChannel(); c.port1.onmessage = () => r(); c.port2.postMessage(0); })),
      );
      const firstPicture = performance.now() - opened;
      // The whole picture, as the page took it in on loading: what every step would cost without
      // the changed lines.
      const whole = await page.evaluate(() => ({ ms: globalThis.zorlatPage.seen.pictureApplyMs, bytes: globalThis.zorlatPage.seen.pictureBytes }));
      await page.evaluate(() => globalThis.zorlatPage.send({ t: "tool", name: "ZORLAT Tool" }));
      await pageUntil(page, () => globalThis.zorlatPage.state.tool === "ZORLAT Tool");
      const result = await page.evaluate(async (n) => {
        const z = globalThis.zorlatPage;
        // A frame's callbacks run before it is painted; a task posted from one runs after.
        const painted = () =>
          new Promise((r) =>
            requestAnimationFrame(() => {
              const channel = new MessageChannel();
              channel.port1.onmessage = () => r();
              channel.port2.postMessage(0);
            }),
          );
        const step = async (phase, x, y) => {
          const before = z.seen.pictures;
          const start = performance.now();
          z.send({ t: "pointer", phase, x, y });
          while (z.seen.pictures === before) await new Promise((r) => setTimeout(r, 0));
          await painted(); // the frame that shows the new picture
          return {
            total: performance.now() - start,
            arrival: z.seen.pictureAt - start,
            apply: z.seen.pictureApplyMs,
            bytes: z.seen.pictureBytes,
          };
        };
        z.send({ t: "pointer", phase: "down", x: -300, y: -300 });
        const samples = [];
        for (let i = 1; i <= n; i += 1) samples.push(await step("move", -300 + 5 * i, -300 - 3 * i));
        z.send({ t: "pointer", phase: "cancel", x: 0, y: 0 });
        return samples;
      }, steps);
      const totals = result.map((s) => s.total);
      const applies = result.map((s) => s.apply);
      rows.push({
        arts: count,
        median: median(totals),
        p95: percentile(totals, 0.95),
        arrival: median(result.map((s) => s.arrival)),
        apply: median(applies),
        bytes: median(result.map((s) => s.bytes)),
        whole,
        firstPicture,
      });
      await page.close();
    } finally {
      const { code } = await server.stop();
      if (code !== 0) throw new Error(`the server quit with ${code}`);
    }
  }
} finally {
  await browser.close();
}

if (jsonFile)
  writeFileSync(
    jsonFile,
    JSON.stringify(
      rows.map((r) => ({
        arts: r.arts,
        median_ms: r.median,
        p95_ms: r.p95,
        host_ms_median: r.arrival,
        apply_ms_median: r.apply,
        bytes_median: r.bytes,
        first_picture_ms: r.firstPicture,
        whole_picture: { ms: r.whole.ms, bytes: r.whole.bytes },
      })),
      null,
      2,
    ) + "\n",
  );

console.log("| arts | move to screen, median | p95 | move to picture in the page (host and transport), median | page: taking the lines in, median | lines sent per step | page: taking the whole picture in | first picture on screen |");
console.log("|---:|---:|---:|---:|---:|---:|---:|---:|");
for (const r of rows)
  console.log(
    `| ${r.arts} | ${r.median.toFixed(1)} ms | ${r.p95.toFixed(1)} ms | ${r.arrival.toFixed(1)} ms | ${r.apply.toFixed(1)} ms | ${r.bytes} bytes | ${r.whole.ms.toFixed(1)} ms (${(r.whole.bytes / 1024).toFixed(0)} KiB) | ${r.firstPicture.toFixed(0)} ms |`,
  );
