// The one module that knows how events travel between a page and the plug-in. Pages call
// send(eventName, payloadText) and on(eventName, handler) with bare event names; the prefixes are
// added and removed here.
//
// Where the events go is chosen once, when this module loads (extensions/README.md):
//   1. globalThis.zorlatTransport, when a script installed it before the page's modules load;
//   2. the parent window through postMessage, when the page's address has ?transport=parent;
//   3. otherwise an in-page channel that keeps what the page sent and lets a caller deliver
//      events to it (globalThis.zorlatInPage); tests and a page opened on its own use it.
//
// An implementation speaks full event types:
//   send(type, data)           hands one event to the runtime
//   on(type, handler) -> off   handler(data) for each event of that type; off() stops it
//   close()                    optional: the extension closes its own window

import { prefixOf } from "./wire-names.js";

// The in-page channel: what the page sent, in order, and a way to play the plug-in.
export function createInPageChannel() {
  const listeners = new Map();
  const channel = {
    sent: [],
    closed: false,
    send(type, data) {
      channel.sent.push({ type, data });
    },
    on(type, handler) {
      if (!listeners.has(type)) listeners.set(type, new Set());
      const set = listeners.get(type);
      const entry = (data) => handler(data);
      set.add(entry);
      return () => set.delete(entry);
    },
    close() {
      channel.closed = true;
    },
    // Delivers one event of a full type to the page; answers how many handlers took it.
    deliver(type, data) {
      const set = listeners.get(type);
      if (!set) return 0;
      for (const entry of [...set]) entry(data);
      return set.size;
    },
    // The full types the page listens to, for a runtime that delivers only to those.
    listenedTypes() {
      return [...listeners].filter(([, set]) => set.size > 0).map(([type]) => type);
    },
  };
  return channel;
}

const kChannelTag = "zorlat";

// The parent window as the runtime: messages {channel: "zorlat", kind, ...} both ways, taken only
// from the parent and only from this page's own origin.
//   page to parent: {kind: "event", type, data}, {kind: "listen", type}, {kind: "close"}
//   parent to page: {kind: "event", type, data}
export function createParentChannel(win = globalThis.window) {
  const origin = win.location.origin;
  const inner = createInPageChannel();
  const post = (message) => win.parent.postMessage({ channel: kChannelTag, ...message }, origin);
  win.addEventListener("message", (event) => {
    if (event.source !== win.parent || event.origin !== origin) return;
    const message = event.data;
    if (!message || message.channel !== kChannelTag || message.kind !== "event") return;
    if (typeof message.type !== "string" || typeof message.data !== "string") return;
    inner.deliver(message.type, message.data);
  });
  return {
    send(type, data) {
      post({ kind: "event", type, data });
    },
    on(type, handler) {
      post({ kind: "listen", type });
      return inner.on(type, handler);
    },
    close() {
      post({ kind: "close" });
    },
  };
}

// The page-facing functions over one implementation.
export function createTransport(implementation) {
  return {
    send(eventName, payloadText) {
      implementation.send(prefixOf(eventName) + eventName, String(payloadText));
    },
    on(eventName, handler) {
      return implementation.on(prefixOf(eventName) + eventName, (data) => handler(String(data ?? "")));
    },
    close() {
      if (typeof implementation.close === "function") implementation.close();
      else if (globalThis.window && typeof globalThis.window.close === "function") globalThis.window.close();
    },
  };
}

function chooseImplementation() {
  if (globalThis.zorlatTransport) return globalThis.zorlatTransport;
  const win = globalThis.window;
  if (win && win.parent && win.parent !== win && new URLSearchParams(win.location.search).get("transport") === "parent")
    return createParentChannel(win);
  const channel = createInPageChannel();
  globalThis.zorlatInPage = channel;
  return channel;
}

const transport = createTransport(chooseImplementation());

export const send = transport.send;
export const on = transport.on;
// The extension closes itself (the size dialog, once it has answered).
export const closeExtension = transport.close;
