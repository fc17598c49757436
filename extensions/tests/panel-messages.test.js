import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { readInOrder } from "../common/payload.js";
import { PANEL_EVENT_PREFIX, PanelMessageElements } from "../common/wire-names.js";
import { createPanelController } from "../panel/panel-controller.js";
import { wire } from "./harness.js";

// The same cases the host program's mirror of the panel plays (tests/host_program), so that what
// the dump says the panel read cannot drift from what the page reads.
const { cases } = JSON.parse(readFileSync(new URL("./fixtures/panel-messages.json", import.meta.url), "utf8"));

test("the shared cases of the panel's messages are there", () => {
  assert.ok(cases.length > 0);
});

for (const { name, message, read } of cases) {
  const [type, data] = message;
  const eventName = type.slice(PANEL_EVENT_PREFIX.length);
  test(`panel message: ${name}`, () => {
    assert.deepEqual([...readInOrder(data, PanelMessageElements[eventName])], read);
    if (eventName !== "ZorlatUpdatePanel") return;
    // The page shows what it read, however the texts try to look like later elements.
    const page = wire(createPanelController);
    page.channel.deliver(`${PANEL_EVENT_PREFIX}ZorlatAddZorlat`, "<payload><zorlat>1: (0,0) - (1,1)</zorlat></payload>");
    page.channel.deliver(type, data);
    const values = new Map(read);
    const item = Number(values.get("item") ?? "-1");
    const fields = page.view.model.fields;
    if (item < 0) {
      assert.deepEqual(fields, { id: "", x: "", y: "", width: "", height: "" });
    } else {
      const expected = { id: values.get("ID") ?? "", x: values.get("locx") ?? "", y: values.get("locy") ?? "", width: values.get("width") ?? "", height: values.get("height") ?? "" };
      assert.deepEqual(fields, expected);
    }
    assert.equal(page.view.model.hideAll, values.get("visible") === "0");
  });
}
