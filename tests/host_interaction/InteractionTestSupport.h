// A stand-in host with one tiny in-process plug-in that records every message it receives and
// lets each test decide what the plug-in does with a message.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DocumentEditor.h"
#include "HostApp.h"
#include "Interaction.h"
#include "SPCallers.h"
#include "SPMessageData.h"
#include "UserActions.h"

namespace host_interaction_test {

// One message as the recording plug-in saw it.
struct Received {
    std::string caller;
    std::string selector;
    AIMenuItemHandle menuItem = nullptr;
    AIToolHandle tool = nullptr;
    AIRealPoint cursor{};
    AIEvent event{};
    bool hasEvent = false;
    AIReal pressure = 0;
    AITimerHandle timer = nullptr;
    AINotifierHandle notifier = nullptr;
    std::string notifierType;

    // "caller/selector", or the notifier type for notifications.
    std::string Name() const;
};

// What the plug-in does with a message, after recording it; answers the message's result.
using Behaviour = std::function<AIErr(const char* caller, const char* selector, void* message)>;

class InteractionTest : public ::testing::Test {
  public:
    // What the plug-in does; by default it answers every message with 0.
    Behaviour behaviour;

  protected:
    InteractionTest();
    ~InteractionTest() override;
    // Releases the suites the test acquired and checks that nothing else is outstanding.
    void TearDown() override;

    // Acquired through the host's basic suite, released by TearDown.
    template <class Suite>
    const Suite* Acquire(const char* name, int32_t version) {
        const void* table = nullptr;
        EXPECT_EQ(app->basicSuite()->AcquireSuite(name, version, &table), kNoErr) << name;
        acquired_.emplace_back(name, version);
        return static_cast<const Suite*>(table);
    }

    SPPluginRef pluginRef() { return plugin->Ref(); }
    // Messages received since the last call, and forgets them.
    std::vector<Received> Take();
    // The names (Received::Name) of the messages received since the last call.
    std::vector<std::string> TakeNames();
    // A new document, made current, with an editor for setting it up.
    host::DocumentEditor& OpenDocument();
    // A host Unicode string; the test releases it or leaves it to TearDown's check.
    AIUnicodeStringRef NewString(const std::u16string& text);
    void ReleaseString(AIUnicodeStringRef text);

    std::unique_ptr<host::HostApp> app;
    host::PluginRecord* plugin = nullptr;
    std::unique_ptr<host::DocumentEditor> edit;

    host::UserActions user() { return host::UserActions(*app); }

  private:
    std::filesystem::path folder_;
    std::vector<std::pair<const char*, int32_t>> acquired_;
};

// The plug-in's entry point; it forwards to the running test.
AIErr RecordingPluginMain(const char* caller, const char* selector, void* message);

}  // namespace host_interaction_test
