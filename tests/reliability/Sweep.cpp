#include "Sweep.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

enum class Phase { Prepare, Act, After };

// Every message the host sends the plug-in goes through this recorder, which stands in for the
// plug-in's entry point in the host's record and hands the message on unchanged.
struct Recorder {
    SPPluginMainProc realMain = nullptr;
    Phase phase = Phase::Prepare;
    struct Entry {
        AnsweredMessage message;
        Phase phase;
    };
    std::vector<Entry> entries;
};
Recorder* gRecorder = nullptr;

AIErr RecordingMain(const char* caller, const char* selector, void* message) {
    Recorder* recorder = gRecorder;
    AIErr result = recorder->realMain(caller, selector, message);
    AnsweredMessage answered;
    answered.caller = caller ? caller : "";
    answered.selector = selector ? selector : "";
    if (caller && answered.caller == kCallerAINotifier && message) {
        const char* type = static_cast<const AINotifierMessage*>(message)->type;
        answered.notifierType = type ? type : "";
    }
    answered.result = result;
    recorder->entries.push_back({std::move(answered), recorder->phase});
    return result;
}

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
            if (std::filesystem::create_directory(path)) return;
        }
        throw std::runtime_error("no temporary folder");
    }
    ~WorkFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const char* ModeName(SweepMode mode) { return mode == SweepMode::Once ? "once" : "from"; }

std::optional<SweepMode> ParseMode(std::string_view text) {
    if (text == "once") return SweepMode::Once;
    if (text == "from") return SweepMode::FromThenOn;
    return std::nullopt;
}

std::string ReplayCommand(std::string_view story, int64_t k, SweepMode mode) {
    return "reliability_sweep --story " + std::string(story) + " --k " + std::to_string(k) +
           " --mode " + ModeName(mode);
}

RunResult RunStory(std::string_view storyName, int64_t k, SweepMode mode) {
    RunResult result;
    result.story = std::string(storyName);
    result.k = k;
    result.mode = mode;
    const Story* story = FindStory(result.story);
    if (!story) {
        result.failures.push_back("no story named " + result.story);
        return result;
    }
    Recorder recorder;
    try {
        WorkFolder folder;
        zorlat_test::HostSession session;
        host::HostApp& app = session.app();
        app.extensions().Reset();
        recorder.realMain = session.plugin().main;
        gRecorder = &recorder;
        session.plugin().main = RecordingMain;

        host::UserActions user(app);
        StoryContext context{session, user, {}, {}, {}, folder.path.string()};
        if (!story->isApplicationLifetime) {
            if (AIErr error = user.StartApplication())
                result.failures.push_back("start-up without faults answered " + CodeText(error));
            PrepareDocument(context);
        }
        const bool rebuilds = !story->isApplicationLifetime && RebuildsOnSelectionChange(app);
        if (!story->isApplicationLifetime && !rebuilds)
            result.unchecked = "the plug-in does not rebuild its list on a selection change";
        if (const char* reason = story->unavailable(app)) {
            result.notRun = reason;
            user.QuitApplication();
            session.plugin().main = recorder.realMain;
            gRecorder = nullptr;
            return result;
        }

        host::Faults& faults = app.faults();
        faults.Clear();
        faults.ClearTrace();
        faults.SetTracing(true);
        const int64_t injectedBefore = faults.Injected();
        const int64_t callsBefore = faults.Calls();
        if (k > 0)
            faults.FailCall(
                k, kInjectedCode,
                mode == SweepMode::Once ? host::FaultMode::Once : host::FaultMode::FromThenOn);
        recorder.phase = Phase::Act;
        try {
            story->act(context);
        } catch (const std::exception& error) {
            result.failures.push_back(std::string("the story could not go on: ") + error.what());
        }
        recorder.phase = Phase::After;
        result.injected = faults.Injected() - injectedBefore;
        result.calls = faults.Calls() - callsBefore;
        const std::vector<std::string> trace = faults.Trace();
        faults.Clear();
        faults.SetTracing(false);
        faults.ClearTrace();
        result.sites.insert(trace.begin(), trace.end());
        if (std::getenv("ZORLAT_SWEEP_TRACE")) {
            for (size_t n = 0; n < trace.size(); ++n)
                std::fprintf(stderr, "call %zu: %s\n", n + 1, trace[n].c_str());
            for (const Recorder::Entry& entry : recorder.entries)
                if (entry.phase == Phase::Act)
                    std::fprintf(stderr, "message: %s\n", Describe(entry.message).c_str());
        }
        std::vector<std::string> failedCalls;
        if (k > 0 && k <= static_cast<int64_t>(trace.size())) {
            if (mode == SweepMode::Once)
                failedCalls.push_back(trace[k - 1]);
            else
                failedCalls.assign(trace.begin() + (k - 1), trace.end());
        }

        if (!story->isApplicationLifetime) {
            for (const std::string& problem : CheckDocumentWhole(app, rebuilds))
                result.failures.push_back("document: " + problem);
            user.QuitApplication();
        }

        const AIErr hostCode = result.injected > 0 ? kInjectedCode : kNoErr;
        for (const Recorder::Entry& entry : recorder.entries) {
            std::string problem =
                CheckAnswer(entry.message, entry.phase == Phase::Act ? hostCode : kNoErr);
            if (!problem.empty()) result.failures.push_back(problem);
        }

        LeakVerdict leaks =
            JudgeLeaks(session.ledger().Totals(), failedCalls, story->isApplicationLifetime);
        result.benign = leaks.benign;
        for (const std::string& leak : leaks.unexpected) result.failures.push_back(leak);
        if (!leaks.unexpected.empty())
            result.failures.push_back("ledger: " + OneLine(session.ledger().Describe()));
        if (!failedCalls.empty() && !result.failures.empty())
            result.failures.push_back("the first failing call: " + failedCalls.front());
        session.plugin().main = recorder.realMain;
    } catch (const std::exception& error) {
        result.failures.push_back(std::string("the run broke off: ") + error.what());
    }
    gRecorder = nullptr;
    for (std::string& failure : result.failures) failure = OneLine(failure);
    return result;
}

}  // namespace zorlat_reliability
