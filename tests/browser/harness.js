// Starts `zorlat-host serve` on a free port in a folder of its own, opens its page in Debian's
// chromium (headless, through playwright-core), and stops both; screenshots of each story's
// end go under the build tree.
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { isDeepStrictEqual } from "node:util";
import { chromium } from "playwright-core";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const buildDir = resolve(root, process.env.ZORLAT_BUILD_DIR ?? "build/debug");
const host = join(buildDir, "bin", "zorlat-host");
export const screenshotDir = join(buildDir, "browser-screenshots");

export function newFolder() {
  return mkdtempSync(join(tmpdir(), "zorlat-serve-"));
}

// A document made by a host script (document points, y up), then changed as JSON if asked.
export function makeDocument(folder, name, lines, edit) {
  const script = join(folder, `${name}.script`);
  writeFileSync(script, [...lines, `save-as ${name}`].join("\n") + "\n");
  const run = spawnSync(host, ["run", script, "--prefs", join(folder, "make-prefs.json")], { cwd: folder, encoding: "utf8" });
  if (run.status !== 0) throw new Error(`making ${name} failed: ${run.stderr}`);
  const file = join(folder, name);
  if (edit) writeFileSync(file, JSON.stringify(edit(JSON.parse(readFileSync(file, "utf8")))));
  return file;
}

// `shell` runs first in the server's shell (a limit: "ulimit -n 64").
export async function startServer({ folder = newFolder(), document, args = [], shell } = {}) {
  const argv = ["serve", "--port", "0", "--prefs", join(folder, "prefs.json"), "--folder", folder, ...args];
  if (document) argv.splice(1, 0, document);
  const child = shell
    ? spawn("/bin/sh", ["-c", `${shell}; exec "$0" "$@"`, host, ...argv], { cwd: folder, stdio: ["ignore", "pipe", "pipe"] })
    : spawn(host, argv, { cwd: folder, stdio: ["ignore", "pipe", "pipe"] });
  let stderr = "";
  child.stderr.on("data", (chunk) => (stderr += chunk));
  const exited = new Promise((resolveExit) => child.on("exit", (code, signal) => resolveExit({ code, signal })));
  const url = await new Promise((resolveUrl, reject) => {
    const lines = createInterface({ input: child.stdout });
    lines.once("line", resolveUrl);
    exited.then(() => reject(new Error(`the server ended early: ${stderr}`)));
  });
  const address = new URL(url);
  return {
    url,
    folder,
    port: Number(address.port),
    token: address.searchParams.get("token"),
    get stderr() {
      return stderr;
    },
    // Ctrl-C's signal; answers the exit code and what the host wrote on standard error.
    async stop(signal = "SIGTERM") {
      child.kill(signal);
      const { code } = await exited;
      return { code, stderr };
    },
  };
}

export async function launchBrowser() {
  return chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args: ["--no-sandbox"] });
}

// The page, once it has shown the host's first state and picture; tileArts: the arts per tile
// of its artboard, when not the page's own.
export async function openPage(browser, server, { tileArts } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  page.on("pageerror", (error) => {
    throw error;
  });
  await page.goto(tileArts ? `${server.url}&tile-arts=${tileArts}` : server.url);
  await page.waitForFunction(() => globalThis.zorlatPage?.state && globalThis.zorlatPage.seen.pictures > 0);
  return page;
}

export async function dump(page) {
  return page.evaluate(() => globalThis.zorlatPage.dump());
}

// Window pixels of a document point on the artboard.
export async function screenPoint(page, h, v) {
  return page.evaluate(
    ([x, y]) => {
      const m = document.getElementById("canvas").getScreenCTM();
      return { x: m.a * x + m.c * -y + m.e, y: m.b * x + m.d * -y + m.f };
    },
    [h, v],
  );
}

export async function dragOnArtboard(page, from, to, steps = 6) {
  const a = await screenPoint(page, ...from);
  const b = await screenPoint(page, ...to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; i += 1) await page.mouse.move(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
  await page.mouse.up();
}

export async function clickOnArtboard(page, h, v, options = {}) {
  const p = await screenPoint(page, h, v);
  await page.mouse.click(p.x, p.y, options);
}

// Waits until the host's dump satisfies the check; answers that dump.
export async function dumpUntil(page, check, what) {
  for (let i = 0; i < 100; i += 1) {
    const state = await dump(page);
    if (check(state)) return state;
    await page.waitForTimeout(50);
  }
  throw new Error(`the host never reached: ${what}\n${JSON.stringify(await dump(page))}`);
}

// Waits until what the page shows (fn run in the page with arg) is expected; answers it, or fails
// with what it showed last.
export async function pageUntil(page, fn, arg, expected, what) {
  let shown;
  for (let i = 0; i < 100; i += 1) {
    shown = await page.evaluate(fn, arg);
    if (isDeepStrictEqual(shown, expected)) return shown;
    await page.waitForTimeout(50);
  }
  assert.deepEqual(shown, expected, what);
  return shown;
}

// The frame panel from the Window menu, once it shows its first row.
export async function openPanel(page) {
  await page.click("#menu-window");
  await page.waitForFunction(() => document.getElementById("window-panel").textContent.length > 0);
  await page.click("#window-panel");
  const panel = page.frameLocator("#extension-panel");
  await panel.locator("#frame-list .frame-row").first().waitFor();
  return panel;
}

export async function screenshot(page, name) {
  mkdirSync(screenshotDir, { recursive: true });
  await page.screenshot({ path: join(screenshotDir, `${name}.png`) });
}

export async function chooseTool(page, name) {
  await page.click(`#toolbar button[data-tool="${name}"]`);
  await page.waitForFunction((n) => globalThis.zorlatPage.state.tool === n, name);
}

export const kFrameTool = "ZORLAT Tool";
export const kSelectionTool = "Selection Tool";

// The artboard's markup, to compare a page that followed every change with one freshly loaded.
// The picture the artboard paints, whatever its tiles: each tile holds a run of one layer's
// group, and the runs of a layer that follow one another are joined into that group, in paint
// order. A tile that holds anything else, and runs that do not join (another layer's run between
// them, or other attributes), stay apart, so that they differ from the picture they should be.
export async function artboardMarkup(page) {
  return page.evaluate(() => {
    const sameElement = (a, b) =>
      a.namespaceURI === b.namespaceURI && a.localName === b.localName && a.attributes.length === b.attributes.length &&
      [...a.attributes].every((attribute) => b.getAttributeNS(attribute.namespaceURI, attribute.localName) === attribute.value);
    const groups = [];
    for (const tile of document.getElementById("art").children) {
      const run = tile.localName === "svg" && tile.childElementCount === 1 ? tile.firstElementChild : null;
      const last = groups.at(-1);
      if (!run) groups.push({ joins: false, node: tile.cloneNode(true) });
      else if (last?.joins && sameElement(last.node, run)) last.node.append(...[...run.childNodes].map((node) => node.cloneNode(true)));
      else groups.push({ joins: true, node: run.cloneNode(true) });
    }
    return groups.map((group) => new XMLSerializer().serializeToString(group.node)).join("\n");
  });
}

export async function freshArtboardMarkup(browser, server, options) {
  const page = await openPage(browser, server, options);
  const markup = await artboardMarkup(page);
  await page.context().close();
  return markup;
}
