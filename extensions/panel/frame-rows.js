// The panel's rows: the summary texts the plug-in sends, read back into their parts, put in the
// order the user asked for, and written out as tab-separated text.
//
// A summary is "ID: (X,Y) - (W,H)". The ID comes from a document and may hold anything, so the
// parts are read from the end: the ID is whatever stands before the last ": (X,Y) - (W,H)".

const kSummaryPattern = /^([\s\S]*): \(([^,()]*),([^,()]*)\) - \(([^,()]*),([^,()]*)\)$/;

// {id, x, y, width, height} of a summary; a text of another shape is all ID, with empty numbers.
export function parseSummary(summary) {
  const match = kSummaryPattern.exec(summary);
  if (!match) return { id: summary, x: "", y: "", width: "", height: "" };
  const [, id, x, y, width, height] = match;
  return { id, x, y, width, height };
}

const kDigits = /^[0-9]+$/;

// Numeric IDs first, by value (007 and 7 tie, then stand as text); then the rest as text; rows
// that tie keep the plug-in's order.
export function compareIds(a, b) {
  const aNumeric = kDigits.test(a);
  const bNumeric = kDigits.test(b);
  if (aNumeric !== bNumeric) return aNumeric ? -1 : 1;
  if (aNumeric) {
    const difference = BigInt(a) - BigInt(b);
    if (difference !== 0n) return difference < 0n ? -1 : 1;
  }
  if (a === b) return 0;
  return a < b ? -1 : 1;
}

// The rows {summary, item} in display order; `item` stays the plug-in's list position.
export function displayOrder(rows, autosort) {
  if (!autosort) return rows.slice();
  return rows
    .map((row) => ({ row, id: parseSummary(row.summary).id }))
    .sort((a, b) => compareIds(a.id, b.id) || a.row.item - b.row.item)
    .map(({ row }) => row);
}

// A number text with `precision` decimals; the text as received when precision is null or the
// text is not a number.
export function formatNumber(text, precision) {
  if (precision === null || precision === undefined) return text;
  const trimmed = String(text).trim();
  if (trimmed === "") return text;
  const value = Number(trimmed);
  if (!Number.isFinite(value)) return text;
  return value.toFixed(precision);
}

// One frame a line: ID, X, Y, W, H separated by tabs. Tabs and line breaks inside an ID become
// blanks, so every frame stays one line of five cells.
export function tabSeparated(rows, precision) {
  const cell = (text) => text.replace(/[\t\r\n]/g, " ");
  return rows
    .map(({ summary }) => {
      const parts = parseSummary(summary);
      return [
        cell(parts.id),
        formatNumber(parts.x, precision),
        formatNumber(parts.y, precision),
        formatNumber(parts.width, precision),
        formatNumber(parts.height, precision),
      ].join("\t");
    })
    .join("\n");
}
