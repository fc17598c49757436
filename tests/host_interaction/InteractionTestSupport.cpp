/*
 * Connects the running test with the entry point that the host calls. That entry point is a free
 * function and has no fixture at hand, so the two meet in file-level state: the constructor sets
 * gRunning, RecordingPluginMain copies each message into gReceived and then runs the test's
 * behaviour, and Take empties the list. This works for one live fixture at a time. Suites go back
 * in TearDown, while the host still exists, and the destructor cuts the link before it destroys
 * the host.
 */
#include "InteractionTestSupport.h"

#include <random>

#include "AIUnicodeStringSuite.h"
#include "HostSession.h"
#include "StandInSuites.h"

namespace host_interaction_test {

namespace {

InteractionTest* gRunning = nullptr;
std::vector<Received> gReceived;

}  // namespace

std::string Received::Name() const {
    if (caller == kCallerAINotifier) return notifierType;
    return caller + "/" + selector;
}

AIErr RecordingPluginMain(const char* caller, const char* selector, void* message) {
    // The message belongs to the caller, so what a test may want later is copied out now. The
    // caller string decides which structure the message pointer is cast to; for other callers the
    // pointer is left alone.
    Received received;
    received.caller = caller;
    received.selector = selector;
    const std::string c = caller;
    if (c == kCallerAIMenu) {
        received.menuItem = static_cast<AIMenuMessage*>(message)->menuItem;
    } else if (c == kCallerAITool) {
        auto* tool = static_cast<AIToolMessage*>(message);
        received.tool = tool->tool;
        received.cursor = tool->cursor;
        received.pressure = tool->pressure;
        // The event pointer may be null; hasEvent tells a missing event from one whose fields are
        // all zero.
        if (tool->event) {
            received.event = *tool->event;
            received.hasEvent = true;
        }
    } else if (c == kCallerAITimer) {
        received.timer = static_cast<AITimerMessage*>(message)->timer;
    } else if (c == kCallerAINotifier) {
        auto* notification = static_cast<AINotifierMessage*>(message);
        received.notifier = notification->notifier;
        received.notifierType = notification->type;
    }
    // Recorded before the behaviour runs, so the message is listed even if the behaviour fails,
    // and messages it causes in turn come after it.
    gReceived.push_back(received);
    if (gRunning && gRunning->behaviour) return gRunning->behaviour(caller, selector, message);
    return kNoErr;
}

InteractionTest::InteractionTest() {
    std::random_device random;
    // Two random numbers give each fixture its own preferences folder, so tests do not see each
    // other's settings.
    folder_ = std::filesystem::temp_directory_path() /
              ("zorlat-interaction-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    host::HostOptions options;
    options.preferencesFolder = folder_;
    app = std::make_unique<host::HostApp>(options, host::StandInSuites());
    // The real plug-in's file, so that on Windows its tool icons are there to be checked.
    plugin = &app->AddInProcessPlugin(zorlat_test::PluginFile(), RecordingPluginMain);
    gRunning = this;
    gReceived.clear();
}

InteractionTest::~InteractionTest() {
    // Cut first, so that messages sent while the host shuts down do not reach the behaviour of a
    // test that is ending.
    gRunning = nullptr;
    gReceived.clear();
    // The editor works on a document of the host, so it must go before the host does.
    edit.reset();
    app.reset();
    std::error_code ignored;
    // The overload with an error code does not throw, which matters in a destructor; a folder that
    // cannot be removed does not fail the test.
    std::filesystem::remove_all(folder_, ignored);
}

void InteractionTest::TearDown() {
    for (auto& [name, version] : acquired_)
        EXPECT_EQ(app->basicSuite()->ReleaseSuite(name, version), kNoErr) << name;
    acquired_.clear();
    EXPECT_EQ(app->ledger().Outstanding(), 0) << app->ledger().Describe();
}

std::vector<Received> InteractionTest::Take() { return std::exchange(gReceived, {}); }

std::vector<std::string> InteractionTest::TakeNames() {
    std::vector<std::string> names;
    for (const Received& received : Take()) names.push_back(received.Name());
    return names;
}

host::DocumentEditor& InteractionTest::OpenDocument() {
    edit = std::make_unique<host::DocumentEditor>(app->documents().New());
    return *edit;
}

AIUnicodeStringRef InteractionTest::NewString(const std::u16string& text) {
    const void* table = nullptr;
    // Acquired and released within the call, so no suite stays open; the string itself does until
    // ReleaseString.
    app->basicSuite()->AcquireSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &table);
    auto* strings = static_cast<const AIUnicodeStringSuite*>(table);
    AIUnicodeStringRef made = nullptr;
    EXPECT_EQ(
        strings->NewFromUTF16(reinterpret_cast<const uint16_t*>(text.data()), text.size(), &made),
        kNoErr);
    app->basicSuite()->ReleaseSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    return made;
}

void InteractionTest::ReleaseString(AIUnicodeStringRef text) {
    const void* table = nullptr;
    app->basicSuite()->AcquireSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &table);
    EXPECT_EQ(static_cast<const AIUnicodeStringSuite*>(table)->Dispose(text), kNoErr);
    app->basicSuite()->ReleaseSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
}

}  // namespace host_interaction_test
