import assert from "node:assert/strict";
import { test } from "node:test";
import {
  escapeText,
  extractElement,
  hidePayload,
  itemPayload,
  readInteger,
  readVisibleFlag,
  sizeResponsePayload,
} from "../common/payload.js";

test("typed text cannot open, close or break an element", () => {
  const cases = [
    ["a&b", "a&amp;b"],
    ["1<2", "1&lt;2"],
    ["12</ID><item>5</item>", "12&lt;/ID>&lt;item>5&lt;/item>"],
    ["&amp;", "&amp;amp;"],
  ];
  for (const [typed, escaped] of cases) {
    assert.equal(escapeText(typed), escaped, typed);
    const sent = itemPayload({ item: 0, id: typed });
    assert.equal(extractElement(sent, "ID"), escaped, typed);
    assert.equal(extractElement(sent, "item"), "0", typed);
  }
});

test("the item payload has all six elements in the plug-in's order", () => {
  assert.equal(
    itemPayload({ item: 3, id: "12", x: "1.5", y: "-2", width: "30", height: "40" }),
    "<payload><item>3</item><ID>12</ID><locx>1.5</locx><locy>-2</locy><width>30</width><height>40</height></payload>",
  );
  assert.equal(
    itemPayload({ item: -1 }),
    "<payload><item>-1</item><ID></ID><locx></locx><locy></locy><width></width><height></height></payload>",
  );
});

test("hide and size answers", () => {
  assert.equal(hidePayload(true), "<payload><hide>true</hide></payload>");
  assert.equal(hidePayload(false), "<payload><hide>false</hide></payload>");
  assert.equal(
    sizeResponsePayload({ width: "120", height: "80", cancelled: false }),
    "<payload><width>120</width><height>80</height><cancelled>false</cancelled></payload>",
  );
});

test("reading takes the first open and the first close tag, as the plug-in does", () => {
  const cases = [
    ["<payload><ID>7</ID><ID>8</ID></payload>", "ID", "7"],
    ["<payload><ID></ID></payload>", "ID", ""],
    ["<payload><ID>a<b</ID></payload>", "ID", "a<b"],
    ["<payload><ID>a&amp;b</ID></payload>", "ID", "a&amp;b"], // no entity is decoded
    ["<payload><item>1</item></payload>", "ID", null],
    ["<payload></ID><ID>1</payload>", "ID", null],
    ["<default><height>100</height><width>100</width></default>", "default", "<height>100</height><width>100</width>"],
  ];
  for (const [text, name, value] of cases) assert.equal(extractElement(text, name), value, text);
});

test("flags and integers", () => {
  assert.equal(readVisibleFlag("<payload><visible>1</visible></payload>"), true);
  assert.equal(readVisibleFlag("<payload><visible>0</visible></payload>"), false);
  assert.equal(readVisibleFlag("<payload><zorlat>x</zorlat></payload>"), null);
  assert.equal(readInteger("<item>-1</item>", "item"), -1);
  assert.equal(readInteger("<item>x</item>", "item"), null);
});
