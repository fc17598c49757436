/*
 * Checks which requests a RequestGuard, made from a token and a port, lets through. The allowed
 * rows of the table are the baseline; a refused row drops, adds or alters one part, so a failure
 * points at that part. The second test looks at the tokens themselves.
 */
#include <gtest/gtest.h>

#include "RequestGuard.h"

namespace host::serve {
namespace {

struct GuardCase {
    const char* what;
    // The table fills it in this order: target, Host, Origin, Cookie, and whether a socket is
    // asked for.
    RequestFacts request;
    bool allowed;
};

TEST(RequestGuardTest, OnlyTheLoopbackHostThePagesOriginAndTheTokenGetIn) {
    const std::string token = NewToken();
    const RequestGuard guard(token, 8123);
    const std::string withToken = "/?token=" + token;
    // Other cookies stand on both sides, so the guard has to find its own by name.
    const std::string cookie = "a=1; zorlat_token=" + token + "; b=2";
    const std::string socket = "/socket?token=" + token;
    // The token ends withToken, so this keeps its first 63 digits, which a prefix comparison would
    // accept.
    const std::string shortToken = withToken.substr(0, withToken.size() - 1);
    // As long as a real token, so its length cannot be what refuses it.
    const std::string wrongCookie = "zorlat_token=" + std::string(64, '0');
    const GuardCase cases[] = {
        {"token in the query", {withToken, "127.0.0.1:8123", {}, {}, false}, true},
        {"token in the cookie",
         {"/main.js", "127.0.0.1:8123", "http://127.0.0.1:8123", cookie, false},
         true},
        {"socket with token and origin",
         {socket, "127.0.0.1:8123", "http://127.0.0.1:8123", {}, true},
         true},
        {"no token", {"/", "127.0.0.1:8123", {}, {}, false}, false},
        {"a wrong cookie", {"/", "127.0.0.1:8123", {}, wrongCookie, false}, false},
        {"a token one byte short", {shortToken, "127.0.0.1:8123", {}, {}, false}, false},
        {"no Host", {withToken, {}, {}, {}, false}, false},
        {"a foreign Host", {withToken, "evil.example:8123", {}, {}, false}, false},
        {"another port", {withToken, "127.0.0.1:8124", {}, {}, false}, false},
        {"a foreign Origin",
         {withToken, "127.0.0.1:8123", "http://evil.example", {}, false},
         false},
        {"a socket without Origin", {socket, "127.0.0.1:8123", {}, {}, true}, false},
    };
    for (const GuardCase& c : cases) EXPECT_EQ(guard.Allows(c.request), c.allowed) << c.what;
}

TEST(RequestGuardTest, TokensAreFreshAndLong) {
    const std::string a = NewToken();
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, NewToken());
}

}  // namespace
}  // namespace host::serve
