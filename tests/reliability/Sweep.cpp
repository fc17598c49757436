#include "Sweep.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

#include "DocumentCheck.h"
#include "ExpectedCodes.h"
#include "ExtensionRuntime.h"
#include "HostSession.h"
#include "LeakAllowance.h"
#include "SPCallers.h"
#include "SPMessageData.h"
#include "Stories.h"
#include "UserActions.h"

namespace zorlat_reliability {

namespace {

// Faults are armed only for Act. Messages answered in Prepare or After are therefore held to
// kNoErr, while those in Act may be judged against the injected code.
enum class Phase { Prepare, Act, After };

// Every message the host sends the plug-in goes through this recorder, which stands in for the
// plug-in's entry point in the host's record and hands the message on unchanged. In the run
// without faults it also keeps the frames after every message the story's actions send.
struct Recorder {
    SPPluginMainProc realMain = nullptr;
    Phase phase = Phase::Prepare;
    struct Entry {
        AnsweredMessage message;
        Phase phase;
    };
    // In order of completion: a message sent from inside another one is stored before the outer
    // one.
    std::vector<Entry> entries;
    // How many messages are being handled at this moment, one inside another.
    int depth = 0;
    // Not owned; it must be pointed at the new application when a story restarts.
    const host::HostApp* app = nullptr;
    // Where to collect frame states, or null in a run with faults, whose states must not count as
    // accepted.
    std::set<FrameMultiset>* states = nullptr;
};
// A global because the entry point is a plain function with no room for context. One run at a time
// can use it; the nested clean run in RunStory ends before the outer run sets it.
Recorder* gRecorder = nullptr;

AIErr RecordingMain(const char* caller, const char* selector, void* message) {
    Recorder* recorder = gRecorder;
    ++recorder->depth;
    AIErr result = recorder->realMain(caller, selector, message);
    --recorder->depth;
    // Only the outermost message counts. While an inner one returns, the plug-in is still in the
    // middle of the outer one and the frames may be half changed.
    if (recorder->depth == 0 && recorder->phase == Phase::Act && recorder->states)
        recorder->states->insert(ReadDocumentState(*recorder->app).frames);
    AnsweredMessage answered;
    answered.caller = caller ? caller : "";
    answered.selector = selector ? selector : "";
    // The message has the notifier's layout only for this caller; for any other caller the cast
    // would read a different struct.
    if (caller && answered.caller == kCallerAINotifier && message) {
        const char* type = static_cast<const AINotifierMessage*>(message)->type;
        answered.notifierType = type ? type : "";
    }
    answered.result = result;
    recorder->entries.push_back({std::move(answered), recorder->phase});
    return result;
}

// Keeps each failure on one line of a report: "a\nb" becomes "a;b".
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ';';
    return text;
}

struct WorkFolder {
    std::filesystem::path path;
    WorkFolder() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path = std::filesystem::temp_directory_path() /
                   ("zorlat-sweep-" + std::to_string(random()) + std::to_string(random()));
            // Answers false when the folder already exists, so the loop tries another name and two
            // runs never share a folder. Other errors throw at once.
            if (std::filesystem::create_directory(path)) return;
        }
        throw std::runtime_error("no temporary folder");
    }
    ~WorkFolder() {
        // Takes the error code so that a failed removal cannot throw out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The calls made to fail, by name, among those the trace holds.
std::vector<std::string> FailedCalls(const std::vector<std::string>& trace, int64_t k,
                                     SweepMode mode, int64_t k2) {
    // k counts from 1. In a trace of five calls, k = 3 gives call 3 for Once, calls 3 to 5 for
    // FromThenOn, and calls 3 and 5 for Pair with k2 = 5. A k of 0 or past the end names no call.
    std::vector<std::string> failed;
    if (k > 0 && k <= static_cast<int64_t>(trace.size())) {
        if (mode == SweepMode::FromThenOn)
            failed.assign(trace.begin() + (k - 1), trace.end());
        else
            failed.push_back(trace[k - 1]);
    }
    if (mode == SweepMode::Pair && k2 > 0 && k2 <= static_cast<int64_t>(trace.size()))
        failed.push_back(trace[k2 - 1]);
    return failed;
}

// A listener left registered would call into a plug-in that has shut down. When every later
// call fails the bridge refuses every removal, and nothing can take them back.
void JudgeListeners(host::HostApp& app, SweepMode mode, RunResult& result) {
    if (mode == SweepMode::FromThenOn) return;
    if (int32_t left = app.extensions().ListenerCount(nullptr))
        result.failures.push_back("bridge: " + std::to_string(left) +
                                  " listeners stay registered after shut-down");
}

// What an application that has quit leaves: listeners and host resources, as after a lifetime.
void JudgeEnded(zorlat_test::HostSession& session, const std::vector<std::string>& failedCalls,
                SweepMode mode, RunResult& result) {
    // Judged as a whole lifetime, since the application has already quit when this is called from
    // `restart`.
    JudgeListeners(session.app(), mode, result);
    LeakVerdict leaks = JudgeLeaks(session.ledger().Totals(), failedCalls, true);
    result.benign.insert(result.benign.end(), leaks.benign.begin(), leaks.benign.end());
    for (const std::string& leak : leaks.unexpected)
        result.failures.push_back("before the restart: " + leak);
    if (!leaks.unexpected.empty())
        result.failures.push_back("ledger before the restart: " +
                                  OneLine(session.ledger().Describe()));
}

}  // namespace

// The words are the ones ParseMode reads, so a mode printed in a replay command can be read back.
// Change both together.
const char* ModeName(SweepMode mode) {
    switch (mode) {
        case SweepMode::Once:
            return "once";
        case SweepMode::FromThenOn:
            return "from";
        case SweepMode::Pair:
            return "pair";
    }
    return "?";
}

// Accepts exactly these lower-case words; anything else gives no value, and the caller must handle
// that.
std::optional<SweepMode> ParseMode(std::string_view text) {
    if (text == "once") return SweepMode::Once;
    if (text == "from") return SweepMode::FromThenOn;
    if (text == "pair") return SweepMode::Pair;
    return std::nullopt;
}

// Gives the command line that repeats one run, for example "reliability_sweep --story drag --k 3
// --mode pair --k2 9". k2 is left out in the other modes, where it has no effect.
std::string ReplayCommand(std::string_view story, int64_t k, SweepMode mode, int64_t k2) {
    std::string command = "reliability_sweep --story " + std::string(story) + " --k " +
                          std::to_string(k) + " --mode " + ModeName(mode);
    if (mode == SweepMode::Pair) command += " --k2 " + std::to_string(k2);
    return command;
}

RunResult RunStory(std::string_view storyName, int64_t k, SweepMode mode, int64_t k2,
                   const std::set<FrameMultiset>* accepted) {
    RunResult result;
    result.story = std::string(storyName);
    result.k = k;
    result.mode = mode;
    result.k2 = k2;
    std::set<FrameMultiset> acceptedHere;
    if (k > 0 && !accepted) {
        RunResult clean = RunStory(storyName, 0, SweepMode::Once);
        if (!clean.failures.empty()) {
            result.failures.push_back("the run without faults failed: " + clean.failures.front());
            return result;
        }
        acceptedHere = std::move(clean.accepted);
        accepted = &acceptedHere;
    }
    const Story* story = FindStory(result.story);
    if (!story) {
        result.failures.push_back("no story named " + result.story);
        return result;
    }
    Recorder recorder;
    try {
        WorkFolder folder;
        // A story that restarts keeps its preferences in its folder, to read them back.
        std::unique_ptr<zorlat_test::HostSession> session =
            story->restarts ? std::make_unique<zorlat_test::HostSession>(folder.path)
                            : std::make_unique<zorlat_test::HostSession>();
        host::HostApp* app = &session->app();
        app->extensions().Reset();
        recorder.realMain = session->plugin().main;
        recorder.app = app;
        gRecorder = &recorder;
        session->plugin().main = RecordingMain;

        host::UserActions user(*app);
        StoryContext context{*session, user, {}, {}, {}, folder.path.string()};
        if (!story->isApplicationLifetime) {
            if (AIErr error = user.StartApplication())
                result.failures.push_back("start-up without faults answered " + CodeText(error));
            PrepareDocument(context);
            if (story->prepare) story->prepare(context);
            if (story->panelWatched) OpenWatchedPanel(context);
        }
        const bool rebuilds = !story->isApplicationLifetime && RebuildsOnSelectionChange(*app);
        if (!story->isApplicationLifetime && !rebuilds)
            result.unchecked = "the plug-in does not rebuild its list on a selection change";
        if (const char* reason = story->unavailable(*app)) {
            result.notRun = reason;
            user.QuitApplication();
            session->plugin().main = recorder.realMain;
            gRecorder = nullptr;
            return result;
        }

        auto faults = [&]() -> host::Faults& { return app->faults(); };
        faults().Clear();
        faults().ClearTrace();
        faults().SetTracing(true);
        const int64_t injectedBefore = faults().Injected();
        const int64_t callsBefore = faults().Calls();
        if (k > 0)
            faults().FailCall(k, kInjectedCode,
                              mode == SweepMode::FromThenOn ? host::FaultMode::kFromThenOn
                                                            : host::FaultMode::kOnce);
        if (k2 > 0 && mode == SweepMode::Pair) faults().FailCall(k2, kInjectedCode);
        const DocumentState before = ReadDocumentState(*app);
        if (k == 0) {
            result.accepted.insert(before.frames);
            recorder.states = &result.accepted;
        }
        // The ended application is judged as a whole lifetime before it goes; the fresh one
        // counts on from where the ended one stopped, so k names one call over both.
        context.restart = [&]() -> zorlat_test::HostSession& {
            JudgeEnded(*session, FailedCalls(faults().Trace(), k, mode, k2), mode, result);
            const host::Faults carried = faults();
            session->plugin().main = recorder.realMain;
            session.reset();
            session = std::make_unique<zorlat_test::HostSession>(folder.path);
            app = &session->app();
            app->extensions().Reset();
            app->faults() = carried;
            recorder.realMain = session->plugin().main;
            recorder.app = app;
            session->plugin().main = RecordingMain;
            return *session;
        };
        recorder.phase = Phase::Act;
        try {
            story->act(context);
        } catch (const std::exception& error) {
            result.failures.push_back(std::string("the story could not go on: ") + error.what());
        }
        recorder.phase = Phase::After;
        result.injected = faults().Injected() - injectedBefore;
        result.calls = faults().Calls() - callsBefore;
        const std::vector<std::string> trace = faults().Trace();
        faults().Clear();
        faults().SetTracing(false);
        faults().ClearTrace();
        result.sites.insert(trace.begin(), trace.end());
        if (std::getenv("ZORLAT_SWEEP_TRACE")) {
            for (size_t n = 0; n < trace.size(); ++n)
                std::fprintf(stderr, "call %zu: %s\n", n + 1, trace[n].c_str());
            for (const Recorder::Entry& entry : recorder.entries)
                if (entry.phase == Phase::Act)
                    std::fprintf(stderr, "message: %s\n", Describe(entry.message).c_str());
        }
        const std::vector<std::string> failedCalls = FailedCalls(trace, k, mode, k2);

        // A lifetime story ends with the plug-in shut down: its document is judged, but the
        // plug-in can no longer be asked for a rebuild.
        const DocumentState after = ReadDocumentState(*app);
        if (after.hasDocument) {
            if (k == 0) result.accepted.insert(after.frames);
            // What was built of a frame whose building failed stays only when the host refused
            // its removal as well: beside the frames on the frame layer, or behind a frame's
            // whole members when its members were being replaced; and when every call fails
            // from some point on, the old members in front of the new ones.
            const bool removalRefused = std::find(failedCalls.begin(), failedCalls.end(),
                                                  "AI Art Suite/DisposeArt") != failedCalls.end();
            for (const std::string& problem : CheckDocumentState(after, story->givenIds, before)) {
                if (removalRefused && (problem.rfind(kStrayArtProblem, 0) == 0 ||
                                       problem.find(kTrailingArtProblem) != std::string::npos ||
                                       (mode == SweepMode::FromThenOn &&
                                        (problem.find(kSharedIdProblem) != std::string::npos ||
                                         problem.find(kLeadingArtProblem) != std::string::npos))))
                    result.benign.push_back("half-built frame, its removal refused: " + problem);
                else
                    result.failures.push_back("document: " + problem);
            }
            if (k > 0) {
                // After the first failure every call fails: nothing the plug-in began can be
                // given back, so only what a user would lose or find doubled is judged.
                std::string difference =
                    mode == SweepMode::FromThenOn
                        ? CompareIdsWithAccepted(after.ids, *accepted, removalRefused)
                        : CompareWithAccepted(after.frames, *accepted);
                if (!difference.empty()) result.failures.push_back("document: " + difference);
            }
        }
        recorder.states = nullptr;
        if (!story->isApplicationLifetime) {
            for (const std::string& problem : CheckPanelRows(*app, result.injected > 0))
                result.failures.push_back("panel: " + problem);
            if (rebuilds)
                for (const std::string& problem : CheckRebuildMatches(*app))
                    result.failures.push_back("document: " + problem);
            user.QuitApplication();
        }

        JudgeListeners(*app, mode, result);

        const AIErr hostCode = result.injected > 0 ? kInjectedCode : kNoErr;
        for (const Recorder::Entry& entry : recorder.entries) {
            std::string problem =
                CheckAnswer(entry.message, entry.phase == Phase::Act ? hostCode : kNoErr);
            if (!problem.empty()) result.failures.push_back(problem);
        }

        LeakVerdict leaks =
            JudgeLeaks(session->ledger().Totals(), failedCalls, story->isApplicationLifetime);
        result.benign.insert(result.benign.end(), leaks.benign.begin(), leaks.benign.end());
        for (const std::string& leak : leaks.unexpected) result.failures.push_back(leak);
        if (!leaks.unexpected.empty())
            result.failures.push_back("ledger: " + OneLine(session->ledger().Describe()));
        if (!failedCalls.empty() && !result.failures.empty())
            result.failures.push_back("the first failing call: " + failedCalls.front());
        session->plugin().main = recorder.realMain;
    } catch (const std::exception& error) {
        result.failures.push_back(std::string("the run broke off: ") + error.what());
    }
    gRecorder = nullptr;
    for (std::string& failure : result.failures) failure = OneLine(failure);
    return result;
}

}  // namespace zorlat_reliability
