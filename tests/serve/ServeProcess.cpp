/*
 * Runs the host program's serve command as a child process for tests, reads its standard output
 * through a pipe and asks it to quit, and sends single HTTP requests to a port on 127.0.0.1. The
 * preprocessor picks one of two Impl classes, for Windows or POSIX, with the same ReadByte and
 * Quit, and the public methods build on these. Reading blocks until the child writes or its output
 * ends. The request functions share no state with the class; the caller passes them the port.
 */
#include "ServeProcess.h"

// <utility> before Asio: 1.74's awaitable.hpp uses std::exchange without including it.
// clang-format off
#include <utility>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
// clang-format on
#include <chrono>
#include <stdexcept>
#include <thread>

#include "DynamicLibrary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; posix_spawn below passes it on, so the child gets
// this process's environment.
extern char** environ;
#endif

namespace serve_test {

namespace {

std::filesystem::path ProgramFile() {
#ifdef _WIN32
    return host::os::ExecutableFolder() / "zorlat-host.exe";
#else
    return host::os::ExecutableFolder() / "zorlat-host";
#endif
}

}  // namespace

#ifdef _WIN32

namespace {

std::wstring Wide(const std::string& utf8) {
    // MultiByteToWideChar treats a length of 0 as an error, so the empty string is answered here.
    if (utf8.empty()) return {};
    // The first call only measures. The length is passed explicitly, so the count includes no
    // terminating null.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// One argument as the C runtime splits a command line: quoted, backslashes doubled before a
// quote.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes matter only before a quote: one backslash and a quote become 1 * 2 + 1 = 3
        // backslashes and the quote, while the one in a\b stays single.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    // Trailing backslashes meet the closing quote added next; undoubled, the last one would escape
    // it and the argument would run on into the following one.
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

}  // namespace

class ServeProcess::Impl {
  public:
    explicit Impl(const std::vector<std::string>& arguments) {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE write = nullptr;
        if (!CreatePipe(&read_, &write, &inherit, 0)) throw std::runtime_error("CreatePipe");
        // CreatePipe made both ends inheritable, but the child needs only the writing one.
        SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
        std::wstring line = Quoted(ProgramFile().wstring()) + L" serve";
        for (const std::string& argument : arguments) line += L" " + Quoted(Wide(argument));
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        // With this flag all three handles are taken from startup, so input and errors are passed
        // on as this process has them.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = write;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        // A group of its own, so that Ctrl-Break reaches it and not this test.
        const BOOL made =
            CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NEW_PROCESS_GROUP,
                           nullptr, nullptr, &startup, &process_);
        // While this process kept a writing end open, ReadByte would never see the end of the
        // child's output.
        CloseHandle(write);
        if (!made) throw std::runtime_error("CreateProcessW: " + std::to_string(GetLastError()));
    }
    ~Impl() {
        // A wait of 0 ms only asks whether the child still runs; one that has ended needs no
        // killing.
        if (process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 255);
        if (process_.hProcess) CloseHandle(process_.hProcess);
        if (process_.hThread) CloseHandle(process_.hThread);
        CloseHandle(read_);
    }
    bool ReadByte(char& c) {
        DWORD got = 0;
        return ReadFile(read_, &c, 1, &got, nullptr) && got == 1;
    }
    std::optional<int> Quit(int seconds) {
        // The event goes to a process group, whose id is the child's process id because it was
        // created with a group of its own. If it cannot be sent, the child is killed and the empty
        // result says that no orderly end was tried.
        if (!GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, process_.dwProcessId)) {
            TerminateProcess(process_.hProcess, 255);
            WaitForSingleObject(process_.hProcess, INFINITE);
            return std::nullopt;
        }
        if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(seconds) * 1000) !=
            WAIT_OBJECT_0) {
            // TerminateProcess only starts the end, hence the wait after it. The -1 stands for a
            // child that outlasted the time limit.
            TerminateProcess(process_.hProcess, 255);
            WaitForSingleObject(process_.hProcess, INFINITE);
            return -1;
        }
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return static_cast<int>(status);
    }

  private:
    HANDLE read_ = nullptr;
    PROCESS_INFORMATION process_{};
};

#else

class ServeProcess::Impl {
  public:
    explicit Impl(const std::vector<std::string>& arguments) {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("pipe");
        read_ = ends[0];
        const std::string program = ProgramFile().string();
        std::vector<std::string> words = {program, "serve"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // The pointers lead into words, which must stay unchanged until posix_spawn has returned.
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // These run in the child in the order added: the writing end becomes standard output
        // first, then both original descriptors are closed.
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        const int spawned =
            posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The child has its own copy; with this one open, read would wait forever after the
        // child's end instead of returning 0.
        close(ends[1]);
        if (spawned != 0) throw std::runtime_error("posix_spawn " + program);
    }
    ~Impl() {
        // pid_ is 0 once Quit has collected the child, and kill with 0 would hit this process's
        // own group. Otherwise the child is killed and waited for, so no zombie stays behind.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(read_);
    }
    bool ReadByte(char& c) { return read(read_, &c, 1) == 1; }
    std::optional<int> Quit(int seconds) {
        kill(pid_, SIGINT);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        // waitpid has no time limit, so it is polled every 20 ms; 0 means that the child still
        // runs.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) return -1;  // killed by the destructor
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // A collected process id may be given to another process, so the destructor must not
        // signal it.
        pid_ = 0;
        // An exit with status 3 gives 3; death by a signal gives -1, the same as running out of
        // time.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    int read_ = -1;
    pid_t pid_ = 0;
};

#endif

ServeProcess::ServeProcess(const std::vector<std::string>& arguments)
    : impl_(std::make_unique<Impl>(arguments)) {}
// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
ServeProcess::~ServeProcess() = default;

std::string ServeProcess::ReadLine() {
    std::string line;
    // Reading byte by byte takes nothing beyond the newline from the pipe. An empty result means
    // either an empty line or the end of the output, and a last line without a newline is returned
    // as it is.
    for (char c = 0; impl_->ReadByte(c) && c != '\n';) line += c;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<int> ServeProcess::Quit(int seconds) { return impl_->Quit(seconds); }

int HttpStatus(uint16_t port, const std::string& target, const std::string& host) {
    namespace http = boost::beast::http;
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    http::request<http::empty_body> request(http::verb::get, target, 11);
    request.set(http::field::host, host);
    http::write(socket, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    // The answer is already read, so a failing shutdown, say because the other side closed first,
    // must not throw.
    boost::system::error_code ignored;
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    return static_cast<int>(response.result_int());
}

int SocketStatus(uint16_t port, const std::string& target) {
    // The opening request by hand: a client stream of this Asio reports a refusal without the
    // answer's status.
    namespace http = boost::beast::http;
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    http::request<http::empty_body> request(http::verb::get, target, 11);
    request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    // Host and Origin both name the port connected to, so calls for one port differ only in
    // target.
    request.set(http::field::origin, "http://127.0.0.1:" + std::to_string(port));
    request.set(http::field::connection, "Upgrade");
    request.set(http::field::upgrade, "websocket");
    request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
    request.set(http::field::sec_websocket_version, "13");
    http::write(socket, request);
    boost::beast::flat_buffer buffer;
    http::response_parser<http::empty_body> parser;
    parser.skip(true);  // a 101 answer has no body to wait for
    // Only the header is read, as an accepted connection stays open. An accepted upgrade gives
    // 101, a refusal its own status.
    http::read_header(socket, buffer, parser);
    boost::system::error_code ignored;
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    return static_cast<int>(parser.get().result_int());
}

}  // namespace serve_test
