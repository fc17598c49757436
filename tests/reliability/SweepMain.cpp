// The sweep program. Replays one run in this process:
//     reliability_sweep --story drag --k 17 --mode once
// or sweeps stories, each run in a child process of its own, N at a time:
//     reliability_sweep --sweep [--story NAME]... [--jobs N] [--max-k K]
// and lists the stories with --list. Exits non-zero when any run failed.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Stories.h"
#include "Sweep.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORLAT_SWEEP_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZORLAT_SWEEP_ASAN 1
#endif
#ifdef ZORLAT_SWEEP_ASAN
#include <sanitizer/lsan_interface.h>
#endif

using namespace zorlat_reliability;

namespace {

struct Options {
    std::vector<std::string> stories;
    int64_t k = -1;
    std::optional<SweepMode> mode;
    bool sweep = false;
    bool list = false;
    int jobs = 2;
    int64_t maxK = 100000;
    unsigned timeoutSeconds = 120;  // a child that takes longer hangs
};

std::string Serialize(const RunResult& result) {
    std::ostringstream out;
    out << "I " << result.injected << "\nC " << result.calls << "\n";
    for (const std::string& site : result.sites) out << "S " << site << "\n";
    for (const std::string& failure : result.failures) out << "F " << failure << "\n";
    for (const std::string& benign : result.benign) out << "B " << benign << "\n";
    if (!result.notRun.empty()) out << "N " << result.notRun << "\n";
    if (!result.unchecked.empty()) out << "U " << result.unchecked << "\n";
    return out.str();
}

void Parse(const std::string& text, RunResult& result) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 2) continue;
        std::string value = line.substr(2);
        switch (line[0]) {
            case 'I':
                result.injected = std::stoll(value);
                break;
            case 'C':
                result.calls = std::stoll(value);
                break;
            case 'S':
                result.sites.insert(value);
                break;
            case 'F':
                result.failures.push_back(value);
                break;
            case 'B':
                result.benign.push_back(value);
                break;
            case 'N':
                result.notRun = value;
                break;
            case 'U':
                result.unchecked = value;
                break;
            default:
                break;
        }
    }
}

// The plug-in's own heap, beyond what the ledger sees: under AddressSanitizer every run ends
// with a leak check.
// A run that failed a release on purpose leaves the host's object behind on the heap as well
// as in the ledger, which has judged it already; only the other runs are checked.
// ZORLAT_SWEEP_HEAP_CHECK=0 turns the check off.
void CheckHeap(RunResult& result) {
#ifdef ZORLAT_SWEEP_ASAN
    const char* wanted = std::getenv("ZORLAT_SWEEP_HEAP_CHECK");
    if ((wanted && std::string(wanted) == "0") || !result.benign.empty()) return;
    if (__lsan_do_recoverable_leak_check() != 0)
        result.failures.push_back("LeakSanitizer found leaked memory (see its report above)");
#else
    (void)result;
#endif
}

void Print(const RunResult& result, std::ostream& out) {
    for (const std::string& failure : result.failures)
        out << "FAIL " << result.story << " k=" << result.k << " mode=" << ModeName(result.mode)
            << ": " << failure << "\n";
    if (!result.failures.empty())
        out << "  replay: " << ReplayCommand(result.story, result.k, result.mode) << "\n";
}

int ReplayOne(const Options& options) {
    RunResult result = RunStory(options.stories.front(), options.k, *options.mode);
    CheckHeap(result);
    if (!result.notRun.empty()) {
        std::cout << result.story << ": not run, " << result.notRun << "\n";
        return 0;
    }
    if (!result.unchecked.empty()) std::cout << "  not checked: " << result.unchecked << "\n";
    std::cout << result.story << " k=" << result.k << " mode=" << ModeName(result.mode)
              << ": injected " << result.injected << ", host calls " << result.calls
              << ", call sites " << result.sites.size() << "\n";
    for (const std::string& benign : result.benign) std::cout << "  benign: " << benign << "\n";
    Print(result, std::cout);
    if (result.failures.empty()) std::cout << "  ok\n";
    return result.failures.empty() ? 0 : 1;
}

// One story and mode, swept upward from k = 1.
struct Stream {
    std::string story;
    SweepMode mode = SweepMode::Once;
    int64_t nextK = 1;
    int64_t stopK = 0;  // the first k that injected nothing; 0 until known
    int64_t runs = 0;
    int64_t cleanCalls = 0;
    std::set<std::string> sites;
    int64_t failedRuns = 0;
    std::map<std::string, int64_t> benign;
    std::string notRun;
    std::string unchecked;
};

// Failing runs printed in full per story and mode; the rest are counted.
constexpr int64_t kPrintedFailuresPerStream = 5;

struct Child {
    pid_t pid;
    int fd;
    size_t stream;
    int64_t k;
    std::string output;
};

int Sweep(const Options& options) {
    std::vector<std::string> names = options.stories;
    if (names.empty())
        for (const Story& story : Stories()) names.push_back(story.name);
    std::vector<Stream> streams;
    for (const std::string& name : names) {
        if (!FindStory(name)) {
            std::cerr << "no story named " << name << "\n";
            return 2;
        }
        for (SweepMode mode : {SweepMode::Once, SweepMode::FromThenOn})
            if (!options.mode || *options.mode == mode) {
                Stream stream;
                stream.story = name;
                stream.mode = mode;
                streams.push_back(std::move(stream));
            }
    }
    // Each story's first stream starts with the run without faults (k = 0), so that a story
    // that fails without faults shows so once, apart from the failures that k brings.
    for (size_t n = 0; n < streams.size(); ++n)
        if (n == 0 || streams[n].story != streams[n - 1].story) streams[n].nextK = 0;
    int exitCode = 0;
    std::vector<Child> children;
    size_t nextStream = 0;
    auto pick = [&]() -> Stream* {
        for (size_t n = 0; n < streams.size(); ++n) {
            Stream& stream = streams[(nextStream + n) % streams.size()];
            bool done = stream.stopK != 0 && stream.nextK > stream.stopK;
            if (!done && stream.nextK <= options.maxK) {
                nextStream = (nextStream + n + 1) % streams.size();
                return &stream;
            }
        }
        return nullptr;
    };
    std::cout.flush();
    while (true) {
        while (static_cast<int>(children.size()) < options.jobs) {
            Stream* stream = pick();
            if (!stream) break;
            int64_t k = stream->nextK++;
            // What the parent has printed must not be printed again by the child.
            std::cout.flush();
            std::fflush(nullptr);
            int pipeFds[2];
            if (pipe(pipeFds) != 0) {
                std::perror("pipe");
                return 2;
            }
            pid_t pid = fork();
            if (pid < 0) {
                std::perror("fork");
                return 2;
            }
            if (pid == 0) {
                close(pipeFds[0]);
                alarm(options.timeoutSeconds);
                RunResult result = RunStory(stream->story, k, stream->mode);
                CheckHeap(result);
                std::string text = Serialize(result);
                const char* data = text.data();
                size_t left = text.size();
                while (left > 0) {
                    ssize_t written = write(pipeFds[1], data, left);
                    if (written <= 0) break;
                    data += written;
                    left -= static_cast<size_t>(written);
                }
                close(pipeFds[1]);
                _exit(0);
            }
            close(pipeFds[1]);
            children.push_back(
                {pid, pipeFds[0], static_cast<size_t>(stream - streams.data()), k, {}});
        }
        if (children.empty()) break;

        std::vector<pollfd> fds;
        for (const Child& child : children) fds.push_back({child.fd, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
            std::perror("poll");
            return 2;
        }
        for (size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& child = children[i];
            char buffer[4096];
            ssize_t got = read(child.fd, buffer, sizeof buffer);
            if (got > 0) {
                child.output.append(buffer, static_cast<size_t>(got));
                continue;
            }
            close(child.fd);
            int status = 0;
            waitpid(child.pid, &status, 0);
            Stream& stream = streams[child.stream];
            RunResult result;
            result.story = stream.story;
            result.k = child.k;
            result.mode = stream.mode;
            Parse(child.output, result);
            if (WIFSIGNALED(status)) {
                int signal = WTERMSIG(status);
                result.failures.push_back(
                    std::string(signal == SIGALRM ? "hung (no end within the time limit)"
                                                  : "crashed with signal ") +
                    (signal == SIGALRM ? ""
                                       : std::to_string(signal) + " (" + strsignal(signal) + ")"));
            } else if (WEXITSTATUS(status) != 0 || child.output.empty()) {
                result.failures.push_back("the child ended with status " +
                                          std::to_string(WEXITSTATUS(status)) + " and no report");
            }
            ++stream.runs;
            stream.sites.insert(result.sites.begin(), result.sites.end());
            for (const std::string& benign : result.benign) {
                std::string name = benign.substr(0, benign.find(':'));
                ++stream.benign[name];
            }
            bool crashed = WIFSIGNALED(status) || child.output.empty();
            if (!result.unchecked.empty()) stream.unchecked = result.unchecked;
            if (!result.notRun.empty()) {
                stream.notRun = result.notRun;
                if (stream.stopK == 0 || child.k < stream.stopK)
                    stream.stopK = std::max<int64_t>(child.k, 1);
            }
            if (child.k == 0) stream.cleanCalls = result.calls;
            if (!crashed && child.k > 0 && result.injected == 0 &&
                (stream.stopK == 0 || child.k < stream.stopK)) {
                stream.stopK = child.k;
                if (stream.cleanCalls == 0) stream.cleanCalls = child.k - 1;
            }
            if (!result.failures.empty()) {
                ++stream.failedRuns;
                exitCode = 1;
                if (stream.failedRuns <= kPrintedFailuresPerStream) Print(result, std::cout);
            }
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    std::cout << "\nstory               mode  runs  host calls  call sites  failed  benign\n";
    std::map<std::string, std::set<std::string>> sitesPerStory;
    for (const Stream& stream : streams) {
        sitesPerStory[stream.story].insert(stream.sites.begin(), stream.sites.end());
        char line[200];
        std::snprintf(line, sizeof line, "%-19s %-5s %5lld %11lld %11zu %7lld",
                      stream.story.c_str(), ModeName(stream.mode),
                      static_cast<long long>(stream.runs),
                      static_cast<long long>(stream.cleanCalls), stream.sites.size(),
                      static_cast<long long>(stream.failedRuns));
        std::cout << line;
        for (const auto& [name, count] : stream.benign) std::cout << "  " << name << " x" << count;
        std::cout << "\n";
        if (!stream.unchecked.empty())
            std::cout << "  NOT CHECKED " << stream.story << " " << ModeName(stream.mode) << ": "
                      << stream.unchecked << "\n";
        if (!stream.notRun.empty()) {
            std::cout << "  NOT RUN " << stream.story << " " << ModeName(stream.mode) << ": "
                      << stream.notRun << "\n";
            continue;
        }
        if (stream.stopK == 0) {
            std::cout << "  " << stream.story << " " << ModeName(stream.mode)
                      << ": still injecting at k=" << options.maxK << "\n";
            exitCode = 1;
        }
    }
    std::set<std::string> all;
    for (const auto& [story, sites] : sitesPerStory) all.insert(sites.begin(), sites.end());
    std::cout << "distinct call sites over all stories: " << all.size() << "\n";
    std::cout << (exitCode == 0 ? "sweep passed\n" : "sweep FAILED\n");
    return exitCode;
}

int Usage() {
    std::cerr << "usage: reliability_sweep --list\n"
                 "       reliability_sweep --story NAME --k K --mode once|from\n"
                 "       reliability_sweep --sweep [--story NAME]... [--mode once|from] "
                 "[--jobs N] [--max-k K]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        try {
            if (arg == "--list")
                options.list = true;
            else if (arg == "--sweep")
                options.sweep = true;
            else if (arg == "--story")
                options.stories.push_back(value());
            else if (arg == "--k")
                options.k = std::stoll(value());
            else if (arg == "--jobs")
                options.jobs = std::max(1, std::stoi(value()));
            else if (arg == "--max-k")
                options.maxK = std::stoll(value());
            else if (arg == "--mode") {
                options.mode = ParseMode(value());
                if (!options.mode) return Usage();
            } else
                return Usage();
        } catch (const std::exception& error) {
            std::cerr << error.what() << "\n";
            return Usage();
        }
    }
    if (options.list) {
        for (const Story& story : Stories()) std::cout << story.name << "  " << story.what << "\n";
        return 0;
    }
    if (options.sweep) return Sweep(options);
    if (options.stories.size() != 1 || options.k < 0 || !options.mode) return Usage();
    return ReplayOne(options);
}
