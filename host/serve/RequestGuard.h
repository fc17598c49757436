// Who may talk to the server: a request must name the loopback address and the server's port
// as its Host and come from the page's own origin when it names one (a WebSocket must). The
// socket, which alone reaches the document, must carry the run's token in its query; the page's
// files hold nothing of the user's and need none (a wrong token is refused all the same). No
// cookie carries the token: cookies are scoped by host, not port, so every other server on
// 127.0.0.1 that the browser visits would receive it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host::serve {

struct RequestFacts {
    std::string_view target;  // path and query as sent
    std::optional<std::string_view> host;
    std::optional<std::string_view> origin;
    bool websocket = false;
};

class RequestGuard {
  public:
    RequestGuard(std::string token, uint16_t port);

    bool Allows(const RequestFacts& request) const;
    const std::string& token() const { return token_; }
    // The page's own origin, "http://127.0.0.1:PORT".
    std::string Origin() const;

  private:
    bool TokenMatches(std::string_view given) const;

    std::string token_;
    uint16_t port_;
};

// A fresh token from the system's random source: 32 bytes as 64 hexadecimal digits.
std::string NewToken();

// The value of a query parameter of a target ("/x?a=1&b=2"), without decoding; none when absent.
std::optional<std::string_view> QueryValue(std::string_view target, std::string_view name);
// The path of a target, without its query.
std::string_view TargetPath(std::string_view target);

}  // namespace host::serve
