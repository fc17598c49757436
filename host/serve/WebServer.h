// The page's server: HTTP for the page and the extensions' files, WebSocket for the messages,
// on 127.0.0.1 only, on one thread of its own. It checks who is asking (RequestGuard), bounds
// what it reads, and hands every message to the input queue; what the main loop produced goes
// out through Send and Broadcast, which only queue it for the server's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "InputQueue.h"
#include "StaticFiles.h"

namespace host::serve {

struct ServerLimits {
    size_t maxMessageBytes = size_t{64} * 1024;
    // Messages a client may send in a second; more get an error and are dropped.
    int maxMessagesPerSecond = 400;
    // Outgoing messages, and their bytes, waiting for a client that does not read before it is
    // disconnected: a page that stops reading cannot grow the server beyond this.
    size_t maxQueuedMessages = 4096;
    size_t maxQueuedBytes = size_t{32} * 1024 * 1024;
    // Connections that have not become a page's socket (which needs the token). Past this the
    // oldest of them is closed, so a burst of them cannot shut the page out.
    size_t maxPlainConnections = 64;
    // After the system refused to accept (out of descriptors), accepting is tried again this late.
    int acceptRetryMilliseconds = 100;
};

class WebServer {
  public:
    WebServer(InputQueue& inputs, StaticFiles files, ServerLimits limits = {});
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Listens on 127.0.0.1 at the port (0: any free one) and starts the server's thread;
    // answers the port. Throws std::runtime_error when it cannot listen.
    uint16_t Start(uint16_t port, const std::string& token);
    // Closes every connection and ends the thread.
    void Stop();

    void Send(uint64_t client, std::string text);
    void Broadcast(std::string text);
    // The same for a text that is kept or sent to several pages: it is not copied.
    void Send(uint64_t client, std::shared_ptr<const std::string> text);
    void Broadcast(std::shared_ptr<const std::string> text);

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host::serve
