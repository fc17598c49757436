// The bridge library on its own: its five exports as a plug-in calls them, and the relay as the
// extension runtime's side, both reached through the OS loader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "DynamicLibrary.h"
#include "ZorlatBridge.h"

using bridge_test::BridgeFolder;
using bridge_test::BridgeWithoutDispatchFolder;

namespace {

// Taking each type from the header's own declaration keeps the pointers in step with it: a changed
// signature fails to compile at the calls below. The pointers stay null until Resolve fills them.
struct Exports {
    decltype(&PlugPlugLoadExtension) load = nullptr;
    decltype(&PlugPlugUnloadExtension) unload = nullptr;
    decltype(&PlugPlugAddEventListener) add = nullptr;
    decltype(&PlugPlugRemoveEventListener) remove = nullptr;
    decltype(&PlugPlugDispatchEvent) dispatch = nullptr;
};

template <typename Function>
void Resolve(const host::os::DynamicLibrary& library, const char* name, Function& function) {
    // A missing symbol becomes a null pointer without any failure here, so the caller has to test
    // the result, as SetUp does.
    function = reinterpret_cast<Function>(library.Symbol(name));
}

// What a listener saw, copied during the call.
struct Seen {
    std::string tag;
    // The two flags tell a null event or null data from an empty text, since Record stores "" in
    // the strings for both.
    bool eventPresent = false;
    std::string type;
    int32_t scope = 0;
    bool dataPresent = false;
    std::string data;
};

struct Recorder {
    std::string tag;
    // Not owned. Recorders of one test share a log, so the order of calls across different
    // listeners can be read from it.
    std::vector<Seen>* log;
};

// One function serves every recorder and the context tells them apart, which lets a test register
// it several times under the same type.
void Record(const ZorlatBridgeEvent* event, void* context) noexcept {
    auto* recorder = static_cast<Recorder*>(context);
    Seen seen;
    seen.tag = recorder->tag;
    if (event) {
        seen.eventPresent = true;
        seen.type = event->type ? event->type : "";
        seen.scope = event->scope;
        seen.dataPresent = event->data != nullptr;
        seen.data = event->data ? event->data : "";
    }
    recorder->log->push_back(seen);
}

// Reduces the log to who was called and in what order, for comparing with one expected list.
std::vector<std::string> Tags(const std::vector<Seen>& log) {
    std::vector<std::string> tags;
    for (const Seen& seen : log) tags.push_back(seen.tag);
    return tags;
}

// Drives the library from both sides: bridge holds the exports a plug-in calls, relay inspects and
// triggers the same state as the runtime would. Both load from BridgeFolder(), and the tests
// depend on their sharing one state: what bridge.load opens must appear in relay.OpenExtensions().
class BridgeLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(library.Load(BridgeFolder() / kZorlatBridgeFileName)) << library.Error();
        Resolve(library, "PlugPlugLoadExtension", bridge.load);
        Resolve(library, "PlugPlugUnloadExtension", bridge.unload);
        Resolve(library, "PlugPlugAddEventListener", bridge.add);
        Resolve(library, "PlugPlugRemoveEventListener", bridge.remove);
        Resolve(library, "PlugPlugDispatchEvent", bridge.dispatch);
        // A null export would crash the first test that calls it, so the set-up stops here
        // instead.
        ASSERT_TRUE(bridge.load && bridge.unload && bridge.add && bridge.remove && bridge.dispatch);
        ASSERT_TRUE(relay.Available()) << relay.LoadError();
        // The library's state is not tied to this fixture object, so each test starts by clearing
        // listeners, open extensions, sent events, call counts and failure plans.
        relay.Reset();
    }
    // The recorders are locals of the test body and are gone by now. The reset drops the
    // registrations that still point at them before anything can be delivered again.
    void TearDown() override { relay.Reset(); }

    host::os::DynamicLibrary library;
    Exports bridge;
    host::ExtensionRuntime relay{BridgeFolder()};
    std::vector<Seen> log;
};

// The two builds share a file name, so only the folder tells them apart. Every other export must
// be present in both, and the relay's HasDispatch must agree with the direct symbol lookup.
TEST(BridgeFiles, BothBuildsCarryTheOneFileNameAndDifferOnlyInDispatch) {
    const struct {
        std::filesystem::path folder;
        bool hasDispatch;
    } builds[] = {{BridgeFolder(), true}, {BridgeWithoutDispatchFolder(), false}};
    const char* always[] = {"PlugPlugLoadExtension",    "PlugPlugUnloadExtension",
                            "PlugPlugAddEventListener", "PlugPlugRemoveEventListener",
                            "ZorlatRelayDeliver",       "ZorlatRelayGetSent"};
    for (const auto& build : builds) {
        const auto file = build.folder / "PlugPlugOwl.dll";
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
        // Library and relay are local to the round, so they go out of scope before the other
        // folder's file of the same name is loaded.
        host::os::DynamicLibrary library;
        ASSERT_TRUE(library.Load(file)) << library.Error();
        for (const char* name : always)
            EXPECT_NE(library.Symbol(name), nullptr) << file << ": " << name;
        EXPECT_EQ(library.Symbol("PlugPlugDispatchEvent") != nullptr, build.hasDispatch) << file;
        host::ExtensionRuntime relay{build.folder};
        ASSERT_TRUE(relay.Available()) << relay.LoadError();
        EXPECT_EQ(relay.HasDispatch(), build.hasDispatch) << file;
    }
}

// With no library to load, the relay must still answer every query with zero, false or an empty
// list, so callers need no check of their own first.
TEST(BridgeFiles, AFolderWithoutTheLibraryIsAnEmptyRuntime) {
    bridge_test::ScratchFolder empty(u8"empty");
    host::ExtensionRuntime relay{empty.path()};
    EXPECT_FALSE(relay.Available());
    EXPECT_EQ(relay.Deliver("any", "<payload/>"), 0);
    EXPECT_EQ(relay.ListenerCount(), 0);
    EXPECT_TRUE(relay.Sent().empty());
    EXPECT_FALSE(relay.IsOpen("any"));
}

TEST_F(BridgeLibraryTest, ExtensionsOpenOnceAndCloseByTheirId) {
    EXPECT_EQ(bridge.load("panel"), kZorlatBridgeNoError);
    EXPECT_EQ(bridge.load("panel"), kZorlatBridgeNoError) << "opening an open extension";
    EXPECT_EQ(bridge.load("dialog"), kZorlatBridgeNoError);
    // Three successful loads leave two entries, in the order of first opening: the repeated
    // "panel" succeeds without being listed twice.
    EXPECT_EQ(relay.OpenExtensions(), (std::vector<std::string>{"panel", "dialog"}));
    EXPECT_TRUE(relay.IsOpen("panel"));
    EXPECT_FALSE(relay.IsOpen("Panel")) << "IDs are case-sensitive";

    EXPECT_EQ(bridge.unload("panel"), kZorlatBridgeNoError);
    EXPECT_EQ(bridge.unload("panel"), kZorlatBridgeNotFound);
    // Close acts from the runtime's side, and its answer tells whether the extension was open.
    EXPECT_TRUE(relay.Close("dialog")) << "the user closes the dialog";
    EXPECT_FALSE(relay.Close("dialog"));
    EXPECT_TRUE(relay.OpenExtensions().empty());

    EXPECT_EQ(bridge.load(nullptr), kZorlatBridgeBadArgument);
    EXPECT_EQ(bridge.unload(nullptr), kZorlatBridgeBadArgument);
    EXPECT_FALSE(relay.IsOpen(nullptr));
    // Refused calls count too. The four loads are "panel" twice, "dialog" and null; the three
    // unloads are "panel" twice and null. The two relay.Close calls are not among them.
    EXPECT_EQ(relay.CallCount(kZorlatBridgeLoadExtension), 4);
    EXPECT_EQ(relay.CallCount(kZorlatBridgeUnloadExtension), 3);
}

// A registration is identified by all three values together. Changing any one makes a different
// listener, and repeating all three succeeds without adding another.
TEST_F(BridgeLibraryTest, ListenersAreKeptByTypeFunctionAndContext) {
    Recorder a{"a", &log}, b{"b", &log};
    EXPECT_EQ(bridge.add("t.one", Record, &a), kZorlatBridgeNoError);
    EXPECT_EQ(bridge.add("t.one", Record, &b), kZorlatBridgeNoError);
    EXPECT_EQ(bridge.add("t.two", Record, &a), kZorlatBridgeNoError);
    EXPECT_EQ(bridge.add("t.one", Record, &a), kZorlatBridgeNoError) << "the same three again";
    EXPECT_EQ(relay.ListenerCount("t.one"), 2);
    EXPECT_EQ(relay.ListenerCount(), 3);
    // Indexes run from 0 within one type, in order of registration, so 1 is b. An index outside
    // the range gives an empty result.
    auto second = relay.ListenerAt("t.one", 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->context, &b);
    EXPECT_FALSE(relay.ListenerAt("t.one", 2));
    EXPECT_FALSE(relay.ListenerAt("t.one", -1));

    // The address of log serves only as a context that was never registered; nothing reads through
    // it.
    EXPECT_EQ(bridge.remove("t.one", Record, &log), kZorlatBridgeNotFound) << "another context";
    EXPECT_EQ(bridge.remove("t.three", Record, &a), kZorlatBridgeNotFound);
    EXPECT_EQ(bridge.remove("t.one", Record, &a), kZorlatBridgeNoError);
    EXPECT_EQ(relay.ListenerCount("t.one"), 1);
    EXPECT_EQ(relay.ListenerCount("t.two"), 1);

    EXPECT_EQ(bridge.add(nullptr, Record, &a), kZorlatBridgeBadArgument);
    EXPECT_EQ(bridge.add("t.one", nullptr, &a), kZorlatBridgeBadArgument);
    EXPECT_EQ(bridge.remove(nullptr, Record, &a), kZorlatBridgeBadArgument);
    // Of the three listeners one was removed, and the refused calls with null arguments changed
    // nothing, which leaves two.
    EXPECT_EQ(relay.ListenerCount(), 2);
}

TEST_F(BridgeLibraryTest, DeliveryReachesTheTypesListenersInOrderWithTheEvent) {
    Recorder a{"a", &log}, b{"b", &log}, other{"other", &log};
    bridge.add("t.one", Record, &a);
    // Registered between a and b, so the order check also shows that another type's listener is
    // skipped and does not disturb the sequence.
    bridge.add("t.two", Record, &other);
    bridge.add("t.one", Record, &b);

    // Deliver answers how many listeners it called.
    EXPECT_EQ(relay.Deliver("t.one", "<payload>x</payload>"), 2);
    ASSERT_EQ(Tags(log), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(log[0].type, "t.one");
    // The test passes no scope, so the 1 is filled in by Deliver itself.
    EXPECT_EQ(log[0].scope, 1);
    EXPECT_EQ(log[0].data, "<payload>x</payload>");

    log.clear();
    EXPECT_EQ(relay.Deliver("t.one", nullptr), 2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].eventPresent);
    EXPECT_FALSE(log[0].dataPresent) << "null data is handed on as null";

    log.clear();
    // DeliverEvent takes the event pointer separately from the type that selects the listeners,
    // which is how a null event can still find one.
    EXPECT_EQ(relay.DeliverEvent("t.two", nullptr), 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FALSE(log[0].eventPresent) << "a null event is handed on as null";

    EXPECT_EQ(relay.Deliver("t.none", "x"), 0);
    EXPECT_EQ(relay.Deliver("T.ONE", "x"), 0) << "types are case-sensitive";
}

// Listeners that change the registrations while a delivery runs.
struct Meddler {
    // Points at the fixture's exports, so a listener can call back into the library while a
    // delivery is still running.
    Exports* bridge;
    std::vector<Seen>* log;
    Recorder* victim;
    Recorder* newcomer;
};

// On a second delivery the victim is already gone; the answer of remove is ignored, so the
// listener still logs itself.
void RemoveVictimThenRecord(const ZorlatBridgeEvent*, void* context) noexcept {
    auto* meddler = static_cast<Meddler*>(context);
    meddler->bridge->remove("t.one", Record, meddler->victim);
    Seen seen;
    seen.tag = "meddler";
    meddler->log->push_back(seen);
}

// Writes nothing to the log, so it shows up in Deliver's count but not in the tags. Running it
// again does not register the newcomer twice, because the three values are the same.
void AddNewcomerAndSend(const ZorlatBridgeEvent*, void* context) noexcept {
    auto* meddler = static_cast<Meddler*>(context);
    meddler->bridge->add("t.one", Record, meddler->newcomer);
    ZorlatBridgeEvent reply{"t.reply", 1, "Zorlat", nullptr, "answer"};
    meddler->bridge->dispatch(&reply);
}

TEST_F(BridgeLibraryTest, ListenersMayChangeTheRegistrationsDuringADelivery) {
    Recorder victim{"victim", &log}, newcomer{"newcomer", &log};
    Meddler meddler{&bridge, &log, &victim, &newcomer};
    bridge.add("t.one", RemoveVictimThenRecord, &meddler);
    bridge.add("t.one", AddNewcomerAndSend, &meddler);
    bridge.add("t.one", Record, &victim);

    // Three listeners are registered. The first removes the victim before its turn, the second
    // adds the newcomer, and neither victim nor newcomer is called, which makes two.
    EXPECT_EQ(relay.Deliver("t.one", "x"), 2) << "the removed listener is not called";
    EXPECT_EQ(Tags(log), (std::vector<std::string>{"meddler"}))
        << "a listener added during the delivery waits for the next one";
    // An event dispatched from inside a listener is kept like any other.
    auto sent = relay.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data, "answer");

    log.clear();
    // Now the first listener, the adding one and the newcomer are called, which makes three, while
    // the log holds only two tags because the adding one does not log.
    EXPECT_EQ(relay.Deliver("t.one", "x"), 3);
    EXPECT_EQ(Tags(log), (std::vector<std::string>{"meddler", "newcomer"}));
}

TEST_F(BridgeLibraryTest, DispatchedEventsAreCopiedWithTheirNullTexts) {
    std::string type = "t.sent", app = "Zorlat", data = "<payload><ID>1</ID></payload>";
    // The event only borrows these pointers, so what the library keeps has to be its own copy.
    ZorlatBridgeEvent event{type.c_str(), 1, app.c_str(), nullptr, data.c_str()};
    EXPECT_EQ(bridge.dispatch(&event), kZorlatBridgeNoError);
    // The sender frees its texts at once; the copy must not notice.
    std::fill(type.begin(), type.end(), '#');
    std::fill(data.begin(), data.end(), '#');
    // Only the type is required: application, extension and data may be null, and the scope is
    // kept as given.
    ZorlatBridgeEvent bare{"t.bare", 7, nullptr, "ext", nullptr};
    EXPECT_EQ(bridge.dispatch(&bare), kZorlatBridgeNoError);

    auto sent = relay.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, "t.sent");
    EXPECT_EQ(sent[0].scope, 1);
    EXPECT_EQ(sent[0].appId, "Zorlat");
    // A null text comes back as no value, not as an empty string.
    EXPECT_FALSE(sent[0].extensionId.has_value());
    EXPECT_EQ(sent[0].data, "<payload><ID>1</ID></payload>");
    EXPECT_EQ(sent[1].scope, 7);
    EXPECT_FALSE(sent[1].appId.has_value());
    EXPECT_EQ(sent[1].extensionId, "ext");
    EXPECT_FALSE(sent[1].data.has_value());

    ZorlatBridgeEvent untyped{nullptr, 1, "Zorlat", nullptr, "x"};
    EXPECT_EQ(bridge.dispatch(nullptr), kZorlatBridgeBadArgument);
    EXPECT_EQ(bridge.dispatch(&untyped), kZorlatBridgeBadArgument);
    // TakeSent hands over the kept events and empties the list, where Sent only reads it.
    EXPECT_EQ(relay.TakeSent().size(), 2u) << "refused events are not kept";
    EXPECT_TRUE(relay.Sent().empty());
    // Two accepted and two refused calls; refused ones are counted although they are not kept.
    EXPECT_EQ(relay.CallCount(kZorlatBridgeDispatchEvent), 4);
}

// Runs the same three calls against each function with a failure planned for the second, and
// checks the answers, the call count and the state left behind.
TEST_F(BridgeLibraryTest, APlannedFailureHitsExactlyTheChosenCall) {
    Recorder a{"a", &log};
    const struct {
        int32_t function;
        const char* name;
    } functions[] = {{kZorlatBridgeLoadExtension, "load"},
                     {kZorlatBridgeAddEventListener, "add"},
                     {kZorlatBridgeDispatchEvent, "dispatch"}};
    for (const auto& f : functions) {
        // Restarts the call counts and drops what the previous function left, so that "the second
        // call" means the second of this round.
        relay.Reset();
        relay.FailCall(f.function, 2, 42);
        std::vector<int32_t> results;
        for (int i = 0; i < 3; ++i) {
            // Each call needs its own name. Repeating one would succeed without adding an
            // extension or listener, and the count of what was kept could not show that exactly
            // one call failed.
            const std::string id = "x" + std::to_string(i);
            ZorlatBridgeEvent event{id.c_str(), 1, "Zorlat", nullptr, "d"};
            if (f.function == kZorlatBridgeLoadExtension)
                results.push_back(bridge.load(id.c_str()));
            if (f.function == kZorlatBridgeAddEventListener)
                results.push_back(bridge.add(id.c_str(), Record, &a));
            if (f.function == kZorlatBridgeDispatchEvent)
                results.push_back(bridge.dispatch(&event));
        }
        EXPECT_EQ(results, (std::vector<int32_t>{0, 42, 0})) << f.name;
        EXPECT_EQ(relay.CallCount(f.function), 3) << f.name;
        // Each function is measured by the state it changes: open extensions, registered listeners
        // or sent events. With three calls and one failure, two must remain.
        const size_t kept = f.function == kZorlatBridgeLoadExtension ? relay.OpenExtensions().size()
                            : f.function == kZorlatBridgeAddEventListener
                                ? static_cast<size_t>(relay.ListenerCount())
                                : relay.Sent().size();
        EXPECT_EQ(kept, 2u) << f.name << ": the failed call changed nothing";
    }
    relay.FailCall(kZorlatBridgeLoadExtension, 1, 42);
    // A call number of 0 withdraws the plan just made for that function. No load has been counted
    // since the last reset, so without this the next load would be the one to fail.
    relay.FailCall(kZorlatBridgeLoadExtension, 0, 42);
    EXPECT_EQ(bridge.load("y"), kZorlatBridgeNoError) << "a withdrawn plan";
}

TEST_F(BridgeLibraryTest, ResetForgetsEverything) {
    Recorder a{"a", &log};
    bridge.load("panel");
    bridge.add("t.one", Record, &a);
    ZorlatBridgeEvent event{"t.sent", 1, "Zorlat", nullptr, "d"};
    bridge.dispatch(&event);
    // Left pending on purpose: the load after the reset would answer 42 if the plan had survived.
    relay.FailCall(kZorlatBridgeLoadExtension, 1, 42);
    relay.Reset();
    EXPECT_TRUE(relay.OpenExtensions().empty());
    EXPECT_EQ(relay.ListenerCount(), 0);
    EXPECT_TRUE(relay.Sent().empty());
    EXPECT_EQ(relay.CallCount(kZorlatBridgeLoadExtension), 0);
    EXPECT_EQ(bridge.load("panel"), kZorlatBridgeNoError) << "the plan went too";
    // Delivers to the type registered before the reset; both the zero count and the empty log show
    // that Record was not reached.
    EXPECT_EQ(relay.Deliver("t.one", "x"), 0);
    EXPECT_TRUE(log.empty());
}

}  // namespace
