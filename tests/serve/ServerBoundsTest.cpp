// What bounds the server's memory: the input queue in messages and bytes, and each client's
// outgoing queue in bytes, past which a client that does not read is let go.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <optional>

#include "InputQueue.h"
#include "RequestGuard.h"
#include "WebServer.h"

namespace host::serve {
namespace {

using namespace std::chrono_literals;

// One test fills an InputQueue by hand; the other three run a WebServer on a loopback port with a
// bound of 1 MiB for each client's outgoing bytes. There the server reports connections and
// disconnections through the queue, and Next takes them out on the test's side. The kConnected
// input has to be awaited before anything is sent, because the client number it carries is what
// Send needs and what the later kDisconnected input is compared with.
Input Message(size_t bytes) { return {Input::Kind::kMessage, 1, std::string(bytes, 'x')}; }

TEST(ServerBoundsTest, TheInputQueueRefusesMessagesPastItsBoundsButNeverConnectionsOrQuitting) {
    struct Case {
        const char* what;
        InputLimits limits;
        std::vector<size_t> accepted;  // message sizes that fit
        size_t refused;                // the size that no longer does
    };
    // By bytes, 600 + 400 makes exactly 1000 and still fits, so the bound is inclusive and one
    // byte more is refused. By count, three messages use only 3 of the 1000 bytes, so it is the
    // count that refuses the fourth. In the last case 1001 bytes are refused even by an empty
    // queue.
    const Case cases[] = {
        {"by count", {3, 1000}, {1, 1, 1}, 1},
        {"by bytes", {100, 1000}, {600, 400}, 1},
        {"one message over the bytes", {100, 1000}, {}, 1001},
    };
    for (const Case& c : cases) {
        InputQueue queue(c.limits);
        for (size_t bytes : c.accepted) EXPECT_TRUE(queue.Push(Message(bytes))) << c.what;
        EXPECT_FALSE(queue.Push(Message(c.refused))) << c.what;
        EXPECT_TRUE(queue.Push({Input::Kind::kDisconnected, 1, {}})) << c.what;
        EXPECT_TRUE(queue.Push({Input::Kind::kQuit, 0, {}})) << c.what;
        // The last case accepted nothing: front() on its empty list would be undefined, and Pop
        // would return the disconnection instead of a message.
        if (!c.accepted.empty()) {
            // Taking one makes room for one of its size again.
            EXPECT_EQ(queue.Pop().text.size(), c.accepted.front()) << c.what;
            // The disconnection and the quit are still queued here and must not use up message
            // room: by count, two messages and these two make four inputs under a limit of 3, and
            // the push still succeeds.
            EXPECT_TRUE(queue.Push(Message(c.accepted.front()))) << c.what;
        }
    }
}

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// A page's socket that connects with the token and then reads nothing.
struct SilentClient {
    // Declared before the socket, which is built on it and must be destroyed first. It is never
    // run, since the client makes blocking calls only.
    asio::io_context io;
    websocket::stream<asio::ip::tcp::socket> ws{io};

    SilentClient(uint16_t port, const std::string& token) {
        asio::ip::tcp::socket& socket = ws.next_layer();
        // A small receive window, so that what the server sends piles up on its side.
        socket.open(asio::ip::tcp::v4());
        // Set between open and connect, because the connection's window is negotiated while
        // connecting.
        socket.set_option(asio::socket_base::receive_buffer_size(4096));
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        const std::string origin = "http://127.0.0.1:" + std::to_string(port);
        ws.set_option(websocket::stream_base::decorator(
            [origin](websocket::request_type& request) { request.set("Origin", origin); }));
        ws.handshake("127.0.0.1:" + std::to_string(port), "/socket?token=" + token);
    }
};

// Inputs of another kind are taken and dropped, so callers must ask in the order they expect. A
// quiet queue is given up after 100 waits of 100 ms, about 10 seconds; each dropped input uses up
// one of the 100 tries.
std::optional<Input> Next(InputQueue& inputs, Input::Kind kind) {
    for (int i = 0; i < 100; ++i) {
        std::optional<Input> input = inputs.PopFor(100ms);
        if (input && input->kind == kind) return input;
    }
    return std::nullopt;
}

TEST(ServerBoundsTest, AClientThatDoesNotReadIsDroppedPastItsOutgoingBytes) {
    InputQueue inputs;
    ServerLimits limits;
    limits.maxQueuedBytes = size_t{1} << 20;
    WebServer server(inputs, StaticFiles(), limits);
    const std::string token = NewToken();
    const uint16_t port = server.Start(0, token);
    SilentClient client(port, token);
    std::optional<Input> connected = Next(inputs, Input::Kind::kConnected);
    ASSERT_TRUE(connected);
    // Eight times the bound; what the kernel's buffers take is far less than that.
    for (int i = 0; i < 32; ++i) server.Send(connected->client, std::string(256 * 1024, 'p'));
    std::optional<Input> gone = Next(inputs, Input::Kind::kDisconnected);
    ASSERT_TRUE(gone) << "the client that does not read was kept";
    EXPECT_EQ(gone->client, connected->client);
    server.Stop();
}

TEST(ServerBoundsTest, ABroadcastPastTheBoundDropsEachSilentClientOnce) {
    InputQueue inputs;
    ServerLimits limits;
    limits.maxQueuedBytes = size_t{1} << 20;
    WebServer server(inputs, StaticFiles(), limits);
    const std::string token = NewToken();
    const uint16_t port = server.Start(0, token);
    SilentClient silent(port, token);
    std::optional<Input> first = Next(inputs, Input::Kind::kConnected);
    SilentClient silentToo(port, token);
    std::optional<Input> second = Next(inputs, Input::Kind::kConnected);
    ASSERT_TRUE(first && second);
    for (int i = 0; i < 32; ++i) server.Broadcast(std::string(256 * 1024, 'b'));
    std::optional<Input> gone = Next(inputs, Input::Kind::kDisconnected);
    std::optional<Input> goneToo = Next(inputs, Input::Kind::kDisconnected);
    ASSERT_TRUE(gone && goneToo);
    // A client dropped twice would report the same number in both disconnections.
    EXPECT_NE(gone->client, goneToo->client);
    server.Stop();
}

TEST(ServerBoundsTest, AClientThatReadsIsKeptHoweverMuchItIsSent) {
    InputQueue inputs;
    ServerLimits limits;
    limits.maxQueuedBytes = size_t{1} << 20;
    WebServer server(inputs, StaticFiles(), limits);
    const std::string token = NewToken();
    const uint16_t port = server.Start(0, token);
    SilentClient client(port, token);
    std::optional<Input> connected = Next(inputs, Input::Kind::kConnected);
    ASSERT_TRUE(connected);
    beast::flat_buffer buffer;
    for (int i = 0; i < 16; ++i) {
        // Each message is read before the next is sent, so at most 256 KiB wait at a time, a
        // quarter of the bound, although the 16 messages add up to 4 MiB.
        server.Send(connected->client, std::string(256 * 1024, 'p'));
        client.ws.read(buffer);
        EXPECT_EQ(buffer.size(), size_t{256} * 1024);
        // read appends to the buffer, so without this the second round would see 512 KiB.
        buffer.consume(buffer.size());
    }
    EXPECT_FALSE(inputs.PopFor(200ms).has_value());
    server.Stop();
}

}  // namespace
}  // namespace host::serve
