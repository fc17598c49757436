// The artboard: the host's picture of the document inside a view of our own (zoom and pan),
// the selection drawn over it, and the pointer turned into document points (y up).

import { clientToDocument } from "./view-mapping.js";

const kSvgNs = "http://www.w3.org/2000/svg";
const kPageArea = { x: -20, y: -820, width: 840, height: 840 };

export function createArtboard({ element, canvas, art, selection, onPointer, onDoubleClick, onZoom }) {
  let view = null; // {x, y, width, height} in picture units (x right, y down; y = -v)
  let pictureBox = null;
  let dragging = false;
  let pendingMove = null;

  function applyView() {
    if (!view) return;
    canvas.setAttribute("viewBox", `${view.x} ${view.y} ${view.width} ${view.height}`);
    onZoom?.(zoom());
  }

  // Window pixels per document point.
  function zoom() {
    const matrix = canvas.getScreenCTM();
    return matrix ? matrix.a : 1;
  }

  // The document's art and the page area of a new document (0 to 800 points each way).
  function fit() {
    if (!pictureBox) return;
    const left = Math.min(pictureBox.x, kPageArea.x);
    const top = Math.min(pictureBox.y, kPageArea.y);
    const area = {
      x: left,
      y: top,
      width: Math.max(pictureBox.x + pictureBox.width, kPageArea.x + kPageArea.width) - left,
      height: Math.max(pictureBox.y + pictureBox.height, kPageArea.y + kPageArea.height) - top,
    };
    const rect = element.getBoundingClientRect();
    const scale = Math.min(rect.width / area.width, rect.height / area.height) || 1;
    const width = rect.width / scale;
    const height = rect.height / scale;
    view = { x: area.x - (width - area.width) / 2, y: area.y - (height - area.height) / 2, width, height };
    applyView();
  }

  function zoomBy(factor, clientX, clientY) {
    if (!view) return;
    const rect = element.getBoundingClientRect();
    const cx = clientX ?? rect.left + rect.width / 2;
    const cy = clientY ?? rect.top + rect.height / 2;
    const fx = (cx - rect.left) / rect.width;
    const fy = (cy - rect.top) / rect.height;
    const width = view.width / factor;
    const height = view.height / factor;
    view = { x: view.x + (view.width - width) * fx, y: view.y + (view.height - height) * fy, width, height };
    applyView();
  }

  function panBy(dxPixels, dyPixels) {
    if (!view) return;
    const scale = zoom();
    view = { ...view, x: view.x - dxPixels / scale, y: view.y - dyPixels / scale };
    applyView();
  }

  // Client pixels to document points.
  function toDocument(clientX, clientY) {
    if (!view) {
      const point = canvas.createSVGPoint();
      point.x = clientX;
      point.y = clientY;
      const local = point.matrixTransform(canvas.getScreenCTM().inverse());
      return { x: local.x, y: -local.y };
    }
    return clientToDocument(view, canvas.getBoundingClientRect(), clientX, clientY);
  }

  // The picture's lines and, for each, what it made on the artboard: a group's opening or
  // closing, or one drawn art (see the host's PictureLines). Null while they do not match.
  let lines = [];
  let entries = null;

  function takeHead(svgLine) {
    const box = /viewBox="([^"]*)"/.exec(svgLine)?.[1].split(/\s+/).map(Number);
    if (box && box.length === 4 && box.every(Number.isFinite)) {
      const first = pictureBox === null;
      pictureBox = { x: box[0], y: box[1], width: box[2], height: box[3] };
      if (first) fit();
    }
  }

  // Copies the parsed art into the artboard and records which line made which element.
  function mapLines(root) {
    const mapped = new Array(lines.length).fill(null);
    let at = 3; // after the declaration, the svg element and the ground
    const copy = (source, into) => {
      for (const child of source.children) {
        const group = child.localName === "g";
        const node = document.importNode(child, !group);
        into.append(node);
        mapped[at++] = { kind: group ? "open" : "leaf", node };
        if (group) {
          copy(child, node);
          mapped[at++] = { kind: "close", node };
        }
      }
    };
    const [ground, ...layers] = root.children;
    art.replaceChildren();
    if (ground) art.append(document.importNode(ground, true));
    for (const layer of layers) copy({ children: [layer] }, art);
    // One line for each element, then the closing svg line: otherwise some art spans lines.
    entries = at === lines.length - 1 ? mapped : null;
  }

  function showPicture(svgText) {
    lines = svgText ? svgText.split("\n").filter((line, i, all) => i < all.length - 1 || line !== "") : [];
    if (!svgText) {
      art.replaceChildren();
      entries = null;
      return;
    }
    const parsed = new DOMParser().parseFromString(svgText, "image/svg+xml");
    const root = parsed.documentElement;
    if (root.nodeName !== "svg") return;
    // The picture's own markup only: every text in it came through the host's XML escaping,
    // and nothing it holds is run (the page's policy allows its own scripts only).
    mapLines(root);
    takeHead(lines[1] ?? "");
  }

  const isLeafLine = (line) => /^\s*<(path|text)[\s>]/.test(line) && /(\/>|<\/text>)$/.test(line);

  // A change of some lines. Answers false when the page cannot apply it (it has another
  // picture); the caller then asks for the whole picture.
  function showPictureLines(message) {
    if (lines.length !== message.from) return false;
    const { at, remove, insert } = message;
    const removed = lines.slice(at, at + remove);
    lines.splice(at, remove, ...insert);
    lines[1] = message.head[0];
    lines[2] = message.head[1];
    const leavesOnly = entries && removed.every(isLeafLine) && insert.every(isLeafLine);
    if (!leavesOnly) {
      showPicture(lines.join("\n") + "\n");
      return true;
    }
    const head = new DOMParser().parseFromString(`${message.head[0]}${message.head[1]}</svg>`, "image/svg+xml");
    const ground = head.documentElement.firstElementChild;
    if (ground && art.firstElementChild) art.firstElementChild.replaceWith(document.importNode(ground, true));
    const gone = entries.splice(at, remove, ...insert.map(() => null));
    for (const entry of gone) entry.node.remove();
    if (insert.length > 0) {
      const parsed = new DOMParser().parseFromString(
        `<svg xmlns="http://www.w3.org/2000/svg">${insert.join("\n")}</svg>`,
        "image/svg+xml",
      );
      const nodes = [...parsed.documentElement.children].map((node) => document.importNode(node, true));
      if (nodes.length !== insert.length) {
        showPicture(lines.join("\n") + "\n");
        return true;
      }
      const next = entries[at + insert.length];
      for (let i = 0; i < nodes.length; i += 1) {
        if (next?.kind === "close") next.node.append(nodes[i]);
        else if (next) next.node.before(nodes[i]);
        else art.append(nodes[i]);
        entries[at + i] = { kind: "leaf", node: nodes[i] };
      }
    }
    takeHead(lines[1]);
    return true;
  }

  function showSelection(rects) {
    selection.replaceChildren(
      ...rects.map(([left, top, right, bottom]) => {
        const rect = document.createElementNS(kSvgNs, "rect");
        rect.setAttribute("x", String(left));
        rect.setAttribute("y", String(-top));
        rect.setAttribute("width", String(Math.max(0, right - left)));
        rect.setAttribute("height", String(Math.max(0, top - bottom)));
        return rect;
      }),
    );
  }

  let panning = null;
  element.addEventListener("pointerdown", (event) => {
    element.focus();
    if (event.button === 1 || (event.button === 0 && event.altKey)) {
      panning = { x: event.clientX, y: event.clientY };
      element.setPointerCapture(event.pointerId);
      return;
    }
    if (event.button !== 0) return;
    element.setPointerCapture(event.pointerId);
    dragging = true;
    pendingMove = null;
    onPointer("down", toDocument(event.clientX, event.clientY));
  });
  element.addEventListener("pointermove", (event) => {
    if (panning) {
      panBy(event.clientX - panning.x, event.clientY - panning.y);
      panning = { x: event.clientX, y: event.clientY };
      return;
    }
    // One move per frame at most: the host draws each step's preview.
    const first = pendingMove === null;
    pendingMove = toDocument(event.clientX, event.clientY);
    if (first)
      requestAnimationFrame(() => {
        if (pendingMove) onPointer("move", pendingMove);
        pendingMove = null;
      });
  });
  element.addEventListener("pointerup", (event) => {
    if (panning) {
      panning = null;
      return;
    }
    if (!dragging || event.button !== 0) return;
    dragging = false;
    if (pendingMove) onPointer("move", pendingMove);
    pendingMove = null;
    onPointer("up", toDocument(event.clientX, event.clientY));
  });
  element.addEventListener("pointercancel", () => {
    panning = null;
    if (!dragging) return;
    dragging = false;
    pendingMove = null;
    onPointer("cancel", { x: 0, y: 0 });
  });
  element.addEventListener("dblclick", (event) => onDoubleClick(toDocument(event.clientX, event.clientY)));
  element.addEventListener(
    "wheel",
    (event) => {
      event.preventDefault();
      if (event.ctrlKey) zoomBy(event.deltaY < 0 ? 1.1 : 1 / 1.1, event.clientX, event.clientY);
      else panBy(-event.deltaX, -event.deltaY);
    },
    { passive: false },
  );
  new ResizeObserver(() => (view ? applyView() : fit())).observe(element);

  return { showPicture, showPictureLines, showSelection, zoomBy, fit, zoom, toDocument };
}
