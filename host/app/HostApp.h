// The stand-in application: owns the ledger, the faults, the clock, the suites it serves, the
// loaded plug-ins and the registries they register into, and delivers messages to plug-ins.
// One HostApp is current at a time; the suites' C functions reach it through Current().
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "CodePage.h"
#include "DictionaryStrings.h"
#include "Faults.h"
#include "HostObjects.h"
#include "Ledger.h"
#include "ObjectHandles.h"
#include "PluginRecord.h"
#include "SPBasicSuite.h"
#include "SPMessageData.h"
#include "SuiteRegistry.h"
#include "model/DocumentList.h"
#include "model/Preferences.h"

namespace host {

class ExtensionRuntime;
class Interaction;

// Shows the host's alerts and yes/no questions to a person and waits for the answer, as the
// application's modal dialogs do. Without one, alerts are only recorded and questions take the
// planned answers.
class UserPrompter {
  public:
    virtual ~UserPrompter() = default;
    virtual void ShowAlert(const std::u16string& text) = 0;
    virtual bool AskYesNo(const std::u16string& text) = 0;
};

struct HostOptions {
    // Folder type 0 of the AI Folders Suite: where the bridge library lies.
    std::filesystem::path applicationFolder;
    // Folder for the preferences file and other per-user data; empty for a temporary folder.
    std::filesystem::path preferencesFolder;
    // The preferences file itself; empty for the host's default name in preferencesFolder.
    std::filesystem::path preferencesFile;
    os::CodePage codePage = os::CodePage::kUtf8;
};

// What the application serves to plug-ins. The suite layer (host/suites) sits above the
// application and hands it its tables; the application holds what it is given and knows no suite.
struct ServedSuites {
    void (*registerAll)(SuiteRegistry& registry);
    SPBasicSuite (*basicSuite)();  // the table every message carries
};

class HostApp {
  public:
    HostApp(HostOptions options, ServedSuites served);
    ~HostApp();
    HostApp(const HostApp&) = delete;
    HostApp& operator=(const HostApp&) = delete;

    // The live host, or null; suite functions answer kCantHappenErr without one.
    static HostApp* Current() { return current_; }

    Ledger& ledger() { return ledger_; }
    HostStringPool& strings() { return strings_; }
    // The short-lived objects' handles, which the ledger counts in.
    const ObjectHandles& handles() const { return ledger_.handles(); }
    Faults& faults() { return faults_; }
    Clock& clock() { return clock_; }
    SuiteRegistry& suites() { return suites_; }
    SPBasicSuite* basicSuite() { return &basicSuite_; }
    const HostOptions& options() const { return options_; }
    os::CodePage codePage() const { return options_.codePage; }
    // The platform's code page, for the suites and for the extension runtime alike.
    void SetCodePage(os::CodePage page);

    // --- plug-ins ---
    // Loads a plug-in file and finds its entry point; throws std::runtime_error with a message
    // naming the file and the loader's reason.
    PluginRecord& LoadPlugin(const std::filesystem::path& file);
    // A plug-in whose entry point is already in the process (tests that drive the plug-in's
    // classes directly); its file is what the plug-ins suite reports.
    PluginRecord& AddInProcessPlugin(const std::filesystem::path& file, SPPluginMainProc main);
    // The record behind a plug-in reference, or null for a reference the host never gave.
    PluginRecord* FindPlugin(SPPluginRef ref);
    const std::vector<std::unique_ptr<PluginRecord>>& plugins() const { return plugins_; }

    // Sends one message; the record begins with SPMessageData, whose head is filled here.
    AIErr Send(PluginRecord& plugin, const char* caller, const char* selector, void* message);
    // Sends a message that carries only the head.
    AIErr SendBasic(PluginRecord& plugin, const char* caller, const char* selector);

    AIErr Startup(PluginRecord& plugin);
    AIErr Shutdown(PluginRecord& plugin);
    // "SP Access" / "Unload", then the library is released; the globals slot is kept.
    AIErr UnloadCode(PluginRecord& plugin);
    // The library is loaded again, then "SP Access" / "Reload".
    AIErr ReloadCode(PluginRecord& plugin);

    // --- notifiers ---
    NotifierRecord* AddNotifier(PluginRecord& plugin, std::string name, std::string type);
    NotifierRecord* FindNotifier(AINotifierHandle handle);
    const std::vector<std::unique_ptr<NotifierRecord>>& notifiers() const { return notifiers_; }
    // Delivers "AI Notifier" / "AI Notify" to every active notifier of the type, in order of
    // registration; answers the first non-zero result, after delivering to all.
    AIErr Notify(const std::string& type, void* data = nullptr);
    // Delivers to one notifier only.
    AIErr NotifyOne(NotifierRecord& notifier, void* data = nullptr);

    // --- application contexts ---
    std::vector<AppContextRecord*>& contextStack() { return contextStack_; }

    // --- what the user sees and answers ---
    std::vector<std::u16string>& alerts() { return alerts_; }
    std::vector<std::u16string>& questions() { return questions_; }
    // Answers for coming yes/no questions, first in first out; with none planned the answer
    // is no.
    std::deque<bool>& plannedAnswers() { return plannedAnswers_; }
    // Borrowed; null for none. Planned answers still come first.
    UserPrompter* prompter() const { return prompter_; }
    void SetPrompter(UserPrompter* prompter) { prompter_ = prompter; }

    // --- the extension runtime: the bridge library's relay, loaded on first use ---
    ExtensionRuntime& extensions();

    // --- the user's interaction: menus, tools, timers, views, undo (see UserActions.h) ---
    Interaction& interaction() { return *interaction_; }

    // --- folders ---
    std::filesystem::path FolderOfType(int32_t type) const;

    // --- documents ---
    // The open documents; tests and scripts change them directly (see DocumentEditor.h).
    model::DocumentList& documents() { return documents_; }
    // The document the suites work on, or null when none is open.
    model::Document* currentDocument() const { return documents_.current(); }
    // Copies of string entries handed out by the AI Dictionary Suite.
    DictionaryStrings& dictionaryStrings() { return dictionaryStrings_; }

    // --- preferences ---
    // Loaded from preferencesFile() at construction, written back at destruction.
    model::PreferenceStore& preferences() { return preferences_; }
    std::filesystem::path preferencesFile() const;
    model::Outcome SavePreferences() const;
    // Why a preferences file that existed was not taken (the store then starts empty), or empty.
    const std::string& preferencesLoadError() const { return preferencesLoadError_; }
    // Where that file was moved to, or empty (see model::OpenPreferences).
    const std::filesystem::path& preferencesKeptAs() const { return preferencesKeptAs_; }

  private:
    // Read on entry of every suite function, so it is inline rather than behind a call.
    inline static HostApp* current_ = nullptr;
    HostOptions options_;
    std::filesystem::path temporaryFolder_;
    Ledger ledger_;
    HostStringPool strings_;
    Faults faults_;
    Clock clock_;
    SuiteRegistry suites_;
    SPBasicSuite basicSuite_;
    std::vector<std::unique_ptr<PluginRecord>> plugins_;
    std::vector<std::unique_ptr<NotifierRecord>> notifiers_;
    std::vector<AppContextRecord*> contextStack_;
    std::vector<std::u16string> alerts_;
    std::vector<std::u16string> questions_;
    std::deque<bool> plannedAnswers_;
    UserPrompter* prompter_ = nullptr;
    // Created on first use; the plug-ins are unloaded before it goes, in the destructor's body.
    std::unique_ptr<ExtensionRuntime> extensions_;
    model::PreferenceStore preferences_;
    std::string preferencesLoadError_;
    std::filesystem::path preferencesKeptAs_;
    bool preferencesMayWrite_ = true;
    std::unique_ptr<Interaction> interaction_;
    // Declared last: documents go first, while everything the suites hold is still there.
    DictionaryStrings dictionaryStrings_;
    model::DocumentList documents_;
};

}  // namespace host
