// The size dialog's logic, free of the DOM: it asks the plug-in for the preset size, lets the
// user change it, checks the answer and sends it, then closes itself. The transport is
// {send(eventName, payloadText), on(eventName, handler), close()}.

import { DialogEvents, Elements } from "../common/wire-names.js";
import { emptyPayload, extractElement, sizeResponsePayload } from "../common/payload.js";
import { DialogTexts } from "./dialog-texts.js";
import { readSize } from "./size-input.js";

export function createDialogController({ transport, view }) {
  const state = {
    width: "",
    height: "",
    preset: { width: "", height: "" }, // the plug-in's offer, sent back by a cancel when needed
    problem: null, // {field: "width" | "height", message}
    done: false, // answered: nothing more is sent
  };

  const model = () => ({
    width: state.width,
    height: state.height,
    problem: state.problem ? { ...state.problem } : null,
    done: state.done,
  });
  const render = () => view.render(model());

  function onParamsRequest(data) {
    const preset = extractElement(data, Elements.sizeDefault) ?? "";
    state.preset = {
      width: extractElement(preset, Elements.width) ?? "",
      height: extractElement(preset, Elements.height) ?? "",
    };
    state.width = state.preset.width;
    state.height = state.preset.height;
    state.problem = null;
    render();
  }

  function edit(field, value) {
    if (field !== "width" && field !== "height") return;
    state[field] = String(value);
    if (state.problem?.field === field) state.problem = null;
    render();
  }

  function answer(width, height, cancelled) {
    state.done = true;
    transport.send(DialogEvents.getParamsResponse, sizeResponsePayload({ width, height, cancelled }));
    render();
    transport.close();
  }

  // OK or Enter: refused with a message at the first field that is not a positive number.
  function confirm() {
    if (state.done) return false;
    const width = readSize(state.width);
    const height = readSize(state.height);
    for (const [field, read] of [["width", width], ["height", height]]) {
      if (!read.ok) {
        state.problem = { field, message: DialogTexts.problems[read.reason](DialogTexts[field]) };
        render();
        return false;
      }
    }
    state.problem = null;
    answer(width.text, height.text, false);
    return true;
  }

  // Cancel or Escape. The plug-in reads the numbers of a cancel too, so valid ones are sent:
  // the typed size when it reads, otherwise the plug-in's own offer.
  function cancel() {
    if (state.done) return;
    const width = readSize(state.width);
    const height = readSize(state.height);
    answer(width.ok ? width.text : state.preset.width, height.ok ? height.text : state.preset.height, true);
  }

  function start() {
    transport.on(DialogEvents.getParamsRequest, onParamsRequest);
    render();
    transport.send(DialogEvents.dialogReady, emptyPayload());
  }

  return { start, model, edit, confirm, cancel };
}
