// The two extensions, unchanged, each in a frame of its own: the panel docked beside the
// artboard, the dialog modal over it. Each frame talks to this page through postMessage (the
// extensions' parent transport), and this page carries its events to the host and back.
// A frame's page receives the plug-in's events from the moment it listens, as in the real
// runtime: the host's runtime is told which types it listens to, and what was sent before is
// lost (the pages ask for the state when they load).

const kChannel = "zorlat";

const kPlaces = {
  panel: { src: "/extensions/panel/index.html?transport=parent", title: "レイアウト枠" },
  dialog: { src: "/extensions/dialog/index.html?transport=parent", title: "サイズ" },
};

export function createExtensionFrames({ connection, panelDock, dialogLayer }) {
  const frames = new Map(); // name -> {iframe, listened: [full event types]}

  function containerOf(name) {
    return name === "panel" ? panelDock : dialogLayer;
  }

  function open(name) {
    const iframe = document.createElement("iframe");
    iframe.id = `extension-${name}`;
    iframe.title = kPlaces[name].title;
    iframe.src = kPlaces[name].src;
    frames.set(name, { iframe, listened: [] });
    const container = containerOf(name);
    container.querySelector("iframe")?.remove();
    container.append(iframe);
    container.hidden = false;
  }

  function close(name) {
    const frame = frames.get(name);
    if (!frame) return;
    frame.iframe.remove();
    frames.delete(name);
    containerOf(name).hidden = true;
  }

  // Follows the host's list of open extensions.
  function follow(openNames) {
    for (const name of Object.keys(kPlaces)) {
      const shouldBeOpen = openNames.includes(name);
      if (shouldBeOpen && !frames.has(name)) open(name);
      else if (!shouldBeOpen && frames.has(name)) close(name);
    }
  }

  function post(frame, type, data) {
    frame.iframe.contentWindow?.postMessage({ channel: kChannel, kind: "event", type, data }, location.origin);
  }

  // An event the extension's page received in the host's runtime.
  function deliver(message) {
    const frame = frames.get(message.ext);
    if (frame && frame.listened.includes(message.type)) post(frame, message.type, message.data);
  }

  window.addEventListener("message", (event) => {
    if (event.origin !== location.origin) return;
    const entry = [...frames].find(([, frame]) => frame.iframe.contentWindow === event.source);
    if (!entry) return;
    const [name, frame] = entry;
    const message = event.data;
    if (!message || message.channel !== kChannel) return;
    if (message.kind === "listen") {
      if (typeof message.type !== "string" || frame.listened.includes(message.type)) return;
      frame.listened.push(message.type);
      connection.send({ t: "ext-listen", ext: name, types: frame.listened });
    } else if (message.kind === "event") {
      if (typeof message.type !== "string" || typeof message.data !== "string") return;
      connection.send({ t: "ext", ext: name, type: message.type, data: message.data });
    } else if (message.kind === "close") {
      connection.send({ t: "ext-close", ext: name });
    }
  });

  return { follow, deliver, isOpen: (name) => frames.has(name) };
}
