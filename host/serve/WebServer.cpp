/*
 * Turns local TCP connections into file answers or long-lived page sockets. An accepted connection
 * goes through ReadRequest and Answer, then back to ReadRequest while it is kept alive, or once
 * into Upgrade, which moves its stream into a Socket. From there Read feeds the input queue, while
 * Send and Broadcast post to the loop, where Queue and WriteNext send one message at a time. The
 * connection state has no lock: it belongs to the thread that runs io_, and Start and Stop touch
 * it directly only while that thread is not running.
 */
#include "WebServer.h"

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "RequestGuard.h"

namespace host::serve {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using Tcp = asio::ip::tcp;

namespace {

constexpr char kSocketPath[] = "/socket";
// A request over either limit makes the read fail, and its connection is let go without an answer.
constexpr size_t kMaxHeaderBytes = size_t{8} * 1024;
constexpr size_t kMaxBodyBytes = size_t{4} * 1024;
// The page loads only its own files and talks only to its own server; frames of its own origin.
constexpr char kContentSecurityPolicy[] =
    "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: blob:; "
    "connect-src 'self'; frame-src 'self'; frame-ancestors 'self'; object-src 'none'";

// An absent header gives nullopt, which keeps it apart from an empty one. The view points into the
// request, so it is valid only as long as the request is.
std::optional<std::string_view> Header(const http::request<http::string_body>& request,
                                       http::field field) {
    auto found = request.find(field);
    if (found == request.end()) return std::nullopt;
    return std::string_view(found->value().data(), found->value().size());
}

}  // namespace

class WebServer::Impl {
  public:
    Impl(InputQueue& inputs, StaticFiles files, ServerLimits limits)
        : inputs_(inputs), files_(std::move(files)), limits_(limits) {}

    struct Socket;

    // Runs on the caller's thread. What open and set_option throw is a
    // boost::system::system_error, which is a std::runtime_error too, so callers need to catch
    // only that type.
    uint16_t Start(uint16_t port, const std::string& token) {
        const Tcp::endpoint at(asio::ip::make_address("127.0.0.1"), port);
        acceptor_.open(at.protocol());
        // On POSIX systems this lets the port be bound again while connections of an earlier run
        // linger in TIME_WAIT.
        acceptor_.set_option(asio::socket_base::reuse_address(true));
        boost::system::error_code error;
        acceptor_.bind(at, error);
        if (error)
            throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                                     error.message());
        acceptor_.listen(asio::socket_base::max_listen_connections, error);
        if (error) throw std::runtime_error("cannot listen: " + error.message());
        // With port 0 the system picks the port, so the real one is known only after the bind.
        const uint16_t bound = acceptor_.local_endpoint().port();
        // The guard needs the bound port and has to exist before the first Accept, because Answer
        // dereferences it without a check.
        guard_.emplace(token, bound);
        Accept();
        // The pending accept gives the loop work; without it run() would return at once and the
        // thread would end.
        thread_ = std::thread([this] { io_.run(); });
        return bound;
    }

    void Stop() {
        // A second call, such as the destructor's after an explicit Stop, ends here, as does a
        // Stop without a Start.
        if (!thread_.joinable()) return;
        // Posted, since the acceptor, the timer and the sockets may be in use on the loop's
        // thread. Closing the acceptor and cancelling the timer make their handlers return without
        // accepting again.
        asio::post(io_, [this] {
            boost::system::error_code ignored;
            acceptor_.close(ignored);
            retry_.cancel();
            for (auto& [id, socket] : sockets_) CloseSocket(*socket);
        });
        // The closes finish within a moment; after that the loop is stopped whatever remains.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        io_.stop();
        thread_.join();
        // Only after the join is the map free of the other thread.
        sockets_.clear();
    }

    // A client that has left is no error: its id is not found and the text is dropped.
    void Send(uint64_t client, std::shared_ptr<const std::string> text) {
        asio::post(io_, [this, client, text = std::move(text)] {
            auto found = sockets_.find(client);
            // A copy: dropping the socket on the way erases the map's pointer.
            if (found != sockets_.end()) Queue(std::shared_ptr<Socket>(found->second), text);
        });
    }

    void Broadcast(std::shared_ptr<const std::string> text) {
        asio::post(io_, [this, text = std::move(text)] {
            // A client dropped on the way leaves the map: the loop goes over a copy.
            std::vector<std::shared_ptr<Socket>> all;
            all.reserve(sockets_.size());
            for (const auto& [id, socket] : sockets_) all.push_back(socket);
            for (const auto& socket : all) Queue(socket, text);
        });
    }

    // Lives through the handlers that capture it: once no read or write is pending, the last
    // pointer goes and the stream closes with it.
    struct Connection : std::enable_shared_from_this<Connection> {
        explicit Connection(Tcp::socket s) : stream(std::move(s)) {}
        beast::tcp_stream stream;
        beast::flat_buffer buffer;
        // A parser reads one message only, so ReadRequest makes a new one for each request.
        std::optional<http::request_parser<http::string_body>> parser;
    };

    struct Socket {
        explicit Socket(beast::tcp_stream s) : ws(std::move(s)) {}
        uint64_t id = 0;
        websocket::stream<beast::tcp_stream> ws;
        beast::flat_buffer buffer;
        // The front entry is the one being written while `writing` is set; it stays until its
        // write is done. outgoingBytes is the sum of the sizes of all entries, that one included.
        std::deque<std::shared_ptr<const std::string>> outgoing;
        size_t outgoingBytes = 0;
        // A WebSocket stream allows one write at a time; this flag keeps Queue from starting a
        // second.
        bool writing = false;
        // Set by Drop or CloseSocket and never cleared; from then on Queue ignores new texts and
        // WriteNext starts no write.
        bool closing = false;
        std::chrono::steady_clock::time_point windowStart{};
        int messagesInWindow = 0;
    };

  private:
    void Accept() {
        acceptor_.async_accept([this](boost::system::error_code error, Tcp::socket socket) {
            // Stop may close the acceptor after an accept has succeeded but before this handler
            // runs, so the error alone does not tell; the open check covers that case.
            if (error == asio::error::operation_aborted || !acceptor_.is_open()) return;
            if (error) {
                // Out of descriptors, or another passing refusal: the connection waits in the
                // backlog, and accepting resumes once descriptors are free again.
                retry_.expires_after(std::chrono::milliseconds(limits_.acceptRetryMilliseconds));
                retry_.async_wait([this](boost::system::error_code waited) {
                    // A cancelled wait comes back with an error, which keeps Stop from being
                    // followed by a new accept.
                    if (!waited) Accept();
                });
                return;
            }
            // Small messages go out at once: a drag is a stream of them.
            boost::system::error_code ignored;
            socket.set_option(Tcp::no_delay(true), ignored);
            auto connection = std::make_shared<Connection>(std::move(socket));
            KeepWithinPlainLimit(connection);
            ReadRequest(connection);
            Accept();
        });
    }

    // Counts the connections that are not a page's socket yet; past the limit the oldest goes.
    void KeepWithinPlainLimit(const std::shared_ptr<Connection>& connection) {
        // The list holds weak pointers, so it keeps no connection alive. Finished connections and
        // those that became a Socket have expired and are taken out before counting.
        plain_.remove_if([](const std::weak_ptr<Connection>& c) { return c.expired(); });
        // Makes room for the newcomer: with a limit of 64 and 64 live entries, the front one is
        // closed and removed, and the push brings the list back to 64.
        while (plain_.size() >= limits_.maxPlainConnections) {
            if (std::shared_ptr<Connection> oldest = plain_.front().lock()) {
                boost::system::error_code ignored;
                // Closing makes the pending read or write fail, and its handler then releases the
                // connection.
                oldest->stream.socket().close(ignored);
            }
            plain_.pop_front();
        }
        plain_.push_back(connection);
    }

    void ReadRequest(const std::shared_ptr<Connection>& connection) {
        connection->parser.emplace();
        connection->parser->header_limit(kMaxHeaderBytes);
        connection->parser->body_limit(kMaxBodyBytes);
        // Set anew for each request, so a kept-alive connection that stays idle ends after 30
        // seconds as well.
        connection->stream.expires_after(std::chrono::seconds(30));
        http::async_read(connection->stream, connection->buffer, *connection->parser,
                         [this, connection](boost::system::error_code error, size_t) {
                             if (error) return;
                             Answer(connection, connection->parser->release());
                         });
    }

    template <class Body>
    void Write(const std::shared_ptr<Connection>& connection, http::response<Body> response) {
        // async_write only refers to the message, so it is held on the heap and captured by the
        // handler until the write has ended.
        auto shared = std::make_shared<http::response<Body>>(std::move(response));
        shared->set(http::field::server, "zorlat-host");
        shared->set("Content-Security-Policy", kContentSecurityPolicy);
        shared->set("X-Content-Type-Options", "nosniff");
        shared->set(http::field::cache_control, "no-store");
        shared->set("Referrer-Policy", "no-referrer");
        // Derives the Content-Length from the body, so the body has to be complete by now.
        shared->prepare_payload();
        http::async_write(connection->stream, *shared,
                          [this, connection, shared](boost::system::error_code error, size_t) {
                              // need_eof is true when the answer ends the connection, as with
                              // keepAlive false; otherwise the same connection waits for its next
                              // request.
                              if (error || shared->need_eof()) {
                                  boost::system::error_code ignored;
                                  connection->stream.socket().shutdown(Tcp::socket::shutdown_send,
                                                                       ignored);
                                  return;
                              }
                              ReadRequest(connection);
                          });
    }

    void Plain(const std::shared_ptr<Connection>& connection, unsigned version, bool keepAlive,
               http::status status, std::string text) {
        http::response<http::string_body> response{status, version};
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.keep_alive(keepAlive);
        response.body() = std::move(text);
        Write(connection, std::move(response));
    }

    // The checks go from who asks to what is asked: repeated headers, the guard, then path and
    // method. A request the guard refuses gets 403 whether or not its path exists. The views in
    // `facts` point into the request and are not kept past this call.
    void Answer(const std::shared_ptr<Connection>& connection,
                const http::request<http::string_body>& request) {
        const std::string_view target(request.target().data(), request.target().size());
        RequestFacts facts;
        facts.target = target;
        facts.host = Header(request, http::field::host);
        facts.origin = Header(request, http::field::origin);
        facts.websocket = websocket::is_upgrade(request);
        // Two Host headers could each be read differently by the guard and by what follows.
        if (request.count(http::field::host) > 1 || request.count(http::field::origin) > 1)
            return Plain(connection, request.version(), false, http::status::bad_request,
                         "one Host and at most one Origin, please\n");
        if (!guard_->Allows(facts))
            return Plain(connection, request.version(), false, http::status::forbidden,
                         "forbidden\n");
        const std::string_view path = TargetPath(target);
        if (facts.websocket) {
            if (path != kSocketPath)
                return Plain(connection, request.version(), false, http::status::not_found,
                             "not found\n");
            return Upgrade(connection, request);
        }
        if (request.method() != http::verb::get && request.method() != http::verb::head)
            return Plain(connection, request.version(), false, http::status::method_not_allowed,
                         "only GET\n");
        std::optional<StaticFile> file = files_.Find(path);
        if (!file)
            return Plain(connection, request.version(), request.keep_alive(),
                         http::status::not_found, "not found\n");
        http::response<http::string_body> response{http::status::ok, request.version()};
        response.set(http::field::content_type, file->contentType);
        response.keep_alive(request.keep_alive());
        if (request.method() != http::verb::head) response.body() = std::move(file->body);
        Write(connection, std::move(response));
    }

    // Moves the stream out of the connection, which must not be read or written afterwards. The
    // Connection then expires and no longer counts as a plain one.
    void Upgrade(const std::shared_ptr<Connection>& connection,
                 const http::request<http::string_body>& request) {
        auto socket = std::make_shared<Socket>(std::move(connection->stream));
        // Ids start at 1 and are not reused, so a late Send to a client that left cannot reach
        // another. A failed handshake leaves a gap.
        socket->id = ++lastId_;
        socket->ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        // A longer message makes the read fail, which ends the client through Gone.
        socket->ws.read_message_max(limits_.maxMessageBytes);
        socket->ws.text(true);
        socket->ws.async_accept(request, [this, socket](boost::system::error_code error) {
            if (error) return;
            // Entered only after the handshake, so that no Broadcast writes to the socket before
            // it. The connected input is pushed before the first Read, ahead of the client's
            // messages.
            sockets_[socket->id] = socket;
            inputs_.Push({Input::Kind::kConnected, socket->id, {}});
            Read(socket);
        });
    }

    void Read(const std::shared_ptr<Socket>& socket) {
        socket->ws.async_read(socket->buffer, [this, socket](boost::system::error_code error,
                                                             size_t) {
            if (error) return Gone(socket);
            std::string text = beast::buffers_to_string(socket->buffer.data());
            // The text is a copy; without emptying the buffer the next message would be appended
            // to this one.
            socket->buffer.consume(socket->buffer.size());
            // One error answer at most goes out per message. A binary message is refused before
            // WithinRate and does not count towards the rate.
            if (!socket->ws.got_text())
                Queue(socket, std::string(R"({"t":"error","message":"messages are JSON text"})"));
            else if (!WithinRate(*socket))
                Queue(socket,
                      std::string(
                          R"({"t":"error","message":"too many messages; this one was dropped"})"));
            else if (!inputs_.Push({Input::Kind::kMessage, socket->id, std::move(text)}))
                Queue(
                    socket,
                    std::string(
                        R"({"t":"error","message":"the host is busy; this message was dropped"})"));
            // Also reached when Queue has just dropped the socket: the read then fails on the
            // closed connection, and Gone finds nothing left to report.
            Read(socket);
        });
    }

    // Counts in windows of at least a second, each begun by the first message after the last one
    // ran out. With a limit of 400, message 401 of a window is refused; refused ones count too,
    // and the first message a second or more after the start counts as 1 again.
    bool WithinRate(Socket& socket) {
        const auto now = std::chrono::steady_clock::now();
        if (now - socket.windowStart >= std::chrono::seconds(1)) {
            socket.windowStart = now;
            socket.messagesInWindow = 0;
        }
        return ++socket.messagesInWindow <= limits_.maxMessagesPerSecond;
    }

    void Gone(const std::shared_ptr<Socket>& socket) {
        // The caller's pointer may be the map's own, which the erase destroys.
        const uint64_t id = socket->id;
        // Both a failed read and Drop end here; only the first to erase the id pushes the
        // disconnect, so a client is reported gone once.
        if (sockets_.erase(id) == 0) return;
        inputs_.Push({Input::Kind::kDisconnected, id, {}});
    }

    void Queue(const std::shared_ptr<Socket>& socket, std::string text) {
        Queue(socket, std::make_shared<const std::string>(std::move(text)));
    }
    void Queue(const std::shared_ptr<Socket>& socket, std::shared_ptr<const std::string> text) {
        if (socket->closing) return;
        // The bytes are compared by subtraction, which cannot wrap because outgoingBytes never
        // passes the limit. With 31 MiB of 32 waiting, a text of 1 MiB still fits and one byte
        // more drops the client.
        if (socket->outgoing.size() >= limits_.maxQueuedMessages ||
            text->size() > limits_.maxQueuedBytes - socket->outgoingBytes) {
            // A page that does not read is let go rather than held in memory.
            Drop(socket);
            return;
        }
        socket->outgoingBytes += text->size();
        socket->outgoing.push_back(std::move(text));
        // If a write is under way, its handler goes on to this text by itself.
        if (!socket->writing) WriteNext(socket);
    }

    void WriteNext(const std::shared_ptr<Socket>& socket) {
        if (socket->outgoing.empty() || socket->closing) {
            socket->writing = false;
            return;
        }
        socket->writing = true;
        // A pointer of its own keeps the bytes alive for the write even when Drop clears the queue
        // meanwhile.
        auto text = socket->outgoing.front();
        socket->ws.async_write(asio::buffer(*text),
                               [this, socket, text](boost::system::error_code error, size_t) {
                                   // An empty queue means that Drop cleared it during the write:
                                   // there is no front to subtract or remove.
                                   if (error || socket->outgoing.empty()) {
                                       socket->writing = false;
                                       return;
                                   }
                                   socket->outgoingBytes -= socket->outgoing.front()->size();
                                   socket->outgoing.pop_front();
                                   WriteNext(socket);
                               });
    }

    // A client that does not read would not read a close either: its connection is cut, and what
    // waited for it is freed at once.
    void Drop(const std::shared_ptr<Socket>& socket) {
        // Set before anything else, so that no later Queue fills the queue again while the pending
        // handlers run out.
        socket->closing = true;
        socket->outgoing.clear();
        socket->outgoingBytes = 0;
        boost::system::error_code ignored;
        beast::get_lowest_layer(socket->ws).socket().close(ignored);
        Gone(socket);
    }

    // Starts the polite close with a close frame. The entry stays in the map, since Stop is
    // iterating over it; the failing read removes it later.
    void CloseSocket(Socket& socket) {
        if (socket.closing) return;
        socket.closing = true;
        socket.ws.async_close(websocket::close_code::going_away, [](boost::system::error_code) {});
    }

    InputQueue& inputs_;
    StaticFiles files_;
    ServerLimits limits_;
    // Declared before the acceptor, the timer and the sockets, so that it is destroyed after them;
    // they all use it.
    asio::io_context io_;
    Tcp::acceptor acceptor_{io_};
    asio::steady_timer retry_{io_};
    std::list<std::weak_ptr<Connection>> plain_;
    // Empty until Start knows the bound port.
    std::optional<RequestGuard> guard_;
    std::map<uint64_t, std::shared_ptr<Socket>> sockets_;
    uint64_t lastId_ = 0;
    std::thread thread_;
};

WebServer::WebServer(InputQueue& inputs, StaticFiles files, ServerLimits limits)
    : impl_(std::make_unique<Impl>(inputs, std::move(files), limits)) {}

// A std::thread that is still joinable when destroyed ends the program, so the join in Stop has to
// come first.
WebServer::~WebServer() { Stop(); }

uint16_t WebServer::Start(uint16_t port, const std::string& token) {
    return impl_->Start(port, token);
}
void WebServer::Stop() { impl_->Stop(); }
void WebServer::Send(uint64_t client, std::string text) {
    impl_->Send(client, std::make_shared<const std::string>(std::move(text)));
}
// The text is wrapped once, and every client's queue then shares that one string.
void WebServer::Broadcast(std::string text) {
    impl_->Broadcast(std::make_shared<const std::string>(std::move(text)));
}
void WebServer::Send(uint64_t client, std::shared_ptr<const std::string> text) {
    impl_->Send(client, std::move(text));
}
void WebServer::Broadcast(std::shared_ptr<const std::string> text) {
    impl_->Broadcast(std::move(text));
}

}  // namespace host::serve
