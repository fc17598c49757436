// The frame panel's list in Debian's chromium: the plug-in's burst of messages for a list of N
// frames (preferences with sorting on, the clear, N rows, the selected frame), each delivered
// as a task of its own as the runtime delivers them, and the time from the last message to the
// frame that shows all N rows (and, for comparison, from the first message: the whole burst,
// since a page that renders at every message spends its time before the last one). The page is
// served from extensions/ as it stands.
//   node bench/panel/render.mjs [--quick] [--extensions DIR]   (DIR: another copy of extensions/)
import { readFile } from "node:fs/promises";
import { createServer } from "node:http";
import { dirname, extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "../../tests/browser/harness.js";

const quick = process.argv.includes("--quick");
const sizes = quick ? [1000] : [1000, 10000];
const repetitions = quick ? 1 : 7;
const goals = { 1000: 50, 10000: 500 }; // milliseconds from the last message

const option = process.argv.indexOf("--extensions");
const root = option > 0 ? resolve(process.argv[option + 1]) : resolve(dirname(fileURLToPath(import.meta.url)), "../../extensions");
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8" };
const server = createServer(async (request, response) => {
  const path = normalize(join(root, decodeURIComponent(new URL(request.url, "http://x").pathname)));
  if (!path.startsWith(root)) return response.writeHead(403).end();
  try {
    const body = await readFile(path);
    response.writeHead(200, { "content-type": types[extname(path)] ?? "application/octet-stream" }).end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const address = `http://127.0.0.1:${server.address().port}/panel/index.html`;

function burst(count) {
  const P = "com.queltar.zorlat.panel.";
  const messages = [
    [`${P}zorlatUpdatePreferencesPanel`, "<payload><subfontsize>7</subfontsize><subfontname>ArialMT</subfontname><sublocx>6</sublocx><sublocy>-6</sublocy><labelfontsize>10</labelfontsize><labelfontname>ArialMT</labelfontname><labellocx>20</labellocx><labellocy>-4</labellocy><defaulttext></defaulttext><precision>0</precision><autosort>1</autosort></payload>"],
    [`${P}ZorlatClearZorlat`, "<payload><visible>0</visible></payload>"],
  ];
  // IDs in the document's order, newest first: the page sorts them.
  for (let id = count; id >= 1; id -= 1)
    messages.push([`${P}ZorlatAddZorlat`, `<payload><zorlat>${id}: (${id % 500},${700 - (id % 300)}) - (120,80)</zorlat><visible>1</visible></payload>`]);
  messages.push([`${P}ZorlatUpdatePanel`, `<payload><item>0</item><ID>${count}</ID><locx>0</locx><locy>700</locy><width>120</width><height>80</height><visible>1</visible></payload>`]);
  return messages;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launchBrowser();
const results = [];
try {
  for (const count of sizes) {
    const samples = [];
    for (let r = 0; r < repetitions; r += 1) {
      const page = await browser.newPage({ viewport: { width: 400, height: 800 } });
      await page.goto(address);
      await page.waitForFunction(() => globalThis.zorlatInPage?.listenedTypes().length === 4);
      const ms = await page.evaluate(
        ({ messages, count }) =>
          new Promise((done) => {
            const channel = globalThis.zorlatInPage;
            const list = document.getElementById("frame-list");
            const tasks = new MessageChannel();
            let next = 0;
            let first = 0;
            const shown = (last) => {
              if (list.children.length === count && !list.hidden && list.querySelector(".frame-row.selected"))
                requestAnimationFrame(() => done({ last: performance.now() - last, burst: performance.now() - first }));
              else requestAnimationFrame(() => shown(last));
            };
            tasks.port1.onmessage = () => {
              if (next === 0) first = performance.now();
              const [type, data] = messages[next++];
              channel.deliver(type, data);
              if (next < messages.length) tasks.port2.postMessage(0);
              else shown(performance.now());
            };
            tasks.port2.postMessage(0);
          }),
        { messages: burst(count), count },
      );
      samples.push(ms);
      await page.close();
    }
    const lasts = samples.map((s) => s.last);
    results.push({ count, median: median(lasts), worst: Math.max(...lasts), burst: median(samples.map((s) => s.burst)) });
  }
} finally {
  await browser.close();
  server.close();
}

console.log("| rows | last message to all rows on screen, median | worst | goal | first message to all rows on screen, median |");
console.log("|---:|---:|---:|---:|---:|");
for (const r of results)
  console.log(`| ${r.count} | ${r.median.toFixed(1)} ms | ${r.worst.toFixed(1)} ms | ${goals[r.count]} ms | ${r.burst.toFixed(1)} ms |`);
const missed = results.filter((r) => r.median > goals[r.count]);
if (missed.length > 0) {
  console.error(`over the goal: ${missed.map((r) => r.count).join(", ")} rows`);
  process.exitCode = 1;
}
