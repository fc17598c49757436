// The artboard: the host's picture of the document inside a view of our own (zoom and pan),
// the selection drawn over it, and the pointer turned into document points (y up).

import { createArtTiles } from "./art-tiles.js";
import { parseArts, parseSvg } from "./picture-markup.js";
import { clientToDocument } from "./view-mapping.js";

const kSvgNs = "http://www.w3.org/2000/svg";
const kPageArea = { x: -20, y: -820, width: 840, height: 840 };

export function createArtboard({ element, canvas, groundCanvas, ground, art, tileArts, selection, onPointer, onDoubleClick, onZoom }) {
  // The picture's elements, known by the key of the art each stands for (see the host's
  // ServedPicture).
  const tiles = createArtTiles(art, { tileArts });
  let view = null; // {x, y, width, height} in picture units (x right, y down; y = -v)
  let pictureBox = null;
  let dragging = false;
  let pendingMove = null;

  function applyView() {
    if (!view) return;
    const box = `${view.x} ${view.y} ${view.width} ${view.height}`;
    canvas.setAttribute("viewBox", box);
    groundCanvas.setAttribute("viewBox", box);
    tiles.setViewBox(box);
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

  // The number of the picture the page shows; null before the first.
  let pictureNumber = null;

  function takeHead(svgLine) {
    const box = /viewBox="([^"]*)"/.exec(svgLine)?.[1].split(/\s+/).map(Number);
    if (box && box.length === 4 && box.every(Number.isFinite)) {
      const first = pictureBox === null;
      pictureBox = { x: box[0], y: box[1], width: box[2], height: box[3] };
      if (first) fit();
    }
  }

  // The host's keyed picture has nothing between its elements, whole or in changes, so both
  // give the page the same nodes.
  function showPicture(svgText, number = null) {
    pictureNumber = number;
    if (!svgText) {
      tiles.clear();
      ground.replaceChildren();
      return;
    }
    const root = parseSvg(svgText);
    if (!root) {
      tiles.clear();
      ground.replaceChildren();
      pictureNumber = null;
      return;
    }
    // The picture's own markup only: every text in it came through the host's XML escaping,
    // and nothing it holds is run (the page's policy allows its own scripts only).
    const [groundRect, ...layers] = [...root.children];
    showGround(groundRect);
    // The view first: a first picture fits it, which measures the artboard, and that is quick
    // before the art is in; the tiles then start with the view's box.
    takeHead(`<svg viewBox="${root.getAttribute("viewBox") ?? ""}">`);
    tiles.show(layers);
  }

  // The picture's white ground, behind the art on a layer of its own; changed in place, so that
  // only a ground that moved is painted again.
  function showGround(source) {
    const rect = ground.firstElementChild;
    if (!source || source.localName !== "rect") {
      ground.replaceChildren();
      return;
    }
    if (!rect) {
      ground.replaceChildren(document.importNode(source, true));
      return;
    }
    for (const name of ["x", "y", "width", "height", "fill"])
      if (rect.getAttribute(name) !== source.getAttribute(name)) rect.setAttribute(name, source.getAttribute(name));
  }

  // The arts a change touched, drawn again in their places. Answers false when the page cannot
  // apply it (it has another picture); the caller then asks for the whole picture.
  function showPictureChanges(message) {
    if (pictureNumber === null || message.from !== pictureNumber) return false;
    pictureNumber = null; // until the change is whole
    const nodes = parseArts([...message.insert.map((change) => change.svg), message.head[1]]);
    if (!nodes) return false;
    for (const key of message.remove) if (!tiles.remove(key)) return false;
    for (const [i, { parent, before }] of message.insert.entries()) if (!tiles.insert(parent, before, nodes[i])) return false;
    showGround(nodes.at(-1));
    takeHead(message.head[0]);
    pictureNumber = message.n;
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
  // On the canvas, which lies over the whole artboard: a wheel handler of the artboard would cover
  // the art's tiles too (see page.css).
  canvas.addEventListener(
    "wheel",
    (event) => {
      event.preventDefault();
      if (event.ctrlKey) zoomBy(event.deltaY < 0 ? 1.1 : 1 / 1.1, event.clientX, event.clientY);
      else panBy(-event.deltaX, -event.deltaY);
    },
    { passive: false },
  );
  new ResizeObserver(() => (view ? applyView() : fit())).observe(element);

  return { showPicture, showPictureChanges, showSelection, zoomBy, fit, zoom, toDocument };
}
