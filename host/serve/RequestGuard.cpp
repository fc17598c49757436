/*
 * Allows tests Host, Origin and the token in that order, and the first test to fail refuses the
 * request. QueryValue and TargetPath return views into the target, so their results last no longer
 * than its text.
 */
#include "RequestGuard.h"

#include <random>

namespace host::serve {

RequestGuard::RequestGuard(std::string token, uint16_t port)
    : token_(std::move(token)), port_(port) {}

std::string RequestGuard::Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Compares every byte, so the time taken does not tell how much of a guess was right.
bool RequestGuard::TokenMatches(std::string_view given) const {
    if (given.size() != token_.size()) return false;
    unsigned char difference = 0;
    for (size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ token_[i]);
    return difference == 0;
}

bool RequestGuard::Allows(const RequestFacts& request) const {
    const std::string port = std::to_string(port_);
    if (!request.host ||
        (*request.host != "127.0.0.1:" + port && *request.host != "localhost:" + port))
        return false;
    // Browsers leave Origin out of many plain requests, so its absence refuses just a WebSocket.
    if (request.origin) {
        if (*request.origin != Origin() && *request.origin != "http://localhost:" + port)
            return false;
    } else if (request.websocket) {
        return false;
    }
    // With the right Host, "/a.js" passes, while "/a.js?token=bad" and the empty value of
    // "/a.js?token" go to TokenMatches.
    const std::optional<std::string_view> given = QueryValue(request.target, "token");
    if (given) return TokenMatches(*given);
    return !request.websocket;
}

std::string NewToken() {
    std::random_device source;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string token;
    // Eight 32-bit words give eight digits each, low four bits first: a word ending in 0xA3 adds
    // "3", then "a".
    for (int i = 0; i < 8; ++i) {
        uint32_t word = source();
        for (int j = 0; j < 8; ++j, word >>= 4) token += kDigits[word & 0xF];
    }
    return token;
}

std::optional<std::string_view> QueryValue(std::string_view target, std::string_view name) {
    const size_t mark = target.find('?');
    if (mark == std::string_view::npos) return std::nullopt;
    std::string_view query = target.substr(mark + 1);
    while (!query.empty()) {
        // For "b" in "/x?a=1&b=2", end is 3, four characters go, and "b=2" yields "2". The first
        // of two equal names wins.
        const size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        const size_t equals = pair.find('=');
        if (pair.substr(0, equals) == name)
            return equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::string_view TargetPath(std::string_view target) { return target.substr(0, target.find('?')); }

}  // namespace host::serve
