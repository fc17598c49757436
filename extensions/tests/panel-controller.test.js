import assert from "node:assert/strict";
import { test } from "node:test";
import { createPanelController } from "../panel/panel-controller.js";
import { PANEL, wire } from "./harness.js";

const add = (summary, visible = "1") => `<payload><zorlat>${summary}</zorlat><visible>${visible}</visible></payload>`;
const item = (index, id, x, y, w, h, visible = "1") =>
  `<payload><item>${index}</item><ID>${id}</ID><locx>${x}</locx><locy>${y}</locy>` +
  `<width>${w}</width><height>${h}</height><visible>${visible}</visible></payload>`;
const preferences = (precision, autosort) =>
  "<payload><subfontsize>7</subfontsize><subfontname>Font</subfontname><sublocx>6</sublocx>" +
  "<sublocy>-6</sublocy><labelfontsize>10</labelfontsize><labelfontname>Font</labelfontname>" +
  "<labellocx>20</labellocx><labellocy>-4</labellocy><defaulttext>&<</defaulttext>" +
  `<precision>${precision}</precision><autosort>${autosort}</autosort></payload>`;

function panelWith(summaries, { precision = 0, autosort = 0 } = {}) {
  const page = wire(createPanelController);
  const deliver = (name, data) => page.channel.deliver(PANEL + name, data);
  deliver("zorlatUpdatePreferencesPanel", preferences(precision, autosort));
  deliver("ZorlatClearZorlat", "<payload><visible>0</visible></payload>");
  for (const summary of summaries) deliver("ZorlatAddZorlat", add(summary));
  page.takeSent();
  return { ...page, deliver };
}

test("on load the panel reports ready, having listened to all four of the plug-in's events", () => {
  const page = wire(createPanelController);
  assert.deepEqual(page.takeSent(), [[`${PANEL}ZorlatPanelReady`, "<payload></payload>"]]);
  assert.deepEqual(page.channel.listenedTypes().sort(), [
    `${PANEL}ZorlatAddZorlat`,
    `${PANEL}ZorlatClearZorlat`,
    `${PANEL}ZorlatUpdatePanel`,
    `${PANEL}zorlatUpdatePreferencesPanel`,
  ]);
  assert.equal(page.view.model.emptyMessage, "このドキュメントにはレイアウト枠がありません。");
  assert.equal(page.view.model.countText, "0 件");
});

test("clear empties the list, each add appends one row, the count follows", () => {
  const page = panelWith(["1: (0,0) - (10,10)", "2: (5,5) - (10,10)"]);
  assert.deepEqual(page.view.model.rows.map((r) => r.text), ["1: (0,0) - (10,10)", "2: (5,5) - (10,10)"]);
  assert.equal(page.view.model.countText, "2 件");
  assert.equal(page.view.model.emptyMessage, null);
  page.deliver("ZorlatClearZorlat", "<payload><visible>0</visible></payload>");
  assert.deepEqual(page.view.model.rows, []);
});

test("a row text carrying markup is kept as the text it is", () => {
  const summary = '<img src=x onerror="alert(1)">&amp;: (0,0) - (1,1)';
  const page = panelWith([summary]);
  assert.equal(page.view.model.rows[0].text, summary);
  page.deliver("ZorlatUpdatePanel", item(0, "<b>7</b>", "0", "0", "1", "1"));
  assert.equal(page.view.model.fields.id, "<b>7</b>");
});

test("the item message highlights its row, fills the fields and sets hide-all", () => {
  const page = panelWith(["1: (0,0) - (10,10)", "2: (5,5) - (10,10)"]);
  page.deliver("ZorlatUpdatePanel", item(1, "2", "5", "5", "10", "10", "0"));
  assert.deepEqual(page.view.model.rows.map((r) => r.selected), [false, true]);
  assert.deepEqual(page.view.model.fields, { id: "2", x: "5", y: "5", width: "10", height: "10" });
  assert.equal(page.view.model.hideAll, true);
  page.deliver("ZorlatUpdatePanel", item(-1, "", "0", "0", "0", "0", "1"));
  assert.deepEqual(page.view.model.rows.map((r) => r.selected), [false, false]);
  assert.equal(page.view.model.hideAll, false);
});

test("precision sets the decimals of X, Y, W and H; typed values go out as typed", () => {
  const cases = [
    [0, { x: "12", y: "-4", width: "100", height: "0" }],
    [3, { x: "12.346", y: "-3.500", width: "100.000", height: "0.001" }],
  ];
  for (const [precision, shown] of cases) {
    const page = panelWith(["7: (12.3456,-3.5) - (100,0.00125)"], { precision });
    page.deliver("ZorlatUpdatePanel", item(0, "7", "12.3456", "-3.5", "100", "0.00125"));
    assert.deepEqual(page.view.model.fields, { id: "7", ...shown }, `precision ${precision}`);
  }
  // What the user did not touch goes out as received, never rounded to what the field shows.
  const page = panelWith(["7: (1,2.5) - (3,4)"], { precision: 0 });
  page.deliver("ZorlatUpdatePanel", item(0, "7", "1", "2.5", "3", "4.25"));
  assert.equal(page.view.model.fields.y, "3");
  page.controller.editField("x", "1.23456");
  page.controller.update();
  assert.deepEqual(page.takeSent(), [
    [
      `${PANEL}ZorlatUpdateClicked`,
      "<payload><item>0</item><ID>7</ID><locx>1.23456</locx><locy>2.5</locy><width>3</width><height>4.25</height></payload>",
    ],
  ]);
});

test("an update escapes &, < and </ID> typed in a field", () => {
  const page = panelWith(["7: (1,2) - (3,4)"]);
  page.deliver("ZorlatUpdatePanel", item(0, "7", "1", "2", "3", "4"));
  page.controller.editField("id", "1&2</ID><item>9</item>");
  page.controller.editField("width", "<3");
  page.controller.update();
  assert.deepEqual(page.takeSent(), [
    [
      `${PANEL}ZorlatUpdateClicked`,
      "<payload><item>0</item><ID>1&amp;2&lt;/ID>&lt;item>9&lt;/item></ID><locx>1</locx><locy>2</locy><width>&lt;3</width><height>4</height></payload>",
    ],
  ]);
});

test("autosort shows numeric IDs by value, then the rest as text, and sends the plug-in's index", () => {
  // The same rows and order as the host program's mirror of the panel is tested with.
  const summaries = ["b: (0,0) - (1,1)", "10: (0,0) - (1,1)", "2: (0,0) - (1,1)", "a: (0,0) - (1,1)", "007: (0,0) - (1,1)", "a: b: (0,0) - (1,1)"];
  const sorted = panelWith(summaries, { autosort: 1 });
  assert.deepEqual(
    sorted.view.model.rows.map((r) => [r.text.replace(": (0,0) - (1,1)", ""), r.item]),
    [["2", 2], ["007", 4], ["10", 1], ["a", 3], ["a: b", 5], ["b", 0]],
  );
  for (const [displayIndex, expectedItem] of [[0, 2], [2, 1], [4, 5], [5, 0]]) {
    sorted.controller.selectRow(displayIndex);
    assert.deepEqual(sorted.takeSent(), [
      [
        `${PANEL}ZorlatItemSelect`,
        `<payload><item>${expectedItem}</item><ID></ID><locx></locx><locy></locy><width></width><height></height></payload>`,
      ],
    ], `display row ${displayIndex}`);
  }
  const unsorted = panelWith(summaries, { autosort: 0 });
  assert.deepEqual(unsorted.view.model.rows.map((r) => r.item), [0, 1, 2, 3, 4, 5]);
});

test("Up and Down walk the rows in display order and select each", () => {
  const page = panelWith(["3: (0,0) - (1,1)", "1: (0,0) - (1,1)", "2: (0,0) - (1,1)"], { autosort: 1 });
  const selected = () => page.takeSent().map(([, data]) => Number(/<item>(-?\d+)<\/item>/.exec(data)[1]));
  page.controller.moveSelection(1); // nothing highlighted: the first row shown
  page.controller.moveSelection(1);
  page.controller.moveSelection(1);
  page.controller.moveSelection(1); // at the end: nothing more is sent
  page.controller.moveSelection(-1);
  page.controller.moveSelection("first");
  assert.deepEqual(selected(), [1, 2, 0, 2, 1]);
});

test("hide-all sends true or false", () => {
  const page = panelWith([]);
  page.controller.setHideAll(true);
  page.controller.setHideAll(false);
  assert.deepEqual(page.takeSent(), [
    [`${PANEL}ZorlatHideAllClicked`, "<payload><hide>true</hide></payload>"],
    [`${PANEL}ZorlatHideAllClicked`, "<payload><hide>false</hide></payload>"],
  ]);
});

test("the list copies as tab-separated ID, X, Y, W, H in the order shown", () => {
  const page = panelWith(["12: (1.5,-2) - (30,40)", "3: (0,0) - (5,6)", "a\tb: c: (1,2) - (3,4)"], { autosort: 1, precision: 1 });
  assert.equal(page.controller.tsv(), "3\t0.0\t0.0\t5.0\t6.0\n12\t1.5\t-2.0\t30.0\t40.0\na b: c\t1.0\t2.0\t3.0\t4.0");
});
