// Who may use the server, what a page may send, and a page that goes away mid-drag.
import assert from "node:assert/strict";
import { request } from "node:http";
import { connect as connectTcp } from "node:net";
import { after, before, test } from "node:test";
import { chooseTool, dump, dumpUntil, kFrameTool, launchBrowser, openPage, screenPoint, screenshot, startServer } from "../harness.js";

let browser;
before(async () => (browser = await launchBrowser()));
after(async () => browser?.close());

function get(port, path, headers) {
  return new Promise((resolve, reject) => {
    const req = request({ host: "127.0.0.1", port, path, headers }, (res) => {
      res.resume();
      res.on("end", () => resolve(res.statusCode));
    });
    req.on("upgrade", (res, socket) => {
      socket.destroy();
      resolve(res.statusCode);
    });
    req.on("error", reject);
    req.end();
  });
}

// The status code of a request written byte for byte.
function rawStatus(port, text) {
  return new Promise((resolve, reject) => {
    const socket = connectTcp(port, "127.0.0.1", () => socket.write(text));
    let answer = "";
    socket.on("data", (chunk) => {
      answer += chunk;
      const status = /^HTTP\/1\.1 (\d+)/.exec(answer);
      if (status) {
        socket.destroy();
        resolve(Number(status[1]));
      }
    });
    socket.on("error", reject);
  });
}

test("sockets without the token, requests from a foreign Origin or to a foreign Host get 403, two Hosts 400, and nothing changes", async () => {
  const server = await startServer();
  try {
    const { port, token } = server;
    const own = { Host: `127.0.0.1:${port}` };
    const upgrade = { Connection: "Upgrade", Upgrade: "websocket", "Sec-WebSocket-Version": "13", "Sec-WebSocket-Key": "dGhlIHNhbXBsZSBub25jZQ==" };
    const cases = [
      // The page's files hold nothing of the user's; the socket, which reaches the document, needs the token.
      ["the page's files without a token", "/", own, 200],
      ["a wrong token", `/?token=${"0".repeat(64)}`, own, 403],
      ["a foreign Origin", `/?token=${token}`, { ...own, Origin: "http://evil.example" }, 403],
      ["a foreign Host", `/?token=${token}`, { Host: `evil.example:${port}` }, 403],
      ["a socket without the token", "/socket", { ...own, ...upgrade, Origin: `http://127.0.0.1:${port}` }, 403],
      ["a socket from a foreign Origin", `/socket?token=${token}`, { ...own, ...upgrade, Origin: "http://evil.example" }, 403],
      ["a socket without an Origin", `/socket?token=${token}`, { ...own, ...upgrade }, 403],
      ["the page with its token", `/?token=${token}`, own, 200],
      ["a file outside the page", `/../CMakeLists.txt?token=${token}`, own, 404],
    ];
    for (const [what, path, headers, status] of cases) assert.equal(await get(port, path, headers), status, what);
    const raw = [
      ["two Host headers", `GET /?token=${token} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nHost: evil.example\r\n\r\n`, 400],
      ["two Origin headers", `GET /?token=${token} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nOrigin: http://127.0.0.1:${port}\r\nOrigin: http://evil.example\r\n\r\n`, 400],
    ];
    for (const [what, text, status] of raw) assert.equal(await rawStatus(port, text), status, what);
    const page = await openPage(browser, server);
    const state = await dump(page);
    assert.equal(state.frames.length, 0);
    assert.equal(state.layers[0].art, 0);
    await screenshot(page, "refused-requests");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("malformed, unknown and out-of-order messages get an error, change nothing, and the session goes on", async () => {
  const server = await startServer();
  try {
    const page = await openPage(browser, server);
    await chooseTool(page, kFrameTool);
    const before = await dump(page);
    const messages = [
      "not json",
      "[1,2]",
      '{"t":5}',
      '{"t":"no such message"}',
      '{"t":"pointer","phase":"up","x":10,"y":10}',
      '{"t":"pointer","phase":"down","x":"ten","y":10}',
      '{"t":"pointer","phase":"down","x":1e300,"y":10}',
      '{"t":"pointer","phase":"sideways","x":1,"y":1}',
      '{"t":"ext","ext":"panel","type":"com.queltar.zorlat.panel.ZorlatHideAllClicked","data":"<payload><hide>true</hide></payload>"}',
      '{"t":"ext","ext":"dialog","type":"com.queltar.zorlat.panel.ZorlatItemSelect","data":""}',
      '{"t":"tool","name":"Rectangle Tool"}',
      '{"t":"answer","yes":true}',
      '{"t":"menu","item":"format disk"}',
    ];
    for (const text of messages) {
      const count = await page.evaluate(() => globalThis.zorlatPage.seen.errors.length);
      await page.evaluate((t) => globalThis.zorlatPage.sendRaw(t), text);
      await page.waitForFunction((c) => globalThis.zorlatPage.seen.errors.length > c, count);
    }
    const after = await dump(page);
    for (const key of ["frames", "layers", "tool", "counter", "panel"]) assert.deepEqual(after[key], before[key], key);
    const a = await screenPoint(page, 100, 700);
    const b = await screenPoint(page, 200, 600);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    await page.mouse.move(b.x, b.y);
    await page.mouse.up();
    await dumpUntil(page, (d) => d.frames.length === 1, "a frame after the bad messages");
    await screenshot(page, "after-bad-messages");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("a page that goes mid-drag leaves no preview; a second tab follows the same document", async () => {
  const server = await startServer();
  try {
    const first = await openPage(browser, server);
    const second = await openPage(browser, server);
    await chooseTool(first, kFrameTool);
    const a = await screenPoint(first, 100, 700);
    const b = await screenPoint(first, 300, 500);
    await first.mouse.move(a.x, a.y);
    await first.mouse.down();
    await first.mouse.move(b.x, b.y);
    await dumpUntil(second, (d) => d.layers.some((l) => l.art > 0), "the preview drawn");
    await second.waitForFunction(() => document.querySelectorAll("#art path").length > 0);
    await first.context().close();
    const state = await dumpUntil(second, (d) => d.layers.every((l) => l.art === 0), "the preview gone");
    assert.equal(state.frames.length, 0);
    await second.waitForFunction(() => document.querySelectorAll("#art path").length === 0);
    // The press is over: the other tab can draw.
    const c = await screenPoint(second, 100, 700);
    const d = await screenPoint(second, 200, 600);
    await second.mouse.move(c.x, c.y);
    await second.mouse.down();
    await second.mouse.move(d.x, d.y);
    await second.mouse.up();
    await dumpUntil(second, (s) => s.frames.length === 1, "a frame from the second tab");
    await screenshot(second, "second-tab-after-mid-drag-close");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("a message over the size limit closes only that socket; the host goes on", async () => {
  const server = await startServer();
  try {
    const page = await openPage(browser, server);
    const closed = page.evaluate(
      () =>
        new Promise((resolve) => {
          const status = document.getElementById("status-message");
          new MutationObserver(() => resolve(status.textContent)).observe(status, { childList: true, characterData: true, subtree: true });
        }),
    );
    await page.evaluate(() => globalThis.zorlatPage.sendRaw(JSON.stringify({ t: "hello", pad: "x".repeat(100000) })));
    assert.match(await closed, /gone/);
    const again = await openPage(browser, server);
    assert.equal((await dump(again)).frames.length, 0);
    await screenshot(again, "after-size-limit");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

// Opens n plain connections (no request, no token) and answers them once all are connected or refused.
function openConnections(port, n) {
  return Promise.all(
    Array.from(
      { length: n },
      () =>
        new Promise((resolve) => {
          const socket = connectTcp(port, "127.0.0.1");
          socket.on("connect", () => resolve(socket));
          socket.on("error", () => resolve(socket));
        }),
    ),
  );
}

test("a burst of connections past the descriptor limit does not stop the server: a page connects afterwards", async () => {
  const server = await startServer({ shell: "ulimit -n 48" });
  try {
    const burst = await openConnections(server.port, 200);
    // Past the descriptor limit the server could not accept them all; give it the time to try.
    await new Promise((r) => setTimeout(r, 500));
    for (const socket of burst) socket.destroy();
    const page = await openPage(browser, server);
    await chooseTool(page, kFrameTool);
    await dumpUntil(page, (d) => d.tool === kFrameTool, "the page acting");
    await screenshot(page, "after-connection-burst");
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});

test("connections without the token are capped: while a burst of them is held open, a page still connects", async () => {
  const server = await startServer();
  try {
    const held = await openConnections(server.port, 300);
    const page = await openPage(browser, server);
    assert.equal((await dump(page)).frames.length, 0);
    // The oldest of the held connections were closed to make room.
    const closed = held.filter((socket) => socket.destroyed || socket.readyState === "closed" || !socket.writable).length;
    assert.ok(closed >= 300 - 64, `${closed} of 300 closed`);
    for (const socket of held) socket.destroy();
  } finally {
    assert.equal((await server.stop()).code, 0);
  }
});
