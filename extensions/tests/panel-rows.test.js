import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { createPanelController } from "../panel/panel-controller.js";
import { wire } from "./harness.js";

// The same cases the host program's mirror of the panel plays (tests/host_program), so that the
// dump's rows cannot drift from what the page shows.
const { cases } = JSON.parse(readFileSync(new URL("./fixtures/panel-rows.json", import.meta.url), "utf8"));

test("the shared cases of the panel's rows are there", () => {
  assert.ok(cases.length > 0);
});

for (const { name, messages, rows } of cases) {
  test(`panel rows: ${name}`, () => {
    const page = wire(createPanelController);
    for (const [type, data] of messages) page.channel.deliver(type, data);
    assert.deepEqual(
      page.view.model.rows.map((row) => row.text),
      rows,
    );
  });
}
