// The serve command as a user runs it, on Linux and as the Windows program: it prints its
// page's address, the address answers with the run's token, its socket refuses to open without
// it, and it quits cleanly when the user stops it.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <random>

#include "ServeProcess.h"

namespace serve_test {
namespace {

class Folder {
  public:
    Folder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("zorlat-serve-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string operator/(const char* name) const {
        const std::u8string text = (path_ / name).u8string();
        return std::string(text.begin(), text.end());
    }
    std::string text() const { return *this / ""; }
    std::filesystem::path path(const char* name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

struct Address {
    uint16_t port = 0;
    std::string token;
};

// "http://127.0.0.1:PORT/?token=TOKEN", or nothing.
std::optional<Address> AddressIn(const std::string& line) {
    const std::string start = "http://127.0.0.1:";
    const std::string mark = "/?token=";
    const size_t slash = line.find(mark);
    if (!line.starts_with(start) || slash == std::string::npos) return std::nullopt;
    Address address;
    const char* first = line.data() + start.size();
    const char* last = line.data() + slash;
    const auto [end, error] = std::from_chars(first, last, address.port);
    if (error != std::errc() || end != last || address.port == 0) return std::nullopt;
    address.token = line.substr(slash + mark.size());
    if (address.token.empty()) return std::nullopt;
    return address;
}

// The program started in a fresh folder, its address read from its first line.
struct Started {
    Folder folder;
    ServeProcess serve{
        {"--port", "0", "--prefs", folder / "preferences.json", "--folder", folder.text()}};
    std::string line = serve.ReadLine();
    std::optional<Address> address = AddressIn(line);
};

TEST(ServeProgram, ThePagesAddressAnswersWithTheTokenAndRefusesWithoutIt) {
    Started started;
    const std::optional<Address>& address = started.address;
    ASSERT_TRUE(address) << "printed: '" << started.line << "'";
    const std::string host = "127.0.0.1:" + std::to_string(address->port);
    struct Case {
        const char* what;
        std::string target;
        std::string host;
        int status;
    };
    const Case cases[] = {
        {"the printed address", "/?token=" + address->token, host, 200},
        {"another token", "/?token=" + std::string(address->token.size(), '0'), host, 403},
        {"another host's name", "/?token=" + address->token,
         "zorlat.example:" + std::to_string(address->port), 403},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpStatus(address->port, c.target, c.host), c.status) << c.what;
    // The socket alone reaches the document: it opens with the token and only with it.
    EXPECT_EQ(SocketStatus(address->port, "/socket?token=" + address->token), 101);
    EXPECT_EQ(SocketStatus(address->port, "/socket"), 403) << "no token";
    EXPECT_EQ(SocketStatus(address->port, "/socket?token=" + std::string(64, '0')), 403);
}

TEST(ServeProgram, QuitsCleanlyWhenTheUserStopsIt) {
    Started started;
    ASSERT_TRUE(started.address) << "printed: '" << started.line << "'";
    const std::optional<int> status = started.serve.Quit(20);
    if (!status)
        GTEST_SKIP() << "no console to send Ctrl-Break through (the quit of the Windows program "
                        "under wine is the test serve.windows_program_quits_on_ctrl_c)";
    EXPECT_EQ(*status, 0) << "a clean quit";
    EXPECT_TRUE(std::filesystem::exists(started.folder.path("preferences.json")))
        << "the preferences are written at quit";
}

}  // namespace
}  // namespace serve_test
