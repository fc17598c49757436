// A page's controller wired to an in-page channel through the real transport module, and a view
// that keeps the last model it was given.
import { createInPageChannel, createTransport } from "../common/transport.js";

export function wire(createController) {
  const channel = createInPageChannel();
  const view = { model: null, renders: 0, render(model) { this.model = model; this.renders++; } };
  const controller = createController({ transport: createTransport(channel), view });
  controller.start();
  // What the page sent since the last call, as [type, data] pairs.
  const takeSent = () => channel.sent.splice(0).map(({ type, data }) => [type, data]);
  return { channel, view, controller, takeSent };
}

export const PANEL = "com.queltar.zorlat.panel.";
export const DIALOG = "com.queltar.zorlat.dialog.";
