import assert from "node:assert/strict";
import { test } from "node:test";
import { createPanelController } from "../panel/panel-controller.js";
import { createInPageChannel, createTransport } from "../common/transport.js";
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

test("an update escapes &, < and </ID> typed in the ID field", () => {
  const page = panelWith(["7: (1,2) - (3,4)"]);
  page.deliver("ZorlatUpdatePanel", item(0, "7", "1", "2", "3", "4"));
  page.controller.editField("id", "1&2</ID><item>9</item>");
  page.controller.update();
  assert.deepEqual(page.takeSent(), [
    [
      `${PANEL}ZorlatUpdateClicked`,
      "<payload><item>0</item><ID>1&amp;2&lt;/ID>&lt;item>9&lt;/item></ID><locx>1</locx><locy>2</locy><width>3</width><height>4</height></payload>",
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

test("an ID a spreadsheet would take for a formula is copied as text; numbers stay numbers", () => {
  const cases = [
    ["=1+1", "'=1+1"],
    ["+1+1", "'+1+1"],
    ["-1+1", "'-1+1"],
    ["@SUM(A1)", "'@SUM(A1)"],
    ["\t=1", "' =1"],
    ["\r=1", "' =1"],
    ["\tx", "' x"],
    [" =1", "' =1"],
    ["-5", "-5"],
    ["+2.5", "+2.5"],
    ["007", "007"],
    ["a=1", "a=1"],
    ["枠-1", "枠-1"],
  ];
  for (const [id, cell] of cases) {
    const page = panelWith([`${id}: (-1,-2) - (3,4)`]);
    assert.equal(page.controller.tsv(), `${cell}\t-1\t-2\t3\t4`, JSON.stringify(id));
  }
});

// A panel showing frame 7 at list index 0 of two rows.
function showingFrame7() {
  const page = panelWith(["7: (1,2) - (3,4)", "8: (5,6) - (7,8)"]);
  page.deliver("ZorlatUpdatePanel", item(0, "7", "1", "2", "3", "4"));
  return page;
}
const updatesIn = (sent) => sent.filter(([type]) => type === `${PANEL}ZorlatUpdateClicked`).map(([, data]) => data);

test("a second Update waits for the plug-in's answer to the first, which moved the frame in the list", () => {
  const page = showingFrame7();
  page.controller.editField("x", "100");
  assert.equal(page.controller.update(), true);
  assert.equal(page.controller.update(), false, "Enter pressed twice");
  assert.equal(page.view.model.updateEnabled, false);
  assert.equal(updatesIn(page.takeSent()).length, 1);
  // The accepted edit rebuilt the list: frame 7 now stands second.
  page.deliver("ZorlatClearZorlat", "<payload><visible>0</visible></payload>");
  page.deliver("ZorlatAddZorlat", add("8: (5,6) - (7,8)"));
  page.deliver("ZorlatAddZorlat", add("7: (100,2) - (3,4)"));
  assert.equal(page.controller.update(), false, "the list came back without the item message yet");
  page.deliver("ZorlatUpdatePanel", item(1, "7", "100", "2", "3", "4"));
  assert.deepEqual(page.view.model.fields, { id: "7", x: "100", y: "2", width: "3", height: "4" });
  assert.equal(page.view.model.updateEnabled, true);
  assert.equal(page.controller.update(), true);
  assert.deepEqual(updatesIn(page.takeSent()), [
    "<payload><item>1</item><ID>7</ID><locx>100</locx><locy>2</locy><width>3</width><height>4</height></payload>",
  ]);
});

test("a refused Update keeps what the user typed and lets the next one go", () => {
  const page = showingFrame7();
  page.controller.editField("id", "0");
  page.controller.update();
  // The plug-in refused the ID with an alert and sent the frame's item again, with no rebuild.
  page.deliver("ZorlatUpdatePanel", item(0, "7", "1", "2", "3", "4"));
  assert.equal(page.view.model.fields.id, "0");
  page.controller.editField("id", "9");
  assert.equal(page.controller.update(), true);
  assert.equal(updatesIn(page.takeSent()).length, 2);
});

test("without a frame to edit the fields are empty and disabled and nothing is sent", () => {
  const cases = [
    ["before any item message", () => panelWith(["7: (1,2) - (3,4)"])],
    ["after the item message meaning no frame", () => showingFrame7(), [["ZorlatUpdatePanel", item(-1, "", "0", "0", "0", "0")]]],
    ["after a clear that no item message followed", () => showingFrame7(), [["ZorlatClearZorlat", "<payload><visible>0</visible></payload>"], ["ZorlatAddZorlat", add("7: (1,2) - (3,4)")]]],
  ];
  for (const [what, makePage, messages = []] of cases) {
    const page = makePage();
    for (const [name, data] of messages) page.deliver(name, data);
    page.takeSent();
    assert.deepEqual(page.view.model.fields, { id: "", x: "", y: "", width: "", height: "" }, what);
    assert.equal(page.view.model.fieldsEnabled, false, what);
    assert.equal(page.view.model.updateEnabled, false, what);
    page.controller.editField("x", "5");
    assert.equal(page.controller.update(), false, what);
    assert.deepEqual(page.takeSent(), [], what);
  }
});

test("after a rebuild the selected frame is selected again and the next edit goes to it", () => {
  const page = showingFrame7();
  // Moving frame 8 with the selection tool: the list is rebuilt and frame 7 comes back selected.
  page.deliver("ZorlatClearZorlat", "<payload><visible>0</visible></payload>");
  page.deliver("ZorlatAddZorlat", add("8: (15,16) - (7,8)"));
  page.deliver("ZorlatAddZorlat", add("7: (1,2) - (3,4)"));
  page.deliver("ZorlatUpdatePanel", item(1, "7", "1", "2", "3", "4"));
  assert.deepEqual(page.view.model.rows.map((r) => r.selected), [false, true]);
  page.controller.editField("y", "50");
  page.controller.update();
  assert.match(updatesIn(page.takeSent())[0], /^<payload><item>1<\/item><ID>7<\/ID><locx>1<\/locx><locy>50<\/locy>/);
});

test("a message about the same frame keeps a field being typed in; one about another frame replaces it", () => {
  const page = showingFrame7();
  page.controller.editField("x", "12");
  // A document change arrives mid-typing: the list again, and the same frame.
  page.deliver("ZorlatClearZorlat", "<payload><visible>0</visible></payload>");
  page.deliver("ZorlatAddZorlat", add("7: (1,2) - (3,4)"));
  page.deliver("ZorlatAddZorlat", add("8: (5,6) - (7,8)"));
  page.deliver("ZorlatUpdatePanel", item(0, "7", "1", "2", "3", "5"));
  assert.deepEqual(page.view.model.fields, { id: "7", x: "12", y: "2", width: "3", height: "5" });
  // The selection changed to frame 8.
  page.deliver("ZorlatUpdatePanel", item(1, "8", "5", "6", "7", "8"));
  assert.deepEqual(page.view.model.fields, { id: "8", x: "5", y: "6", width: "7", height: "8" });
});

test("X, Y, W and H are read as the user types them and go out as plain decimals, or are refused beside the field", () => {
  const sentAs = [
    ["１００", "100"],
    ["12,5", "12.5"],
    ["１２，５", "12.5"],
    [" -3.50 ", "-3.5"],
    ["－７", "-7"],
    ["+.5", "0.5"],
    ["12.", "12"],
    ["\u300000042\u3000", "42"],
    ["-0", "0"],
    ["1,0000", "1"],
    ["0.0000001", "0.0000001"],
    ["123456789012345678901234", "123456789012345678901234"],
  ];
  for (const [typed, text] of sentAs) {
    const page = showingFrame7();
    page.controller.editField("width", typed);
    assert.equal(page.controller.update(), true, typed);
    assert.match(updatesIn(page.takeSent())[0], new RegExp(`<width>${text.replace(".", "\\.")}</width>`), typed);
  }
  const refused = [
    ["", "数値を入力してください。"],
    ["   ", "数値を入力してください。"],
    ["100pt", "数値として読めません（例: 12.5、-3）。"],
    ["0x10", "数値として読めません（例: 12.5、-3）。"],
    ["1e3", "数値として読めません（例: 12.5、-3）。"],
    ["1 000", "数値として読めません（例: 12.5、-3）。"],
    ["1.000,5", "数値として読めません（例: 12.5、-3）。"],
    ["<3", "数値として読めません（例: 12.5、-3）。"],
    ["--3", "数値として読めません（例: 12.5、-3）。"],
    [".", "数値として読めません（例: 12.5、-3）。"],
    ["1,000", "「,」の後の 3 桁は桁区切りか小数点か分かりません。小数点は「.」で入力してください。"],
    ["１，０００", "「,」の後の 3 桁は桁区切りか小数点か分かりません。小数点は「.」で入力してください。"],
    ["9".repeat(400), "値が大きすぎます。"],
  ];
  for (const [typed, message] of refused) {
    const page = showingFrame7();
    page.controller.editField("height", typed);
    assert.equal(page.controller.update(), false, JSON.stringify(typed));
    assert.deepEqual(page.takeSent(), [], JSON.stringify(typed));
    assert.equal(page.view.model.errors.height, message, JSON.stringify(typed));
    assert.equal(page.view.model.updateEnabled, true, "a refused field leaves Update enabled");
    page.controller.editField("height", "4");
    assert.equal(page.view.model.errors.height, null, "typing again clears the message");
  }
});

test("an edge that would not be a finite number is refused beside its extent", () => {
  const big = "1" + "0".repeat(308); // 1e308: finite, twice is not
  const cases = [
    [{ x: big, width: big }, "width"],
    [{ y: `-${big}`, height: big }, "height"],
  ];
  for (const [typed, field] of cases) {
    const page = showingFrame7();
    for (const [name, value] of Object.entries(typed)) page.controller.editField(name, value);
    assert.equal(page.controller.update(), false, field);
    assert.deepEqual(page.takeSent(), []);
    assert.equal(page.view.model.errors[field], "枠の端が大きすぎる値になります。");
  }
});

test("a burst of messages renders once when the page batches renders", () => {
  // The page's scheduler keeps the latest render and runs it when the messages pause.
  let pending = null;
  const channel = createInPageChannel();
  const view = { renders: 0, model: null, render(model) { this.renders += 1; this.model = model; } };
  const controller = createPanelController({ transport: createTransport(channel), view, schedule: (render) => (pending = render) });
  controller.start();
  const flush = () => {
    pending?.();
    pending = null;
  };
  flush();
  view.renders = 0;
  channel.deliver(`${PANEL}ZorlatClearZorlat`, "<payload><visible>0</visible></payload>");
  for (let i = 1; i <= 1000; i += 1) channel.deliver(`${PANEL}ZorlatAddZorlat`, add(`${i}: (0,0) - (1,1)`));
  channel.deliver(`${PANEL}ZorlatUpdatePanel`, item(999, "1000", "0", "0", "1", "1"));
  flush();
  assert.equal(view.renders, 1);
  assert.equal(view.model.count, 1000);
  assert.equal(view.model.rows[999].selected, true);
});
