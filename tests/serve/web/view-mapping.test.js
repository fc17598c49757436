// The playground's pointer mapping: a pointer on a whole document point gives that point
// exactly, at the zooms the page offers, wherever the canvas lies on the screen.
import assert from "node:assert/strict";
import test from "node:test";

import { clientToDocument } from "../../../host/serve/web/view-mapping.js";

// Where the browser puts a document point on the screen, in double precision.
function clientOf(view, rect, scale, point) {
  return { x: rect.left + (point.x - view.x) * scale, y: rect.top + (-point.y - view.y) * scale };
}

const zooms = [0.25, 0.5, 0.8, 1, 1.1, 1.25, 1 / 1.1, 1.5625, 2, 3, 4, 8];
const rects = [
  { left: 0, top: 0, width: 840, height: 600 },
  { left: 13.5, top: 47.25, width: 1013, height: 711 },
];
const points = [
  { x: 0, y: 0 },
  { x: 100, y: 700 },
  { x: 300, y: -150 },
  { x: 799, y: 1 },
];

test("a pointer on a whole point gives that point exactly at every zoom", () => {
  for (const zoom of zooms) {
    for (const rect of rects) {
      // A view whose origin is not a whole point, as fitting and zooming about the pointer make.
      const view = { x: -20.37, y: -820.11, width: rect.width / zoom, height: rect.height / zoom };
      for (const point of points) {
        const client = clientOf(view, rect, zoom, point);
        assert.deepEqual(clientToDocument(view, rect, client.x, client.y), point, `zoom ${zoom}, rect ${JSON.stringify(rect)}, point ${JSON.stringify(point)}`);
      }
    }
  }
});

test("the view is centred when the canvas has another shape than the view", () => {
  const rect = { left: 10, top: 20, width: 800, height: 400 };
  const view = { x: 0, y: -400, width: 400, height: 400 }; // one scale: 1 pixel a point
  // 200 pixels of margin left and right of the view.
  assert.deepEqual(clientToDocument(view, rect, 10 + 200, 20), { x: 0, y: 400 });
  assert.deepEqual(clientToDocument(view, rect, 10 + 600, 20 + 400), { x: 400, y: 0 });
});

test("between pixels the point keeps its fraction on a grid of 1/1024 point", () => {
  const rect = { left: 0, top: 0, width: 800, height: 800 };
  const view = { x: 0, y: -800, width: 100, height: 100 }; // 800 %
  assert.deepEqual(clientToDocument(view, rect, 1, 0), { x: 0.125, y: 800 });
  const { x } = clientToDocument(view, rect, 1 / 3, 0);
  assert.equal(x * 1024, Math.round(x * 1024));
});
