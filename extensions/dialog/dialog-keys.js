// Which key presses of the size dialog cancel it. Escape pressed while an input method is
// composing belongs to the input method (it drops the composition), not to the dialog; Chromium
// marks such a press with isComposing or with the key code 229.

export function cancelsDialog(event) {
  return event.key === "Escape" && !event.isComposing && event.keyCode !== 229;
}
