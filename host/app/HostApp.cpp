/*
 * Runs plug-ins inside a simulated application: it loads their libraries, fills in the head of
 * each message and calls the plug-in's entry point. LoadPlugin or AddInProcessPlugin makes a
 * record; Startup, Shutdown, UnloadCode, ReloadCode and the notifier calls then go through Send,
 * which carries the plug-in's globals in and out. Neither loading nor destroying the host sends a
 * message, so the caller sends Startup after loading and Shutdown before the host goes.
 * Preferences are read in the constructor and saved again in the destructor.
 */
#include "HostApp.h"

#include <cstring>
#include <random>
#include <stdexcept>

#include "AIFoldersSuite.h"
#include "ExtensionRuntime.h"
#include "Interaction.h"
#include "PluginResources.h"

namespace host {

namespace {
constexpr const char* kPreferencesFileName = "Zorlat Host Preferences.json";
}  // namespace

HostApp::HostApp(HostOptions options, ServedSuites served)
    : options_(std::move(options)), basicSuite_{} {
    // Checked before anything is created, so a refused second host leaves the running one as it
    // was.
    if (current_) throw std::logic_error("only one stand-in host may run at a time");
    if (options_.preferencesFolder.empty()) {
        // Two random numbers keep hosts that share the system's temporary folder apart.
        // temporaryFolder_ stays empty when the caller named a folder, so the destructor removes
        // only a folder made here.
        std::random_device random;
        temporaryFolder_ = std::filesystem::temp_directory_path() /
                           ("zorlat-host-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(temporaryFolder_);
        // Put into the options as well, so preferencesFile() and FolderOfType() need no case for a
        // temporary folder.
        options_.preferencesFolder = temporaryFolder_;
    }
    current_ = this;
    interaction_ = std::make_unique<Interaction>();
    served.registerAll(suites_);
    basicSuite_ = served.basicSuite();
    model::PreferencesAtStart stored = model::OpenPreferences(preferencesFile());
    preferences_ = std::move(stored.store);
    preferencesLoadError_ = std::move(stored.problem);
    preferencesKeptAs_ = std::move(stored.keptAs);
    preferencesMayWrite_ = stored.mayWrite;
}

HostApp::~HostApp() {
    // Plug-in code goes before the records the code may still point into.
    for (auto& plugin : plugins_) plugin->library.Unload();
    current_ = nullptr;
    // Contexts a plug-in pushed and never popped (or failed to pop) end with the application.
    for (AppContextRecord* context : contextStack_) delete context;
    contextStack_.clear();
    // A store that could not be written is lost with the run; a destructor has no one to tell.
    (void)SavePreferences();
    // Comes after the save, because the preferences file lies in this folder unless the options
    // name another file.
    if (!temporaryFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryFolder_, ignored);
    }
}

void HostApp::SetCodePage(os::CodePage page) {
    options_.codePage = page;
    // Without a runtime the page is only stored; extensions() hands it over when it creates one.
    if (extensions_) extensions_->SetCodePage(page);
}

ExtensionRuntime& HostApp::extensions() {
    if (!extensions_) {
        extensions_ = std::make_unique<ExtensionRuntime>(options_.applicationFolder, &faults_);
        extensions_->SetCodePage(options_.codePage);
    }
    return *extensions_;
}

PluginRecord& HostApp::LoadPlugin(const std::filesystem::path& file) {
    auto record = std::make_unique<PluginRecord>();
    record->file = file;
    if (!record->library.Load(file))
        throw std::runtime_error("cannot load plug-in " + file.string() + ": " +
                                 record->library.Error());
    // On Windows through the plug-in's property list, as the real host finds it.
    os::EntryPoint entry = os::FindPluginEntryPoint(record->library);
    if (!entry.address)
        throw std::runtime_error("cannot load plug-in " + file.string() + ": " + entry.error);
    record->main = reinterpret_cast<SPPluginMainProc>(entry.address);
    // Registered only now, so a failed load leaves no record behind. The record is on the heap:
    // its address serves as the plug-in's SPPluginRef and must not move when the vector grows.
    plugins_.push_back(std::move(record));
    return *plugins_.back();
}

PluginRecord& HostApp::AddInProcessPlugin(const std::filesystem::path& file,
                                          SPPluginMainProc main) {
    auto record = std::make_unique<PluginRecord>();
    record->file = file;
    record->main = main;
    plugins_.push_back(std::move(record));
    return *plugins_.back();
}

// Compares addresses and never reads through ref, so a foreign reference simply matches nothing.
PluginRecord* HostApp::FindPlugin(SPPluginRef ref) {
    for (auto& plugin : plugins_)
        if (plugin->Ref() == ref) return plugin.get();
    return nullptr;
}

// The message must begin with SPMessageData, since the head is written through the cast. While
// main is null, nothing is written or called.
AIErr HostApp::Send(PluginRecord& plugin, const char* caller, const char* selector, void* message) {
    if (!plugin.main) return kCantHappenErr;
    auto* head = static_cast<SPMessageData*>(message);
    head->checkWord = kSPValidSPMessageData;
    head->self = plugin.Ref();
    head->globals = plugin.globals;
    head->basic = &basicSuite_;
    AIErr result = plugin.main(caller, selector, message);
    // The plug-in may have put another pointer in the slot during the call. It is kept whatever
    // the result, and the next message carries it.
    plugin.globals = head->globals;
    return result;
}

AIErr HostApp::SendBasic(PluginRecord& plugin, const char* caller, const char* selector) {
    SPMessageData message{};
    return Send(plugin, caller, selector, &message);
}

AIErr HostApp::Startup(PluginRecord& plugin) {
    AIErr result = SendBasic(plugin, kSPInterfaceCaller, kSPInterfaceStartupSelector);
    // An error answer leaves the plug-in not started, whereas Shutdown clears the flag whatever
    // the answer.
    plugin.started = result == kNoErr;
    return result;
}

AIErr HostApp::Shutdown(PluginRecord& plugin) {
    AIErr result = SendBasic(plugin, kSPInterfaceCaller, kSPInterfaceShutdownSelector);
    plugin.started = false;
    return result;
}

AIErr HostApp::UnloadCode(PluginRecord& plugin) {
    // Sent while the library is still loaded, because its code has to answer. An error answer is
    // returned but does not stop the unloading.
    AIErr result = SendBasic(plugin, kSPAccessCaller, kSPAccessUnloadSelector);
    plugin.library.Unload();
    // From here Send refuses the plug-in and Notify passes over its notifiers, until ReloadCode
    // sets main again.
    plugin.main = nullptr;
    return result;
}

AIErr HostApp::ReloadCode(PluginRecord& plugin) {
    if (!plugin.library.Load(plugin.file)) return kCantHappenErr;
    // Looked up afresh, because the library may be loaded at a different address this time.
    plugin.main =
        reinterpret_cast<SPPluginMainProc>(os::FindPluginEntryPoint(plugin.library).address);
    if (!plugin.main) return kCantHappenErr;
    return SendBasic(plugin, kSPAccessCaller, kSPAccessReloadSelector);
}

NotifierRecord* HostApp::AddNotifier(PluginRecord& plugin, std::string name, std::string type) {
    // Duplicates are not looked for: the same name and type added twice give two records, and
    // Notify calls both.
    notifiers_.push_back(std::make_unique<NotifierRecord>(
        NotifierRecord{&plugin, std::move(name), std::move(type), true}));
    return notifiers_.back().get();
}

NotifierRecord* HostApp::FindNotifier(AINotifierHandle handle) {
    for (auto& notifier : notifiers_)
        if (reinterpret_cast<AINotifierHandle>(notifier.get()) == handle) return notifier.get();
    return nullptr;
}

// Checks neither active nor the type, which Notify does beforehand. The message borrows the type
// text from the record.
AIErr HostApp::NotifyOne(NotifierRecord& notifier, void* data) {
    AINotifierMessage message{};
    message.notifier = reinterpret_cast<AINotifierHandle>(&notifier);
    message.type = notifier.type.c_str();
    message.notifyData = data;
    return Send(*notifier.plugin, kCallerAINotifier, kSelectorAINotify, &message);
}

AIErr HostApp::Notify(const std::string& type, void* data) {
    AIErr first = kNoErr;
    // Indexing, not iterating: a notified plug-in may register more notifiers meanwhile.
    for (size_t i = 0; i < notifiers_.size(); ++i) {
        // Refers to the heap record, not the vector's slot, so it stays valid if the vector
        // reallocates during the call. The size is read on each pass, so a matching notifier added
        // meanwhile is told in this same round.
        NotifierRecord& notifier = *notifiers_[i];
        if (!notifier.active || notifier.type != type || !notifier.plugin->main) continue;
        AIErr result = NotifyOne(notifier, data);
        // With answers kNoErr, 5 and 7 in that order, 5 is returned.
        if (first == kNoErr) first = result;
    }
    return first;
}

std::filesystem::path HostApp::preferencesFile() const {
    if (!options_.preferencesFile.empty()) return options_.preferencesFile;
    return options_.preferencesFolder / kPreferencesFileName;
}

model::Outcome HostApp::SavePreferences() const {
    if (!preferencesMayWrite_)
        return {model::Status::kFileError,
                "the file there could not be read nor moved aside, and is not written over"};
    return preferences_.Save(preferencesFile());
}

std::filesystem::path HostApp::FolderOfType(int32_t type) const {
    switch (type) {
        case kAIApplicationFolderType:
            return options_.applicationFolder;
        case kAIPluginsFolderType:
            return options_.applicationFolder / "Plug-ins";
        case kAIPreferencesFolderType:
            return options_.preferencesFolder;
        case kAITemporaryFolderType:
            // The system's temporary folder, not the host's own temporaryFolder_.
            return std::filesystem::temp_directory_path();
        default:
            return {};
    }
}

}  // namespace host
