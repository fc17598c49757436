// The page's one channel to the host: a WebSocket carrying JSON messages {t: type, ...}.
// The socket carries the run's token (token.js); the server refuses it without.

export function connect(handlers, token) {
  if (!token) {
    queueMicrotask(() => handlers.missingToken?.());
    return { send() {}, sendRaw() {}, open: false };
  }
  let opened = false;
  const socket = new WebSocket(`ws://${location.host}/socket?token=${encodeURIComponent(token)}`);
  const pending = [];
  const connection = {
    send(message) {
      const text = JSON.stringify(message);
      if (socket.readyState === WebSocket.OPEN) socket.send(text);
      else if (socket.readyState === WebSocket.CONNECTING) pending.push(text);
    },
    sendRaw(text) {
      socket.send(text);
    },
    get open() {
      return socket.readyState === WebSocket.OPEN;
    },
  };
  socket.addEventListener("open", () => {
    opened = true;
    for (const text of pending.splice(0)) socket.send(text);
    handlers.open?.();
  });
  // A socket that never opened was refused (a token of an earlier run) or found no host.
  socket.addEventListener("close", () => (opened ? handlers.close?.() : handlers.refused?.()));
  socket.addEventListener("message", (event) => {
    let message;
    try {
      message = JSON.parse(event.data);
    } catch {
      return;
    }
    const handler = handlers[message.t];
    if (handler) handler(message);
  });
  return connection;
}
