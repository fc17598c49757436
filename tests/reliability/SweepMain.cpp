// The sweep program. Replays one run in this process:
//     reliability_sweep --story drag --k 17 --mode once
//     reliability_sweep --story drag --k 17 --k2 40 --mode pair
// or sweeps stories, each run in a child process of its own, N at a time:
//     reliability_sweep --sweep [--story NAME]... [--except NAME]... [--mode M] [--jobs N]
//                       [--max-k K] [--pairs P] [--seed S]
// (once and from-k for every k, and P sampled pairs of calls per story, chosen by the seed),
// and lists the stories with --list. Exits non-zero when any run failed.
// Without --jobs the sweep runs ZORLAT_SWEEP_JOBS children at a time, or, without that, one
// a core up to kDefaultJobsCap, so a shared machine is not swamped.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Stories.h"
#include "Sweep.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang announces the sanitizer through __has_feature. The test is nested because a preprocessor
// without __has_feature could not parse the inner condition, even behind an && on the same line.
#define ZORLAT_SWEEP_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro instead. Should both tests hold, the second definition is identical to
// the first, which the language permits.
#define ZORLAT_SWEEP_ASAN 1
#endif
#ifdef ZORLAT_SWEEP_ASAN
#include <sanitizer/lsan_interface.h>
#endif

using namespace zorlat_reliability;

namespace {

struct Options {
    std::vector<std::string> stories;
    std::vector<std::string> except;  // stories left out of a sweep
    int64_t k = -1;
    std::optional<SweepMode> mode;
    bool sweep = false;
    bool list = false;
    int jobs = 0;  // 0: from the environment or the machine
    int64_t k2 = 0;
    // Ends a once or from-k sweep that keeps injecting; reaching it without a run that injected
    // nothing fails the sweep.
    int64_t maxK = 100000;
    int64_t pairs = 40;  // sampled pairs per story
    uint64_t seed = 20261223;
    unsigned timeoutSeconds = 120;  // a child that takes longer hangs
};

constexpr int kDefaultJobsCap = 6;

// Children at a time when --jobs is not given: ZORLAT_SWEEP_JOBS, else the cores, capped.
// A value that is not a positive number is refused rather than silently replaced.
int JobsFromEnvironment() {
    if (const char* text = std::getenv("ZORLAT_SWEEP_JOBS"); text && *text) {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(text, &end, 10);
        if (errno != 0 || *end != '\0' || value < 1 || value > 1024)
            throw std::invalid_argument(std::string("ZORLAT_SWEEP_JOBS is not a number of jobs: ") +
                                        text);
        return static_cast<int>(value);
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : std::min(static_cast<int>(cores), kDefaultJobsCap);
}

// Writes the report a child sends through its pipe: one item per line, a letter and a space before
// the value. Parse must know every letter used here. Story, k and mode are left out because the
// parent already holds them. The format relies on values without line breaks.
std::string Serialize(const RunResult& result) {
    std::ostringstream out;
    out << "I " << result.injected << "\nC " << result.calls << "\n";
    for (const std::string& site : result.sites) out << "S " << site << "\n";
    for (const std::string& failure : result.failures) out << "F " << failure << "\n";
    for (const std::string& benign : result.benign) out << "B " << benign << "\n";
    if (!result.notRun.empty()) out << "N " << result.notRun << "\n";
    if (!result.unchecked.empty()) out << "U " << result.unchecked << "\n";
    for (const FrameMultiset& frames : result.accepted) {
        out << "A ";
        // Frames of one state share a line, separated by the unit separator character. An empty
        // document still writes "A " and comes back as an empty state, so it stays an accepted
        // ending.
        for (size_t i = 0; i < frames.size(); ++i) out << (i ? "\x1f" : "") << frames[i];
        out << "\n";
    }
    return out.str();
}

// Reverses Serialize, adding to `result` and leaving the fields without a line at their defaults.
// Lines with an unknown letter are ignored. An empty text therefore gives an injected count of 0,
// which callers must not mistake for a run that injected nothing.
void Parse(const std::string& text, RunResult& result) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // The value starts at index 2. A line of exactly two characters must pass, because "A "
        // stands for a document without frames.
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
            case 'A': {
                FrameMultiset frames;
                std::istringstream parts(value);
                std::string frame;
                while (std::getline(parts, frame, '\x1f')) frames.push_back(frame);
                result.accepted.insert(std::move(frames));
                break;
            }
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
    // The check has to follow RunStory and come before the result is reported, since a leak is
    // added as one more failure.
    const char* wanted = std::getenv("ZORLAT_SWEEP_HEAP_CHECK");
    if ((wanted && std::string(wanted) == "0") || !result.benign.empty()) return;
    // The recoverable variant returns non-zero on a leak and lets the process go on, so the
    // failure can still be sent to the parent or printed.
    if (__lsan_do_recoverable_leak_check() != 0)
        result.failures.push_back("LeakSanitizer found leaked memory (see its report above)");
#else
    (void)result;
#endif
}

// Prints nothing for a run without failures. Otherwise each failure gets its own line, and one
// replay command follows them all.
void Print(const RunResult& result, std::ostream& out) {
    for (const std::string& failure : result.failures)
        out << "FAIL " << result.story << " k=" << result.k
            << (result.mode == SweepMode::Pair ? " k2=" + std::to_string(result.k2) : "")
            << " mode=" << ModeName(result.mode) << ": " << failure << "\n";
    if (!result.failures.empty())
        out << "  replay: " << ReplayCommand(result.story, result.k, result.mode, result.k2)
            << "\n";
}

// Runs one combination in this process, so a debugger or sanitizer sees it directly. It passes no
// accepted states, so for k above 0 RunStory first makes the run without faults itself. main has
// already made sure that there is one story and a mode.
int ReplayOne(const Options& options) {
    RunResult result = RunStory(options.stories.front(), options.k, *options.mode, options.k2);
    CheckHeap(result);
    // A story that could not be driven is reported as such and does not count as a failed replay.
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

// What the sweep knows of one story from its run without faults, which comes first: the
// documents a run with faults may end with, and how many host calls the story makes.
struct StoryRecord {
    std::string name;
    // Set when the run for k = 0 has been collected. Until then `accepted` and `pairs` are empty,
    // and no run with faults may start.
    bool cleanDone = false;
    int64_t cleanCalls = 0;
    std::set<FrameMultiset> accepted;
    std::vector<std::pair<int64_t, int64_t>> pairs;  // the sampled pairs, once known
};

// One story and mode: once and from-k swept upward from k = 1; pairs by index into the sample.
struct Stream {
    // An index into the story records, not a pointer, because that vector still grows while the
    // streams are being made.
    size_t story = 0;
    SweepMode mode = SweepMode::Once;
    // For pairs this is a 1-based position in the story's sample, not a call number. In each mode
    // 0 stands for the run without faults.
    int64_t nextK = 1;
    int64_t stopK = 0;  // the first k that injected nothing (or the sample's size); 0 until known
    int64_t runs = 0;
    std::set<std::string> sites;
    int64_t failedRuns = 0;
    std::map<std::string, int64_t> benign;
    std::string notRun;
    std::string unchecked;
    bool finished = false;  // nothing more to run
};

// Failing runs printed in full per story and mode; the rest are counted.
constexpr int64_t kPrintedFailuresPerStream = 5;

// A running child and what it was asked to do. `fd` is the read end of its pipe, `stream` an
// index, and `output` collects the report until the pipe ends. For a pair, `k` and `k2` are the
// two call numbers themselves, so the replay command can be printed from them.
struct Child {
    pid_t pid;
    int fd;
    size_t stream;
    int64_t k;
    int64_t k2;
    std::string output;
};

// FNV-1a: a story's sample must not depend on the standard library's hash.
uint64_t NameHash(const std::string& name) {
    uint64_t hash = 1469598103934665603ull;
    // The unsigned type matters: a byte above 127 would be sign-extended where char is signed, and
    // the same name would hash differently from platform to platform.
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Up to `count` distinct pairs k < k2 of the story's calls, chosen by the seed and the name.
std::vector<std::pair<int64_t, int64_t>> SamplePairs(const std::string& story, int64_t calls,
                                                     int64_t count, uint64_t seed) {
    std::vector<std::pair<int64_t, int64_t>> pairs;
    if (calls < 2) return pairs;
    // The number of distinct pairs caps the loop below, which could not end otherwise. With 4
    // calls there are 4 * 3 / 2 = 6 pairs, so a request for 40 returns all 6.
    const int64_t possible = calls * (calls - 1) / 2;
    std::mt19937_64 random(seed ^ NameHash(story));
    std::uniform_int_distribution<int64_t> pick(1, calls);
    // The set drops repeated draws and orders the pairs, so a position in the sample does not
    // depend on the order of drawing.
    std::set<std::pair<int64_t, int64_t>> chosen;
    while (static_cast<int64_t>(chosen.size()) < std::min(count, possible)) {
        int64_t a = pick(random), b = pick(random);
        if (a == b) continue;
        chosen.insert({std::min(a, b), std::max(a, b)});
    }
    return {chosen.begin(), chosen.end()};
}

int Sweep(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> names = options.stories;
    if (names.empty())
        for (const Story& story : Stories()) names.push_back(story.name);
    for (const std::string& name : options.except) {
        if (!FindStory(name)) {
            std::cerr << "no story named " << name << "\n";
            return 2;
        }
        std::erase(names, name);
        std::cout << "LEFT OUT " << name << "\n";
    }
    std::vector<StoryRecord> stories;
    std::vector<Stream> streams;
    for (const std::string& name : names) {
        if (!FindStory(name)) {
            std::cerr << "no story named " << name << "\n";
            return 2;
        }
        StoryRecord record;
        record.name = name;
        stories.push_back(std::move(record));
        bool first = true;
        for (SweepMode mode : {SweepMode::Once, SweepMode::FromThenOn, SweepMode::Pair})
            if (!options.mode || *options.mode == mode) {
                Stream stream;
                stream.story = stories.size() - 1;
                stream.mode = mode;
                // The story's first stream starts with the run without faults (k = 0), which
                // every other run is judged against.
                if (first) stream.nextK = 0;
                first = false;
                streams.push_back(std::move(stream));
            }
    }
    int exitCode = 0;
    std::vector<Child> children;
    size_t mostAtOnce = 0;  // the children that really ran side by side
    size_t nextStream = 0;
    // A story's runs with faults wait for its run without faults, which they are judged against.
    auto pick = [&]() -> Stream* {
        for (size_t n = 0; n < streams.size(); ++n) {
            Stream& stream = streams[(nextStream + n) % streams.size()];
            if (stream.finished) continue;
            if (stream.nextK > 0 && !stories[stream.story].cleanDone) continue;
            if (stream.stopK != 0 && stream.nextK > stream.stopK) continue;
            if (stream.nextK > options.maxK) continue;
            nextStream = (nextStream + n + 1) % streams.size();
            return &stream;
        }
        return nullptr;
    };
    std::cout.flush();
    while (true) {
        while (static_cast<int>(children.size()) < options.jobs) {
            Stream* stream = pick();
            if (!stream) break;
            const StoryRecord& story = stories[stream->story];
            int64_t k = stream->nextK++;
            int64_t k2 = 0;
            if (stream->mode == SweepMode::Pair && k > 0) {
                std::tie(k, k2) = story.pairs[static_cast<size_t>(k - 1)];
            }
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
                RunResult result =
                    RunStory(story.name, k, stream->mode, k2, k > 0 ? &story.accepted : nullptr);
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
                {pid, pipeFds[0], static_cast<size_t>(stream - streams.data()), k, k2, {}});
            mostAtOnce = std::max(mostAtOnce, children.size());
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
            StoryRecord& story = stories[stream.story];
            RunResult result;
            result.story = story.name;
            result.k = child.k;
            result.k2 = child.k2;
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
                for (Stream& other : streams)
                    if (other.story == stream.story) other.finished = true;
            }
            if (child.k == 0) {
                story.cleanDone = true;
                story.cleanCalls = result.calls;
                story.accepted = result.accepted;
                story.pairs =
                    SamplePairs(story.name, story.cleanCalls, options.pairs, options.seed);
                for (Stream& other : streams) {
                    if (other.story != stream.story) continue;
                    // Nothing to judge faults against: the story's other runs are not made.
                    if (!result.failures.empty() || crashed) other.finished = true;
                    if (other.mode == SweepMode::Pair) {
                        other.stopK = static_cast<int64_t>(story.pairs.size());
                        if (story.pairs.empty()) other.finished = true;
                    }
                }
            }
            if (stream.mode != SweepMode::Pair && !crashed && child.k > 0 && result.injected == 0 &&
                (stream.stopK == 0 || child.k < stream.stopK))
                stream.stopK = child.k;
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
    std::map<SweepMode, int64_t> runsPerMode;
    for (const Stream& stream : streams) {
        const StoryRecord& story = stories[stream.story];
        sitesPerStory[story.name].insert(stream.sites.begin(), stream.sites.end());
        runsPerMode[stream.mode] += stream.runs;
        char line[200];
        std::snprintf(line, sizeof line, "%-19s %-5s %5lld %11lld %11zu %7lld", story.name.c_str(),
                      ModeName(stream.mode), static_cast<long long>(stream.runs),
                      static_cast<long long>(story.cleanCalls), stream.sites.size(),
                      static_cast<long long>(stream.failedRuns));
        std::cout << line;
        for (const auto& [name, count] : stream.benign) std::cout << "  " << name << " x" << count;
        std::cout << "\n";
        if (!stream.unchecked.empty())
            std::cout << "  NOT CHECKED " << story.name << " " << ModeName(stream.mode) << ": "
                      << stream.unchecked << "\n";
        if (!stream.notRun.empty()) {
            std::cout << "  NOT RUN " << story.name << " " << ModeName(stream.mode) << ": "
                      << stream.notRun << "\n";
            continue;
        }
        if (stream.mode != SweepMode::Pair && stream.stopK == 0 && !stream.finished) {
            std::cout << "  " << story.name << " " << ModeName(stream.mode)
                      << ": still injecting at k=" << options.maxK << "\n";
            exitCode = 1;
        }
    }
    std::set<std::string> all;
    for (const auto& [story, sites] : sitesPerStory) all.insert(sites.begin(), sites.end());
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
            .count();
    std::cout << "stories " << stories.size() << ", distinct call sites over all stories "
              << all.size() << ", runs once " << runsPerMode[SweepMode::Once] << ", from "
              << runsPerMode[SweepMode::FromThenOn] << ", pair " << runsPerMode[SweepMode::Pair]
              << " (" << options.pairs << " pairs a story, seed " << options.seed << "), "
              << seconds << " s with " << options.jobs << " jobs (at most " << mostAtOnce
              << " at a time)\n";
    std::cout << (exitCode == 0 ? "sweep passed\n" : "sweep FAILED\n");
    return exitCode;
}

// Returns 2 so that callers can write `return Usage()`, which keeps a wrong command line apart
// from a failed run, which ends with 1.
int Usage() {
    std::cerr << "usage: reliability_sweep --list\n"
                 "       reliability_sweep --story NAME --k K --mode once|from\n"
                 "       reliability_sweep --sweep [--story NAME]... [--except NAME]... "
                 "[--mode once|from|pair] "
                 "[--jobs N] [--max-k K] [--pairs P] [--seed S]\n"
                 "       reliability_sweep --story NAME --k K --k2 K2 --mode pair\n";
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
            else if (arg == "--except")
                options.except.push_back(value());
            else if (arg == "--k")
                options.k = std::stoll(value());
            else if (arg == "--jobs")
                options.jobs = std::max(1, std::stoi(value()));
            else if (arg == "--k2")
                options.k2 = std::stoll(value());
            else if (arg == "--pairs")
                options.pairs = std::max<int64_t>(0, std::stoll(value()));
            else if (arg == "--seed")
                options.seed = std::stoull(value());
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
    if (options.sweep) {
        if (options.jobs == 0) {
            try {
                options.jobs = JobsFromEnvironment();
            } catch (const std::invalid_argument& error) {
                std::cerr << error.what() << "\n";
                return 2;
            }
        }
        return Sweep(options);
    }
    if (options.stories.size() != 1 || options.k < 0 || !options.mode) return Usage();
    return ReplayOne(options);
}
