/*
 * Runs the application with one plug-in and keeps what was seen across restarts. Start builds app_
 * from options_, loads the plug-in and starts it, while Quit shuts it down, checks the ledger,
 * saves the preferences and ends in Stop. Stop is where app_ is destroyed, so anything to be kept
 * from it has to be copied out first: CollectSent drains the events, and Stop itself copies the
 * alerts and questions. Methods that find app_ null return early or report only the earlier texts.
 */
#include "ScriptSession.h"

#include <cstring>

#include "ExtensionRuntime.h"
#include "PluginTexts.h"
#include "StandInSuites.h"

namespace host::program {

std::string CodeText(AIErr code) {
    // Twelve bytes hold the longest 32-bit decimal, -2147483648, with its terminator.
    char text[12];
    AIErrToText(code, text);
    if (std::strlen(text) == 4) return "'" + std::string(text) + "'";
    return text;
}

ScriptSession::ScriptSession(SessionOptions options) : options_(std::move(options)) {}

ScriptSession::~ScriptSession() { Stop(); }

bool ScriptSession::Start(std::ostream& err) {
    HostOptions host;
    host.applicationFolder = options_.applicationFolder;
    host.preferencesFolder = options_.preferencesFile.parent_path();
    host.preferencesFile = options_.preferencesFile;
    host.codePage = options_.codePage;
    // If the constructor throws, app_ stays null and Stop does nothing; if LoadPlugin throws, Stop
    // discards the application that was already built. Either way running() is false afterwards.
    try {
        app_ = std::make_unique<HostApp>(host, StandInSuites());
        app_->LoadPlugin(options_.plugin);
    } catch (const std::exception& error) {
        err << "zorlat-host: " << error.what() << "\n";
        Stop();
        return false;
    }
    if (!app_->preferencesLoadError().empty()) {
        err << "zorlat-host: the preferences file " << app_->preferencesFile().string()
            << " could not be read (" << app_->preferencesLoadError() << ")";
        if (!app_->preferencesKeptAs().empty())
            err << "; it is kept as " << app_->preferencesKeptAs().string();
        err << "; starting without it\n";
    }
    // A relay left from an earlier application in this process holds nothing for this one.
    app_->extensions().Reset();
    UserActions user(*app_);
    if (AIErr error = user.StartApplication()) {
        err << "zorlat-host: the plug-in's start-up failed with " << CodeText(error) << "\n";
        // A failed start-up still goes through the whole of Quit, so the plug-in gets its shutdown
        // messages. The result of Quit is not needed here, but an unclean one is still recorded in
        // clean_.
        CollectSent();
        Quit(err);
        return false;
    }
    if (AIErr error = user.notificationResult())
        err << "zorlat-host: the plug-in answered " << CodeText(error)
            << " to a start-up notification\n";
    CollectSent();
    return true;
}

bool ScriptSession::Quit(std::ostream& err) {
    // With no application there is nothing to shut down, so a second Quit, or a Restart after a
    // failed Start, counts as clean.
    if (!app_) return true;
    bool clean = true;
    UserActions user(*app_);
    AIErr result = user.QuitApplication();
    if (AIErr error = user.notificationResult())
        err << "zorlat-host: the plug-in answered " << CodeText(error)
            << " to the shutdown notification\n";
    if (result != kNoErr) {
        err << "zorlat-host: the plug-in's shut-down answered " << CodeText(result) << "\n";
        clean = false;
    }
    // Events sent during the shutdown are still in the runtime, which goes away with app_ in Stop.
    CollectSent();
    if (app_->ledger().Outstanding() != 0) {
        err << "zorlat-host: the plug-in left host resources outstanding after shut-down:\n"
            << app_->ledger().Describe();
        clean = false;
    }
    // The preferences are saved even after an unclean shutdown; each problem is reported and none
    // skips the later steps.
    if (model::Outcome saved = app_->SavePreferences(); !saved.ok()) {
        err << "zorlat-host: the preferences could not be written to "
            << app_->preferencesFile().string() << ": " << saved.message << "\n";
        clean = false;
    }
    Stop();
    if (!clean) clean_ = false;
    return clean;
}

bool ScriptSession::Restart(std::ostream& err) {
    const bool clean = Quit(err);
    mirror_.Clear();
    // Start stands first in the condition so that an unclean quit does not keep the new
    // application from starting. Only the mirror was cleared: uncollected dump events, alerts,
    // questions and the dialog sizes carry over.
    return Start(err) && clean;
}

void ScriptSession::Stop() {
    if (!app_) return;
    earlierAlerts_.insert(earlierAlerts_.end(), app_->alerts().begin(), app_->alerts().end());
    earlierQuestions_.insert(earlierQuestions_.end(), app_->questions().begin(),
                             app_->questions().end());
    app_.reset();
}

void ScriptSession::CollectSent() {
    if (!app_) return;
    ExtensionRuntime& runtime = app_->extensions();
    // The pages show only what they received while loaded; a closed panel shows nothing.
    for (const char* extensionId : {kPanelExtensionId, kDialogExtensionId})
        for (const ExtensionRuntime::SentEvent& event : runtime.TakeReceived(extensionId)) {
            mirror_.Take(event);
            if (receivedObserver_) receivedObserver_(extensionId, event);
        }
    // This comes after the loop above; the other way round, events received just before the panel
    // closed would fill the mirror again.
    if (!runtime.IsPageReady(kPanelExtensionId)) mirror_.ClearPanel();
    for (ExtensionRuntime::SentEvent& event : runtime.TakeSent()) {
        // Once the window is full, each new event pushes out the oldest. After 10,003 events the
        // list holds the last 10,000 and dropped is 3.
        if (sent_.newest.size() == SentSinceDump::kSentKept) {
            sent_.newest.pop_front();
            ++sent_.dropped;
        }
        sent_.newest.push_back({std::move(event.type), std::move(event.data)});
    }
}

SentSinceDump ScriptSession::TakeSent() {
    CollectSent();
    // The exchange leaves an empty list with dropped at 0, so counting starts afresh.
    return std::exchange(sent_, {});
}

std::vector<std::u16string> ScriptSession::Alerts() const {
    std::vector<std::u16string> all = earlierAlerts_;
    // Stop moves an application's texts to the earlier list as it resets app_, so no text is
    // counted twice and the order stays that in which they were shown.
    if (app_) all.insert(all.end(), app_->alerts().begin(), app_->alerts().end());
    return all;
}

std::vector<std::u16string> ScriptSession::Questions() const {
    std::vector<std::u16string> all = earlierQuestions_;
    if (app_) all.insert(all.end(), app_->questions().begin(), app_->questions().end());
    return all;
}

}  // namespace host::program
