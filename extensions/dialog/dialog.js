// The size dialog page: renders the controller's model and hands it the user's actions.

import { closeExtension, on, send } from "../common/transport.js";
import { applyTheme } from "../common/theme.js";
import { createDialogController } from "./dialog-controller.js";
import { cancelsDialog } from "./dialog-keys.js";

const $ = (id) => document.getElementById(id);
const inputs = { width: $("field-width"), height: $("field-height") };
let shownProblem = null;
let offerSelected = false;

const view = {
  render(model) {
    for (const field of ["width", "height"]) {
      if (inputs[field].value !== model[field]) inputs[field].value = model[field];
      inputs[field].setAttribute("aria-invalid", model.problem?.field === field ? "true" : "false");
      inputs[field].disabled = model.done;
    }
    $("size-problem").textContent = model.problem?.message ?? "";
    $("ok-button").disabled = model.done;
    $("cancel-button").disabled = model.done;
    // A refused field takes the focus once, so the user can correct it straight away.
    const problem = model.problem ? `${model.problem.field}:${model.problem.message}` : null;
    if (problem && problem !== shownProblem) inputs[model.problem.field].focus();
    shownProblem = problem;
    // The plug-in's offer arrives selected, so typing replaces it.
    if (!offerSelected && model.width !== "") {
      offerSelected = true;
      inputs.width.focus();
      inputs.width.select();
    }
  },
};

const controller = createDialogController({
  transport: { send, on, close: closeExtension },
  view,
});

for (const field of ["width", "height"])
  inputs[field].addEventListener("input", () => controller.edit(field, inputs[field].value));

// OK and Enter in a field both submit the form.
$("size-form").addEventListener("submit", (event) => {
  event.preventDefault();
  controller.confirm();
});
$("cancel-button").addEventListener("click", () => controller.cancel());
document.addEventListener("keydown", (event) => {
  if (cancelsDialog(event)) {
    event.preventDefault();
    controller.cancel();
  }
});

applyTheme(document);
controller.start();
inputs.width.focus();
