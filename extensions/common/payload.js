// Building and reading payloads: "<payload>", elements "<name>value</name>" in a fixed order,
// "</payload>", with no attributes and no whitespace, as the plug-in writes and reads them.
//
// Values typed by the user go out escaped ("&" as "&amp;", "<" as "&lt;") so that no typed text
// can open, close or break an element. Values coming in are taken as the plug-in wrote them, with
// no entity decoding: the plug-in sends stored texts unescaped, and the pages show them as text.

import { Elements } from "./wire-names.js";

// Typed text made safe inside an element.
export function escapeText(text) {
  return String(text).replaceAll("&", "&amp;").replaceAll("<", "&lt;");
}

// One element around a value that is already markup-safe (numbers, flags, escaped text, or
// nested elements).
export function element(name, markup) {
  return `<${name}>${markup}</${name}>`;
}

// One element around typed text, escaped.
export function textElement(name, text) {
  return element(name, escapeText(text));
}

// The payload wrapper around elements already built.
export function payload(...elements) {
  return element(Elements.payload, elements.join(""));
}

// The value of an element, read as the plug-in reads: the first open tag and the first close tag,
// both searched from the start. Null when either tag is missing or the close tag comes first, so
// a caller can tell an absent element from an empty one.
export function extractElement(text, name) {
  const source = String(text ?? "");
  const open = `<${name}>`;
  const close = `</${name}>`;
  const openAt = source.indexOf(open);
  const closeAt = source.indexOf(close);
  if (openAt < 0 || closeAt < 0) return null;
  const valueStart = openAt + open.length;
  if (closeAt < valueStart) return null;
  return source.slice(valueStart, closeAt);
}

// The elements of a message read one after another, in the order the message defines them
// (`names`): each element starts where the one before it ended, and its value ends at the first
// close tag that is followed by the open tag of a later element or by "</payload>". So a text
// holding "<locx>5</locx>" or "</ID>" stays inside its own element and never shadows one that
// follows. An element may be missing (the ones after it are still read); reading stops at the
// first piece that is none of the elements still to come. Answers a Map of name to value.
export function readInOrder(text, names) {
  const source = String(text ?? "");
  const values = new Map();
  const start = source.indexOf("<payload>");
  if (start < 0) return values;
  let at = start + "<payload>".length;
  let next = 0;
  while (next < names.length) {
    const index = names.findIndex((name, i) => i >= next && source.startsWith(`<${name}>`, at));
    if (index < 0) break;
    const name = names[index];
    const close = `</${name}>`;
    const later = names.slice(index + 1).map((n) => `<${n}>`);
    const valueStart = at + name.length + 2;
    let end = source.indexOf(close, valueStart);
    while (end >= 0) {
      const after = end + close.length;
      if (source.startsWith("</payload>", after) || later.some((open) => source.startsWith(open, after))) break;
      end = source.indexOf(close, end + 1);
    }
    if (end < 0) break;
    values.set(name, source.slice(valueStart, end));
    at = end + close.length;
    next = index + 1;
  }
  return values;
}

// The item payload of a list selection or an edit: all six elements in the plug-in's order.
// `item` is the plug-in's list index; the other values are typed text, escaped.
export function itemPayload({ item, id = "", x = "", y = "", width = "", height = "" }) {
  return payload(
    element(Elements.item, String(Math.trunc(item))),
    textElement(Elements.id, id),
    textElement(Elements.locx, x),
    textElement(Elements.locy, y),
    textElement(Elements.width, width),
    textElement(Elements.height, height),
  );
}

// The hide-all request: "true" hides every frame, "false" shows them.
export function hidePayload(hide) {
  return payload(element(Elements.hide, hide ? "true" : "false"));
}

// The dialog's answer: width and height as checked number texts, and whether it was cancelled.
export function sizeResponsePayload({ width, height, cancelled }) {
  return payload(
    textElement(Elements.width, width),
    textElement(Elements.height, height),
    element(Elements.cancelled, cancelled ? "true" : "false"),
  );
}

// The ready events: the plug-in does not read their payload.
export function emptyPayload() {
  return payload();
}

// The frame layer's visibility flag of an item or add message, given as read: true for "1",
// false for "0", null when the message carries none (the plug-in holds no frame list) or
// something else.
export function visibleFlag(flag) {
  if (flag === "1") return true;
  if (flag === "0") return false;
  return null;
}

// An integer value as read, or null when absent or not an integer.
export function integerValue(value) {
  if (value === null || value === undefined || !/^-?\d+$/.test(value.trim())) return null;
  return Number.parseInt(value.trim(), 10);
}

// The same two read from a whole text by its first tags.
export function readVisibleFlag(text) {
  return visibleFlag(extractElement(text, Elements.visible));
}

export function readInteger(text, name) {
  return integerValue(extractElement(text, name));
}
