// `zorlat-host serve` as a user starts it: a program of its own, from the build's folder, its
// standard output read by the test, and stopped as the user stops it (Ctrl-C on Linux,
// Ctrl-Break on Windows), so that the test sees how it ends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace serve_test {

class ServeProcess {
  public:
    // Starts the program beside this test's with `serve` and the arguments (UTF-8).
    explicit ServeProcess(const std::vector<std::string>& arguments);
    // Ends the program by force if it still runs.
    ~ServeProcess();
    ServeProcess(const ServeProcess&) = delete;
    ServeProcess& operator=(const ServeProcess&) = delete;

    // The next line of its standard output without the line end; empty at its end.
    std::string ReadLine();
    // Asks it to quit as the user does and waits; its exit status, or -1 when it had to be
    // ended by force after the seconds given. Nothing when it could not be asked (on Windows,
    // a test run without a console, as under wine, cannot send Ctrl-Break) and was ended.
    std::optional<int> Quit(int seconds);

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// A GET of the target from 127.0.0.1:port with that Host header; the answer's status code.
int HttpStatus(uint16_t port, const std::string& target, const std::string& host);
// A WebSocket opening of the target from the page's origin; the answer's status code (101 when
// the socket opened).
int SocketStatus(uint16_t port, const std::string& target);

}  // namespace serve_test
