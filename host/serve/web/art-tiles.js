// The document's art as the artboard paints it: each layer's arts in runs of at most `tileArts`,
// each run in an SVG root of its own (a tile) with its own painted layer, so that a change
// paints again the tile it touched and not the whole document. Tiles lie in paint order: the
// back layer's runs first, each layer's runs in document order, so stacking stays as the picture
// has it. A run is a copy of its layer's group holding a stretch of the layer's arts; the layer's
// group has no paint of its own, so splitting it changes nothing that is drawn.
//
// Art is known by key (`data-art`); a layer's key names all of its runs.

const kSvgNs = "http://www.w3.org/2000/svg";
export const kTileArts = 4000;

export function createArtTiles(container, { tileArts = kTileArts } = {}) {
  const limit = Number.isInteger(tileArts) && tileArts > 0 ? tileArts : kTileArts;
  const byKey = new Map(); // an art's key: its element (layers apart)
  const runsOf = new Map(); // a layer's key: its runs, back to front
  let viewBox = null;

  const keyOf = (node) => node.getAttribute("data-art");
  const isRun = (node) => node.parentNode?.parentNode === container && runsOf.has(keyOf(node));

  function register(node) {
    if (keyOf(node)) byKey.set(keyOf(node), node);
    if (node.firstElementChild) for (const inner of node.querySelectorAll("[data-art]")) byKey.set(keyOf(inner), inner);
  }

  function unregister(node) {
    byKey.delete(keyOf(node));
    for (const inner of node.querySelectorAll("[data-art]")) byKey.delete(keyOf(inner));
  }

  function tileOf(content) {
    const tile = document.createElementNS(kSvgNs, "svg");
    tile.setAttribute("class", "art-tile");
    if (viewBox !== null) tile.setAttribute("viewBox", viewBox);
    tile.append(content);
    return tile;
  }

  // A run of the layer after `run`, in a tile of its own right after run's.
  function runAfter(run) {
    const runs = runsOf.get(keyOf(run));
    const fresh = run.cloneNode(false);
    runs.splice(runs.indexOf(run) + 1, 0, fresh);
    run.parentNode.after(tileOf(fresh));
    return fresh;
  }

  // The picture's layer groups, back to front, as parsed (they may belong to another document:
  // appending them here adopts them, without copying).
  function show(layers) {
    byKey.clear();
    runsOf.clear();
    const tiles = [];
    for (const layer of layers) {
      const key = layer.localName === "g" ? keyOf(layer) : null;
      if (!key) {
        // Nothing of the keyed picture: shown as it is, in a tile of its own.
        const node = document.importNode(layer, true);
        register(node);
        tiles.push(tileOf(node));
        continue;
      }
      const runs = [];
      let run = null;
      let held = 0; // counted here: childElementCount walks the children
      for (let child = layer.firstElementChild; child; child = layer.firstElementChild) {
        if (!run || held === limit) {
          run = document.importNode(layer, false);
          runs.push(run);
          tiles.push(tileOf(run));
          held = 0;
        }
        run.append(child);
        held += 1;
        register(child);
      }
      if (!run) {
        run = document.importNode(layer, false);
        runs.push(run);
        tiles.push(tileOf(run));
      }
      runsOf.set(key, runs);
    }
    container.replaceChildren(...tiles);
  }

  function clear() {
    byKey.clear();
    runsOf.clear();
    container.replaceChildren();
  }

  // Takes out the art drawn under this key with what it holds; false when none is drawn.
  function remove(key) {
    const runs = runsOf.get(key);
    if (runs) {
      for (const run of runs) {
        unregister(run);
        run.parentNode.remove();
      }
      runsOf.delete(key);
      return true;
    }
    const node = byKey.get(key);
    if (!node) return false;
    unregister(node);
    const parent = node.parentNode;
    node.remove();
    // An emptied run goes with its tile, except the layer's front run, where new art lands.
    if (isRun(parent) && parent.childElementCount === 0) {
      const layerRuns = runsOf.get(keyOf(parent));
      if (layerRuns.length > 1 && layerRuns.at(-1) !== parent) {
        layerRuns.splice(layerRuns.indexOf(parent), 1);
        parent.parentNode.remove();
      }
    }
    return true;
  }

  // Puts the art's element into its container, behind the art keyed `before` (null: in front of
  // all); false when the page does not hold that container or that sibling in it.
  function insert(parentKey, before, node) {
    const next = before === null ? null : byKey.get(before);
    if (before !== null && (!next || keyOf(next.parentNode) !== parentKey)) return false;
    const runs = runsOf.get(parentKey);
    if (!runs) {
      const into = byKey.get(parentKey);
      if (!into || (next && next.parentNode !== into)) return false;
      into.insertBefore(node, next);
      register(node);
      return true;
    }
    let run = next ? next.parentNode : runs.at(-1);
    if (!isRun(run)) return false;
    // New art in front of a full run starts the next one, which is then all a drag repaints.
    if (!next && run.childElementCount >= limit) run = runAfter(run);
    run.insertBefore(node, next);
    register(node);
    if (run.childElementCount > 2 * limit) {
      const second = runAfter(run);
      while (run.childElementCount > limit) second.prepend(run.lastElementChild);
    }
    return true;
  }

  function setViewBox(text) {
    viewBox = text;
    for (const tile of container.children) tile.setAttribute("viewBox", text);
  }

  return { show, clear, remove, insert, setViewBox };
}
