// Client pixels to document points (y up), from the view box and the canvas's place on the
// screen. Computed here in double precision: the browser's screen matrix is single precision,
// which puts a pointer on a whole point at 100.00001525878906. The result is rounded to a grid
// of 1/1024 point, far finer than a pixel at any zoom the page offers, so that a pointer on a
// whole point gives that point exactly.

export const kPointsGrid = 1024;

function onGrid(value) {
  const rounded = Math.round(value * kPointsGrid) / kPointsGrid;
  return rounded === 0 ? 0 : rounded; // no -0 for the host to print
}

// view: {x, y, width, height} in picture units (x right, y down, y = -v), as the SVG's viewBox;
// rect: the canvas's client rectangle {left, top, width, height}. The SVG's default aspect rule
// (xMidYMid meet): one scale, the view centred where the rectangle's shape differs.
export function clientToDocument(view, rect, clientX, clientY) {
  const scale = Math.min(rect.width / view.width, rect.height / view.height);
  const offsetX = (rect.width - view.width * scale) / 2;
  const offsetY = (rect.height - view.height * scale) / 2;
  const x = view.x + (clientX - rect.left - offsetX) / scale;
  const y = view.y + (clientY - rect.top - offsetY) / scale;
  return { x: onGrid(x), y: onGrid(-y) };
}
