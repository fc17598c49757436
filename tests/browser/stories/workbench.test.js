// The page as a workbench: a session of every kind of action, saved as a script and replayed
// by `zorlat-host run` to the same files and panel rows; and the Host menu's faults with the
// report after each action.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { copyFileSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import {
  buildDir, chooseTool, clickOnArtboard, dragOnArtboard, dump, dumpUntil, kFrameTool, kSelectionTool, launchBrowser,
  makeDocument, newFolder, openPage, openPanel, screenPoint, screenshot, startServer,
} from "../harness.js";

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

const host = join(buildDir, "bin", "zorlat-host");

async function chooseMenu(page, menu, item) {
  await page.click(`#menu-${menu}`);
  await page.click(`#${item}`);
}

async function answerName(page, name) {
  await page.waitForSelector("#name-layer:not([hidden])");
  await page.fill("#name-input", name);
  await page.click("#name-ok");
}

async function saveSessionScript(page, name) {
  await chooseMenu(page, "file", "file-save-script");
  await answerName(page, name);
  await page.waitForFunction((n) => document.getElementById("status-message").textContent.includes(`script ${n}`), name);
}

// The script run in a folder holding the starting files; answers its dump.
function replay(folder, scriptText) {
  writeFileSync(join(folder, "replay.script"), `${scriptText}dump\n`);
  const run = spawnSync(host, ["run", "replay.script", "--prefs", join(folder, "prefs.json"), "--dumps", "dumps.jsonl"], { cwd: folder, encoding: "utf8" });
  assert.equal(run.status, 0, `the replay failed:\n${run.stderr}`);
  assert.equal(run.stderr, "", "the replay ran without a note");
  const lines = readFileSync(join(folder, "dumps.jsonl"), "utf8").trim().split("\n");
  return JSON.parse(lines.at(-1));
}

test("a session of every kind of action replays from its script to the same files and panel rows", async () => {
  const folder = newFolder();
  const start = makeDocument(folder, "start.zdoc", ["new", "layer Artwork", "rect 450 700 550 600", "tool", "drag 50 750 150 650", "deselect"]);
  const replayFolder = newFolder();
  copyFileSync(start, join(replayFolder, "start.zdoc"));
  const server = await startServer({ folder, document: start });
  try {
    const page = await openPage(browser, server);
    await page.click("#zoom-out");
    await page.click("#snap");
    await page.click("#snap");
    // The tool: a drag with its steps, a hover, a click on ordinary art answered Yes, and the size dialog.
    await chooseTool(page, kFrameTool);
    await dragOnArtboard(page, [200, 750], [320, 640], 7);
    await dumpUntil(page, (d) => d.frames.length === 2, "the dragged frame");
    const over = await screenPoint(page, 260, 500);
    await page.mouse.move(over.x, over.y);
    await clickOnArtboard(page, 450, 650);
    await page.waitForSelector("#prompt-layer:not([hidden])");
    await page.click("#prompt-yes");
    await dumpUntil(page, (d) => d.frames.length === 3, "the converted art");
    await clickOnArtboard(page, 150, 400);
    const dialog = page.frameLocator("#extension-dialog");
    await page.waitForFunction(() => document.getElementById("extension-dialog")?.contentDocument?.getElementById("field-width")?.value === "100");
    await dialog.locator("#field-width").fill("90");
    await dialog.locator("#field-height").fill("60.5");
    await dialog.locator("#field-height").press("Enter");
    await dumpUntil(page, (d) => d.frames.length === 4, "the dialog's frame");
    await page.waitForSelector("#extension-dialog", { state: "detached" });
    // The panel: an edit typed in its fields, hide all on and off.
    const panel = await openPanel(page);
    await dumpUntil(page, (d) => d.panel.rows.length === 4, "the panel's rows");
    await panel.locator("#frame-list .frame-row", { hasText: /^1:/ }).click();
    await panel.locator("#field-x:not([disabled])").waitFor();
    await page.waitForFunction(() => document.getElementById("extension-panel").contentDocument.getElementById("field-x").value === "50");
    await panel.locator("#field-x").fill("70");
    await panel.locator("#field-x").press("Enter");
    await dumpUntil(page, (d) => d.frames.some((f) => f.id === "1" && Math.round(f.left) === 70), "frame 1 moved in the panel");
    await panel.locator("#hide-all").check();
    await panel.locator("#hide-all").uncheck();
    await page.click("#panel-close");
    await dumpUntil(page, (d) => !d.panel.open, "the panel closed");
    await openPanel(page);
    // The selection tool: a click, a drag that moves, Delete, Undo and Redo, a double click and Escape.
    await chooseTool(page, kSelectionTool);
    await clickOnArtboard(page, 260, 640);
    await dragOnArtboard(page, [260, 640], [280, 600], 5);
    await clickOnArtboard(page, 190, 370);
    await page.keyboard.press("Delete");
    await dumpUntil(page, (d) => d.frames.length === 3, "the dialog's frame deleted");
    await page.keyboard.press("Control+z");
    await dumpUntil(page, (d) => d.frames.length === 4, "the delete undone");
    await page.keyboard.press("Control+Shift+z");
    await dumpUntil(page, (d) => d.frames.length === 3, "the delete redone");
    const inside = await screenPoint(page, 70, 700);
    await page.mouse.dblclick(inside.x, inside.y);
    await dumpUntil(page, (d) => d.isolation !== null && d.isolation !== false, "isolation mode");
    await page.keyboard.press("Escape");
    await dumpUntil(page, (d) => !d.isolation, "isolation left");
    // Saves: File > Save, then Save As; then the panel's close button.
    await page.keyboard.press("Control+s");
    await dumpUntil(page, (d) => !d.document.modified, "saved");
    await chooseMenu(page, "file", "file-save-as");
    await answerName(page, "second.zdoc");
    await dumpUntil(page, (d) => d.document.file?.endsWith("second.zdoc"), "saved as second.zdoc");
    await clickOnArtboard(page, 500, 300);
    const session = await dumpUntil(page, (d) => d.panel.open && d.panel.rows.length === 3, "the panel's rows at the end");
    await saveSessionScript(page, "session.script");
    await screenshot(page, "workbench-session");

    const script = readFileSync(join(folder, "session.script"), "utf8");
    for (const command of ["open start.zdoc", "zoom ", "snap on", "tool", "press ", "hover ", "release ", "answer yes", "dialog raw ", "close-dialog", "open-panel", "panel raw ", "tool-off", "delete", "undo", "redo", "isolate-at ", "isolation off", "save", "save-as second.zdoc", "close-panel", "update-menus"])
      assert.ok(script.split("\n").some((line) => line.startsWith(command)), `the script has ${command}:\n${script}`);

    const replayed = replay(replayFolder, script);
    for (const name of ["start.zdoc", "second.zdoc"])
      assert.ok(readFileSync(join(replayFolder, name)).equals(readFileSync(join(folder, name))), `${name} is the same byte for byte`);
    assert.deepEqual(replayed.frames, session.frames);
    assert.deepEqual(replayed.panel.rows, session.panel.rows);
    assert.equal(replayed.counter, session.counter);
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

async function planFault(page, name, mode, { notCalledYet = false } = {}) {
  await chooseMenu(page, "host", "host-fault");
  await page.waitForSelector("#fault-layer:not([hidden])");
  const listed = await page.$$eval("#fault-function option", (options) => options.map((o) => o.textContent));
  if (notCalledYet) await page.fill("#fault-other", name);
  else await page.selectOption("#fault-function", name);
  await page.check(mode === "always" ? "#fault-always" : "#fault-next");
  await page.click("#fault-ok");
  await page.waitForSelector("#fault-layer", { state: "hidden" });
  return listed;
}

const shown = (page, id) => page.textContent(`#${id}`);

test("the Host menu fails the next call of a function the plug-in called, shows what came of it, and records it", async () => {
  const folder = newFolder();
  const start = makeDocument(folder, "start.zdoc", ["new", "tool", "drag 50 750 150 650", "deselect"]);
  const replayFolder = newFolder();
  copyFileSync(start, join(replayFolder, "start.zdoc"));
  const server = await startServer({ folder, document: start });
  try {
    const page = await openPage(browser, server);
    // Nothing fails unless asked for.
    assert.ok(await page.isHidden("#fault-banner"));
    assert.match(await shown(page, "host-judge"), /^judge: sound$/);
    // The resources by kind add up to the ledger's total.
    const kinds = (await shown(page, "host-outstanding")).replace(/^outstanding: /, "").split(", ");
    assert.ok(kinds.some((kind) => /^suite \d+$/.test(kind)), kinds.join(", "));
    assert.equal(kinds.reduce((n, kind) => n + Number(/(\d+)$/.exec(kind)[1]), 0), (await dump(page)).outstanding);
    await chooseTool(page, kFrameTool);
    await dragOnArtboard(page, [200, 750], [300, 650], 4);
    await dumpUntil(page, (d) => d.frames.length === 2, "a frame before any fault");
    assert.match(await shown(page, "host-answer"), /^release: answered 0$/);

    const listed = await planFault(page, "AI Art Suite/SetArtName", "next");
    const called = listed.find((text) => text.startsWith("AI Art Suite/SetArtName ("));
    assert.ok(called && Number(/\((\d+)\)$/.exec(called)[1]) > 0, `the list names the function with its count: ${listed.join(", ")}`);
    await page.waitForSelector("#fault-banner:not([hidden])");
    assert.equal(await shown(page, "fault-banner"), "Fault planned: the next call of AI Art Suite/SetArtName fails with 'FALT'");

    await dragOnArtboard(page, [350, 750], [450, 650], 4);
    await page.waitForFunction(() => document.getElementById("fault-banner").hidden);
    const answer = await shown(page, "host-answer");
    assert.match(answer, /^release: answered '....'$/);
    assert.notEqual(answer, "release: answered 0", "the failed call shows in the plug-in's answer");
    assert.match(await shown(page, "host-judge"), /^judge: sound$/, "nothing half-built is left");
    const afterFault = await dump(page);
    assert.equal(afterFault.frames.length, 2);

    await planFault(page, "AI Art Suite/SetArtName", "always");
    await page.waitForSelector("#fault-banner:not([hidden])");
    assert.equal(await shown(page, "fault-banner"), "Fault planned: every call from now on of AI Art Suite/SetArtName fails with 'FALT'");
    await dragOnArtboard(page, [350, 600], [450, 500], 4);
    await dragOnArtboard(page, [500, 600], [600, 500], 4);
    assert.equal((await dump(page)).frames.length, 2, "every frame's build fails while the fault stands");
    assert.ok(await page.isVisible("#fault-banner"), "a standing fault stays stated");
    // With the removal refused too, the half-built frame stays: the verdict names it.
    await planFault(page, "AI Art Suite/DisposeArt", "always", { notCalledYet: true });
    await page.waitForFunction(() => document.getElementById("fault-banner").textContent.includes("DisposeArt"));
    await dragOnArtboard(page, [350, 600], [450, 500], 4);
    await page.waitForFunction(() => document.getElementById("host-judge").textContent !== "judge: sound");
    assert.equal(await shown(page, "host-judge"), "judge: 1 problem: the frame layer holds an art without a frame ID []");
    assert.ok(await page.locator("#host-judge.problem").isVisible());
    await page.keyboard.press("Control+z");
    await page.waitForFunction(() => document.getElementById("host-judge").textContent === "judge: sound");
    await chooseMenu(page, "host", "host-clear");
    await page.waitForFunction(() => document.getElementById("fault-banner").hidden);
    await dragOnArtboard(page, [350, 450], [450, 350], 4);
    const done = await dumpUntil(page, (d) => d.frames.length === 3, "a frame once the fault is cleared");
    await page.keyboard.press("Control+s");
    await dumpUntil(page, (d) => !d.document.modified, "saved");
    await saveSessionScript(page, "faults.script");
    await screenshot(page, "workbench-faults");

    const script = readFileSync(join(folder, "faults.script"), "utf8");
    const faults = script.split("\n").filter((line) => line.startsWith("fault "));
    assert.deepEqual(faults, [
      'fault "AI Art Suite/SetArtName" next FALT',
      'fault "AI Art Suite/SetArtName" always FALT',
      'fault "AI Art Suite/DisposeArt" always FALT',
      "fault clear",
    ]);
    writeFileSync(join(replayFolder, "faults.script"), `${script}dump\n`);
    const run = spawnSync(host, ["run", "faults.script", "--prefs", join(replayFolder, "prefs.json"), "--dumps", "dumps.jsonl"], { cwd: replayFolder, encoding: "utf8" });
    assert.equal(run.status, 0, run.stderr);
    assert.match(run.stderr, new RegExp(`release: the plug-in answered ${answer.split("answered ")[1]}`));
    const replayed = JSON.parse(readFileSync(join(replayFolder, "dumps.jsonl"), "utf8").trim().split("\n").at(-1));
    assert.deepEqual(replayed.frames, done.frames);
    assert.ok(readFileSync(join(replayFolder, "start.zdoc")).equals(readFileSync(join(folder, "start.zdoc"))));
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("File and Window menu actions over several documents replay to the same documents and files", async () => {
  const folder = newFolder();
  const start = makeDocument(folder, "start.zdoc", ["new", "tool", "drag 50 750 150 650", "deselect"]);
  const replayFolder = newFolder();
  copyFileSync(start, join(replayFolder, "start.zdoc"));
  const server = await startServer({ folder, document: start });
  try {
    const page = await openPage(browser, server);
    await chooseMenu(page, "file", "file-new");
    await dumpUntil(page, (d) => d.document.file === null, "a new document");
    await chooseTool(page, kFrameTool);
    await dragOnArtboard(page, [200, 700], [300, 600], 3);
    await chooseMenu(page, "file", "file-save-as");
    await answerName(page, "b.zdoc");
    await dumpUntil(page, (d) => d.document.file?.endsWith("b.zdoc") && !d.document.modified, "saved as b.zdoc");
    // Window > start.zdoc, a change, then Close without saving it.
    await page.click("#menu-window");
    await page.click('#window-documents button:has-text("start.zdoc")');
    await dumpUntil(page, (d) => d.document.file?.endsWith("start.zdoc"), "start.zdoc current");
    await dragOnArtboard(page, [400, 700], [500, 600], 3);
    await dumpUntil(page, (d) => d.frames.length === 2, "a change to start.zdoc");
    await chooseMenu(page, "file", "file-close");
    await page.click("#choice-discard");
    await dumpUntil(page, (d) => d.document?.file?.endsWith("b.zdoc"), "start.zdoc closed unsaved");
    // Open of a file that is open already switches to it; then a change and Save.
    await chooseMenu(page, "file", "file-open");
    await answerName(page, "start.zdoc");
    await dumpUntil(page, (d) => d.document.file?.endsWith("start.zdoc") && d.frames.length === 1, "start.zdoc opened again");
    await dragOnArtboard(page, [400, 500], [480, 420], 3);
    await page.keyboard.press("Control+s");
    const session = await dumpUntil(page, (d) => !d.document.modified && d.frames.length === 2, "start.zdoc saved");
    await saveSessionScript(page, "documents.script");

    const script = readFileSync(join(folder, "documents.script"), "utf8");
    for (const command of ["new", "save-as b.zdoc", "document 1", "close 1", "open start.zdoc", "save"])
      assert.ok(script.split("\n").includes(command), `the script has ${command}:\n${script}`);
    const replayed = replay(replayFolder, script);
    for (const name of ["start.zdoc", "b.zdoc"])
      assert.ok(readFileSync(join(replayFolder, name)).equals(readFileSync(join(folder, name))), `${name} is the same byte for byte`);
    assert.deepEqual(replayed.frames, session.frames);
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
