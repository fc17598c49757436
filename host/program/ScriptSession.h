// One run of the stand-in application with the plug-in, as a script drives it: starting the
// application the way the real one starts, quitting and starting again, and keeping what the
// user has seen across those (alerts and questions, the plug-in's events, the extensions'
// display).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ExtensionRuntime.h"
#include "HostApp.h"
#include "PanelMirror.h"
#include "UserActions.h"

namespace host::program {

struct SessionOptions {
    std::filesystem::path plugin;
    std::filesystem::path applicationFolder;  // where the bridge library lies
    std::filesystem::path preferencesFile;
    os::CodePage codePage = os::CodePage::kUtf8;
};

// An event the plug-in dispatched, as the dump lists it.
struct SentRecord {
    std::optional<std::string> type;
    std::optional<std::string> data;
};

// The events dispatched since the last dump: at most kSentKept of the newest, and how many came
// before them. A script that draws many frames one by one makes the plug-in send every row on
// every change, so the events grow with the square of the frames; the session keeps a window.
struct SentSinceDump {
    static constexpr size_t kSentKept = 10000;
    std::deque<SentRecord> newest;
    uint64_t dropped = 0;
};

class ScriptSession {
  public:
    explicit ScriptSession(SessionOptions options);
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // Loads the plug-in and starts the application: "Startup", the application-started
    // notification, the extension runtime's ready notification. False with a message on `err`
    // when the plug-in cannot be loaded or its start-up fails; other non-zero answers are
    // reported on `err` and the start goes on.
    bool Start(std::ostream& err);
    // The application quits: the shutdown notification and message; what the plug-in answered
    // is reported on `err`. True when it shut down with 0 and left nothing outstanding.
    bool Quit(std::ostream& err);
    // Quit, then a new application with the same options (the preferences file kept between).
    bool Restart(std::ostream& err);

    HostApp& app() { return *app_; }
    UserActions actions() { return UserActions(*app_); }
    bool running() const { return app_ != nullptr; }
    // False once any quit of this session was not clean.
    bool cleanSoFar() const { return clean_; }

    // Takes what the plug-in dispatched since the last call into the sent list, and what the
    // loaded pages received into the mirror.
    void CollectSent();
    // Called with each event a loaded page received, as CollectSent takes it.
    using ReceivedObserver =
        std::function<void(const char* extensionId, const ExtensionRuntime::SentEvent& event)>;
    void SetReceivedObserver(ReceivedObserver observer) { receivedObserver_ = std::move(observer); }
    // The events collected since the last call (the newest kSentKept of them), and forgets them.
    SentSinceDump TakeSent();
    const PanelMirror& mirror() const { return mirror_; }

    // Every text shown so far, this application's and earlier ones' (UTF-16 as shown).
    std::vector<std::u16string> Alerts() const;
    std::vector<std::u16string> Questions() const;

    // The dialog's last answered size, as written in the script; the preset before any answer.
    std::string& dialogWidth() { return dialogWidth_; }
    std::string& dialogHeight() { return dialogHeight_; }

    // Frame IDs the user typed in the panel: a judge does not count them as handed out twice.
    std::set<std::string>& typedIds() { return typedIds_; }

  private:
    void Stop();

    SessionOptions options_;
    std::unique_ptr<HostApp> app_;
    bool clean_ = true;
    PanelMirror mirror_;
    ReceivedObserver receivedObserver_;
    SentSinceDump sent_;
    std::vector<std::u16string> earlierAlerts_;
    std::vector<std::u16string> earlierQuestions_;
    std::string dialogWidth_ = "100";
    std::string dialogHeight_ = "100";
    std::set<std::string> typedIds_;
};

// A code as the host shows it: four characters between quotes, or a number.
std::string CodeText(AIErr code);

}  // namespace host::program
