/*
 * Checks which requests a guard built from a token and a port lets in, and what the tokens look
 * like. A table pairs request facts with the expected verdict and runs them through one guard, so
 * the rows share its token and port 8123. Refused rows mostly spoil one fact of an allowed one,
 * which shows what the refusal hangs on.
 */
#include <gtest/gtest.h>

#include "RequestGuard.h"

namespace host::serve {
namespace {

struct GuardCase {
    const char* what;
    RequestFacts request;
    bool allowed;
};

TEST(RequestGuardTest, OnlyTheLoopbackHostThePagesOriginAndForTheSocketTheTokenGetIn) {
    const std::string token = NewToken();
    const RequestGuard guard(token, 8123);
    const std::string withToken = "/?token=" + token;
    const std::string socket = "/socket?token=" + token;
    // The token ends the target, so dropping the last character leaves 63 of its 64 digits.
    const std::string shortToken = withToken.substr(0, withToken.size() - 1);
    // As long as a real token, so its length cannot be what refuses it.
    const std::string wrongSocket = "/socket?token=" + std::string(64, '0');
    const GuardCase cases[] = {
        {"the page with its token", {withToken, "127.0.0.1:8123", {}, false}, true},
        {"the page's files without a token",
         {"/main.js", "127.0.0.1:8123", "http://127.0.0.1:8123", false},
         true},
        {"socket with token and origin",
         {socket, "127.0.0.1:8123", "http://127.0.0.1:8123", true},
         true},
        {"a socket without the token",
         {"/socket", "127.0.0.1:8123", "http://127.0.0.1:8123", true},
         false},
        {"a socket with a wrong token",
         {wrongSocket, "127.0.0.1:8123", "http://127.0.0.1:8123", true},
         false},
        {"a token one byte short", {shortToken, "127.0.0.1:8123", {}, false}, false},
        {"no Host", {withToken, {}, {}, false}, false},
        {"a foreign Host", {withToken, "evil.example:8123", {}, false}, false},
        {"a foreign Host without a token", {"/", "evil.example:8123", {}, false}, false},
        {"another port", {withToken, "127.0.0.1:8124", {}, false}, false},
        {"a foreign Origin", {withToken, "127.0.0.1:8123", "http://evil.example", false}, false},
        {"a foreign Origin for a file",
         {"/main.js", "127.0.0.1:8123", "http://127.0.0.1:8124", false},
         false},
        {"a socket without Origin", {socket, "127.0.0.1:8123", {}, true}, false},
    };
    // Without c.what a failure would not tell which row it came from.
    for (const GuardCase& c : cases) EXPECT_EQ(guard.Allows(c.request), c.allowed) << c.what;
}

TEST(RequestGuardTest, TokensAreFreshAndLong) {
    const std::string a = NewToken();
    EXPECT_EQ(a.size(), 64u);
    // npos means that no character falls outside lowercase hex, so a token fits into a URL query
    // without escaping.
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A second call must differ, so a constant or cached token fails here.
    EXPECT_NE(a, NewToken());
}

}  // namespace
}  // namespace host::serve
