import assert from "node:assert/strict";
import { test } from "node:test";
import { createInPageChannel, createParentChannel, createTransport } from "../common/transport.js";
import { PANEL, DIALOG } from "./harness.js";

test("the transport adds each event's prefix going out and removes it coming in", () => {
  const channel = createInPageChannel();
  const transport = createTransport(channel);
  transport.send("ZorlatPanelReady", "<payload></payload>");
  transport.send("ZorlatDialogReady", "<payload></payload>");
  assert.deepEqual(channel.sent, [
    { type: `${PANEL}ZorlatPanelReady`, data: "<payload></payload>" },
    { type: `${DIALOG}ZorlatDialogReady`, data: "<payload></payload>" },
  ]);

  const got = [];
  const off = transport.on("ZorlatClearZorlat", (data) => got.push(data));
  assert.equal(channel.deliver(`${PANEL}ZorlatClearZorlat`, "x"), 1);
  assert.equal(channel.deliver("ZorlatClearZorlat", "unprefixed"), 0);
  off();
  channel.deliver(`${PANEL}ZorlatClearZorlat`, "after off");
  assert.deepEqual(got, ["x"]);
  assert.throws(() => transport.send("NoSuchEvent", ""), /unknown event name/);
});

test("a page's close goes to the runtime", () => {
  const channel = createInPageChannel();
  createTransport(channel).close();
  assert.equal(channel.closed, true);
});

test("the parent-window channel posts to and takes from the parent of the page's own origin only", () => {
  const posted = [];
  let onMessage = null;
  const parent = { postMessage: (message, origin) => posted.push([message, origin]) };
  const win = {
    location: { origin: "http://127.0.0.1:8080", search: "?transport=parent" },
    parent,
    addEventListener: (type, handler) => {
      if (type === "message") onMessage = handler;
    },
  };
  const transport = createTransport(createParentChannel(win));
  const got = [];
  transport.on("ZorlatAddZorlat", (data) => got.push(data));
  transport.send("ZorlatPanelReady", "<payload></payload>");
  transport.close();
  assert.deepEqual(posted, [
    [{ channel: "zorlat", kind: "listen", type: `${PANEL}ZorlatAddZorlat` }, "http://127.0.0.1:8080"],
    [{ channel: "zorlat", kind: "event", type: `${PANEL}ZorlatPanelReady`, data: "<payload></payload>" }, "http://127.0.0.1:8080"],
    [{ channel: "zorlat", kind: "close" }, "http://127.0.0.1:8080"],
  ]);

  const event = (data, source = parent, origin = "http://127.0.0.1:8080") => onMessage({ data, source, origin });
  const add = { channel: "zorlat", kind: "event", type: `${PANEL}ZorlatAddZorlat`, data: "row" };
  event(add);
  event(add, {}); // another window
  event(add, parent, "http://evil.example"); // another origin
  event({ ...add, data: 5 }); // not text
  event({ ...add, channel: "other" });
  event("row");
  assert.deepEqual(got, ["row"]);
});
