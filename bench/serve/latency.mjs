// From a pointer move in the page to the updated artboard on screen, over the real transport:
// the layout-frame tool drags over a document of N ordinary rectangles, and each step is timed
// in the page from sending the move to the frame after the new picture is in the DOM.
//   node bench/serve/latency.mjs [--quick] [--build DIR]
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchBrowser, newFolder, startServer } from "../../tests/browser/harness.js";

const quick = process.argv.includes("--quick");
const sizes = quick ? [100] : [100, 1000, 10000];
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
      await page.goto(server.url);
      await page.waitForFunction(() => globalThis.zorlatPage?.state && globalThis.zorlatPage.seen.pictures > 0);
      // The whole picture, as the page took it in on loading: what every step would cost without
      // the changed lines.
      const whole = await page.evaluate(() => ({ ms: globalThis.zorlatPage.seen.pictureApplyMs, bytes: globalThis.zorlatPage.seen.pictureBytes }));
      await page.evaluate(() => globalThis.zorlatPage.send({ t: "tool", name: "ZORLAT Tool" }));
      await page.waitForFunction(() => globalThis.zorlatPage.state.tool === "ZORLAT Tool");
      const result = await page.evaluate(async (n) => {
        const z = globalThis.zorlatPage;
        const nextFrame = () => new Promise((r) => requestAnimationFrame(() => r()));
        const step = async (phase, x, y) => {
          const before = z.seen.pictures;
          const start = performance.now();
          z.send({ t: "pointer", phase, x, y });
          while (z.seen.pictures === before) await new Promise((r) => setTimeout(r, 0));
          await nextFrame(); // the frame that shows the new picture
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

console.log("| arts | move to screen, median | p95 | move to picture in the page (host and transport), median | page: taking the lines in, median | lines sent per step | page: taking the whole picture in |");
console.log("|---:|---:|---:|---:|---:|---:|---:|");
for (const r of rows)
  console.log(
    `| ${r.arts} | ${r.median.toFixed(1)} ms | ${r.p95.toFixed(1)} ms | ${r.arrival.toFixed(1)} ms | ${r.apply.toFixed(1)} ms | ${r.bytes} bytes | ${r.whole.ms.toFixed(1)} ms (${(r.whole.bytes / 1024).toFixed(0)} KiB) |`,
  );
