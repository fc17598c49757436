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

// What a row is sorted by, worked out once per row: numeric IDs first, by value (007 and 7 tie,
// then stand as text); then the rest as text; rows that tie keep the plug-in's order.
export function sortKey(id) {
  const numeric = kDigits.test(id);
  return { id, numeric, value: numeric ? BigInt(id) : 0n };
}

function compareKeys(a, b) {
  if (a.numeric !== b.numeric) return a.numeric ? -1 : 1;
  if (a.numeric && a.value !== b.value) return a.value < b.value ? -1 : 1;
  if (a.id === b.id) return 0;
  return a.id < b.id ? -1 : 1;
}

// The rows {summary, item} in display order; `item` stays the plug-in's list position. Rows may
// carry their `key` (sortKey of their ID) so that a long list is not read again for each sort.
export function displayOrder(rows, autosort) {
  if (!autosort) return rows.slice();
  return rows
    .map((row) => ({ row, key: row.key ?? sortKey(parseSummary(row.summary).id) }))
    .sort((a, b) => compareKeys(a.key, b.key) || a.row.item - b.row.item)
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

const kPlainNumber = /^[+-]?[0-9]+(?:\.[0-9]+)?$/;
const kFormulaStart = /^[\s]*[=+\-@]|^[\t\r]/;

// An ID as a spreadsheet cell: tabs and line breaks become blanks, so every frame stays one line
// of five cells; an ID a spreadsheet would take for a formula ("=", "+", "-", "@", or a tab or a
// carriage return first) gets the leading apostrophe that makes it text. A plain number stays.
export function idCell(id) {
  const text = id.replace(/[\t\r\n]/g, " ");
  if (kPlainNumber.test(id) || !kFormulaStart.test(id)) return text;
  return `'${text}`;
}

// One frame a line: ID, X, Y, W, H separated by tabs.
export function tabSeparated(rows, precision) {
  const cell = idCell;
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
