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

// The frame layer's visibility flag of an item or add message: true for "1", false for "0",
// null when the message carries none (the plug-in holds no frame list) or something else.
export function readVisibleFlag(text) {
  const flag = extractElement(text, Elements.visible);
  if (flag === "1") return true;
  if (flag === "0") return false;
  return null;
}

// An integer element, or null when absent or not an integer.
export function readInteger(text, name) {
  const value = extractElement(text, name);
  if (value === null || !/^-?\d+$/.test(value.trim())) return null;
  return Number.parseInt(value.trim(), 10);
}
