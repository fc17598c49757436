import assert from "node:assert/strict";
import { test } from "node:test";
import { createDialogController } from "../dialog/dialog-controller.js";
import { cancelsDialog } from "../dialog/dialog-keys.js";
import { readSize } from "../dialog/size-input.js";
import { DIALOG, wire } from "./harness.js";

const kRequest = "<payload><default><height>100</height><width>100</width></default></payload>";
const answer = (width, height, cancelled) =>
  `<payload><width>${width}</width><height>${height}</height><cancelled>${cancelled}</cancelled></payload>`;

function openDialog() {
  const page = wire(createDialogController);
  const ready = page.takeSent();
  page.channel.deliver(`${DIALOG}ZorlatDialogGetParamsReq`, kRequest);
  return { ...page, ready };
}

test("on load the dialog reports ready; the request fills width and height", () => {
  const page = openDialog();
  assert.deepEqual(page.ready, [[`${DIALOG}ZorlatDialogReady`, "<payload></payload>"]]);
  assert.equal(page.view.model.width, "100");
  assert.equal(page.view.model.height, "100");
});

test("OK sends the size with cancelled false and closes the dialog", () => {
  const page = openDialog();
  page.controller.edit("width", "120");
  page.controller.edit("height", " 80,5 ");
  assert.equal(page.controller.confirm(), true);
  assert.deepEqual(page.takeSent(), [[`${DIALOG}ZorlatDialogGetParamsResp`, answer("120", "80.5", "false")]]);
  assert.equal(page.channel.closed, true);
  page.controller.confirm();
  page.controller.cancel();
  assert.deepEqual(page.takeSent(), [], "nothing more once answered");
});

test("Cancel sends cancelled true and closes; an unreadable size is replaced by the offer", () => {
  const page = openDialog();
  page.controller.edit("width", "abc");
  page.controller.edit("height", "50");
  page.controller.cancel();
  assert.deepEqual(page.takeSent(), [[`${DIALOG}ZorlatDialogGetParamsResp`, answer("100", "50", "true")]]);
  assert.equal(page.channel.closed, true);
});

test("OK is refused with an inline message until both values are positive numbers", () => {
  const page = openDialog();
  page.controller.edit("width", "0");
  assert.equal(page.controller.confirm(), false);
  assert.deepEqual(page.view.model.problem, { field: "width", message: "幅には 0 より大きい数値を入力してください。" });
  page.controller.edit("width", "10");
  page.controller.edit("height", "");
  assert.equal(page.controller.confirm(), false);
  assert.deepEqual(page.view.model.problem, { field: "height", message: "高さを入力してください。" });
  assert.deepEqual(page.takeSent(), []);
  assert.equal(page.channel.closed, false);
});

test("what the size fields accept", () => {
  const accepted = [
    ["12", "12"],
    ["12.5", "12.5"],
    ["12,5", "12.5"],
    [".5", "0.5"],
    ["12.", "12"],
    ["+3", "3"],
    ["  7\t", "7"],
    ["\u30008\u3000", "8"],
    ["１２．５", "12.5"],
    ["007", "7"],
    ["12.50", "12.5"],
    ["0.0000001", "0.0000001"],
    ["1000000000000000000000", "1000000000000000000000"],
    ["1,5", "1.5"],
    ["1,50", "1.5"],
    ["1,5000", "1.5"],
    [",500", "0.5"],
    ["1.000", "1"],
  ];
  for (const [typed, sent] of accepted) assert.deepEqual([typed, readSize(typed).text], [typed, sent]);
  const refused = [
    ["", "empty"],
    ["   ", "empty"],
    ["0", "not-positive"],
    ["0.0", "not-positive"],
    ["-5", "not-a-number"],
    ["1e3", "not-a-number"],
    ["1 000", "not-a-number"],
    ["1.000,5", "not-a-number"],
    ["12px", "not-a-number"],
    ["1".repeat(400), "not-a-number"],
    ["<b>", "not-a-number"],
    [".", "not-a-number"],
    ["1,000", "ambiguous-comma"],
    ["１，０００", "ambiguous-comma"],
    ["12,345", "ambiguous-comma"],
    ["1e-7", "not-a-number"],
    ["1e+21", "not-a-number"],
  ];
  for (const [typed, reason] of refused) assert.deepEqual([typed, readSize(typed).reason], [typed, reason]);
});

test("what the dialog sends is plain decimal text, never an exponent", () => {
  for (const typed of ["0.0000001", "0.00000000000000000001", "1000000000000000000000", "123456789012345678901234567890"]) {
    const page = openDialog();
    page.controller.edit("width", typed);
    page.controller.edit("height", typed);
    assert.equal(page.controller.confirm(), true, typed);
    const [[, data]] = page.takeSent();
    assert.equal(data, answer(typed, typed, "false"), typed);
  }
});

test("a comma before exactly three digits is refused with a message, and nothing is sent", () => {
  for (const typed of ["1,000", "１，０００"]) {
    const page = openDialog();
    page.controller.edit("width", typed);
    assert.equal(page.controller.confirm(), false, typed);
    assert.equal(page.view.model.problem.field, "width", typed);
    assert.match(page.view.model.problem.message, /「,」/, typed);
    assert.deepEqual(page.takeSent(), [], typed);
    assert.equal(page.channel.closed, false, typed);
  }
});

test("Escape cancels the dialog, except while an input method is composing", () => {
  const cases = [
    [{ key: "Escape" }, true],
    [{ key: "Escape", isComposing: true }, false],
    [{ key: "Escape", keyCode: 229 }, false],
    [{ key: "Process", keyCode: 229 }, false],
    [{ key: "Enter" }, false],
  ];
  for (const [event, cancels] of cases) assert.equal(cancelsDialog(event), cancels, JSON.stringify(event));
});
