// The page's one channel to the host: a WebSocket carrying JSON messages {t: type, ...}.
// The run's token comes from the page's own address.

export function connect(handlers) {
  const token = new URLSearchParams(location.search).get("token") ?? "";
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
    for (const text of pending.splice(0)) socket.send(text);
    handlers.open?.();
  });
  socket.addEventListener("close", () => handlers.close?.());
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
