// HtmlUIController in-process through the stand-in host: with the bridge library present,
// absent, and without PlugPlugDispatchEvent; listener registration and its stop rules; what a
// listener does with a null context, a null event and a failure; the library path's host calls
// and their failures; a non-ASCII application folder. Each test ends with the ledger clean.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "DynamicLibrary.h"
#include "ZorlatBridge.h"
#include "hostcall/Errors.h"
#include "ui/ExtensionVisibility.h"
#include "ui/HtmlUIController.h"

using bridge_test::BridgeFolder;
using bridge_test::BridgeHost;
using bridge_test::BridgeWithoutDispatchFolder;
using bridge_test::ScratchFolder;
using zorlat_test::CodeText;

namespace {

constexpr char kProbeId[] = "com.example.probe";
constexpr char kProbePrefix[] = "probe.";
// A code of the test's own, so that finding it as the last contained failure shows that the error
// came from OnHostError.
constexpr AIErr kThrown = AI_FOURCC('T', 'H', 'R', 'W');

// A controller of the smallest kind: four listeners of its own prefix.
class ProbeController : public HtmlUIController {
  public:
    ProbeController() : HtmlUIController(kProbeId) {}
    AIErr AddEventListeners() override { return AddListeners(Entries()); }
    AIErr RemoveEventListeners() override { return RemoveListeners(Entries()); }
    AIErr SendPayload() override {
        // The result stays kNoErr whether or not the event goes out; the installation test relies
        // on this for a bridge that cannot dispatch and looks at the sent events instead.
        SendEvent(std::string(kProbePrefix) + "Payload", "<payload><n>1</n></payload>");
        return kNoErr;
    }
    // Null data is recorded under a text of its own, because building a std::string from a null
    // pointer is undefined and an empty string would hide the difference.
    void ParsePayload(const char* data) override { parsed.push_back(data ? data : "(null data)"); }

    static std::span<const EventListenerEntry> Entries() {
        // Adding and removing walk this same table, so a removal names exactly the types and
        // functions that were registered. The array is static because the returned span does not
        // own it. The order matters: ListenersRegisterInOrderWithTheControllerAsContext expects
        // Data, Ready, HostError, Other.
        static const EventListenerEntry entries[] = {
            {kProbePrefix, "Data", Listen<&ProbeController::OnData>},
            {kProbePrefix, "Ready", Listen<&ProbeController::OnReady>},
            {kProbePrefix, "HostError", Listen<&ProbeController::OnHostError>},
            {kProbePrefix, "Other", Listen<&ProbeController::OnOtherFailure>},
        };
        return entries;
    }

    std::vector<std::string> parsed;
    int readyCalls = 0;

  private:
    void OnData(const ExtensionEvent& event) { ParsePayload(event.data); }
    // Takes no event, unlike OnData, so it still runs when the bridge delivers a null event;
    // readyCalls shows that it did.
    void OnReady() { ++readyCalls; }
    void OnHostError(const ExtensionEvent&) { ai::Check(kThrown); }
    void OnOtherFailure() { throw std::runtime_error("not a host error"); }
};

std::string Type(const char* name) { return std::string(kProbePrefix) + name; }

// Holds the host and the ledger totals taken once it runs. A test calls Begin, or sets host and
// baseline itself when it needs another start, and TearDown then compares. Controllers belong in
// the test body as locals, so that what they hold is given back before TearDown counts.
class ControllerTest : public ::testing::Test {
  protected:
    void Begin(const std::filesystem::path& folder, bool launch = false) {
        host = std::make_unique<BridgeHost>(folder);
        ASSERT_EQ(launch ? host->Launch() : host->Startup(), kNoErr);
        // Taken after the start, so that what the plug-in keeps while it runs is not mistaken for
        // a leak of the test.
        baseline = host->ledger().Totals();
    }
    void TearDown() override {
        // Without a host there is nothing to compare or quit, as when a test ends before it made
        // one.
        if (!host) return;
        // Two checks in this order: before Quit the totals must be back at the baseline, which
        // catches what the test's controllers left behind; after Quit nothing at all may be
        // outstanding, which also covers the plug-in's own holdings.
        EXPECT_EQ(host->ledger().Totals(), baseline) << host->ledger().Describe();
        EXPECT_EQ(host->Quit(), kNoErr);
        EXPECT_EQ(host->ledger().Outstanding(), 0) << host->ledger().Describe();
        host.reset();
    }
    host::ExtensionRuntime& relay() { return host->runtime(); }

    std::unique_ptr<BridgeHost> host;
    std::map<host::LedgerKind, int64_t> baseline;
};

// ---- the three installations ----

struct Installation {
    const char* name;
    // A function rather than a path, so that the folder is worked out when the test runs and not
    // during static initialisation; it also lets the test recognise the regular bridge by
    // comparing with BridgeFolder.
    std::filesystem::path (*folder)();
    bool loaded;
    bool dispatches;
    AIErr addResult;  // of AddEventListeners and of RemoveEventListeners
};

// Names the case in test listings instead of a byte dump.
void PrintTo(const Installation& installation, std::ostream* out) { *out << installation.name; }

// The empty path is a mark: the test replaces it with a scratch folder into which no bridge was
// copied.
std::filesystem::path NoFolder() { return {}; }

// The library being there and being able to dispatch are separate: without PlugPlugDispatchEvent,
// listeners still register with kNoErr and just sending falls away. With no library at all, adding
// and removing listeners both answer 1.
const Installation kInstallations[] = {
    {"Present", BridgeFolder, true, true, kNoErr},
    {"Absent", NoFolder, false, false, 1},
    {"WithoutDispatch", BridgeWithoutDispatchFolder, true, false, kNoErr},
};

class InstallationTest : public ControllerTest,
                         public ::testing::WithParamInterface<Installation> {};

TEST_P(InstallationTest, EveryOperationAnswersAsTheLibraryAllows) {
    const Installation& setup = GetParam();
    ScratchFolder empty(u8"without-bridge");
    std::filesystem::path folder = setup.folder();
    Begin(folder.empty() ? empty.path() : folder);
    // The regular bridge must not be reached through some other path either.
    host::ExtensionRuntime regular{BridgeFolder()};
    // Starts the regular bridge from an empty state, so that the checks at the end see nothing but
    // what this test caused.
    regular.Reset();
    {
        ProbeController probe;
        EXPECT_EQ(probe.IsLibraryLoaded(), setup.loaded);
        EXPECT_EQ(probe.CanDispatch(), setup.dispatches);
        EXPECT_STREQ(probe.ExtensionId(), kProbeId);

        // Opening answers kNoErr even without the library, unlike AddEventListeners, which answers
        // 1. Whether something was opened shows in the bridge's own state on the next line.
        EXPECT_EQ(probe.LoadExtension(), kNoErr);
        EXPECT_EQ(relay().IsOpen(kProbeId), setup.loaded);
        EXPECT_EQ(probe.AddEventListeners(), setup.addResult);
        // Four is the number of entries in ProbeController's table.
        EXPECT_EQ(relay().ListenerCount(), setup.loaded ? 4 : 0);

        EXPECT_EQ(probe.SendPayload(), kNoErr);
        std::vector<host::ExtensionRuntime::SentEvent> sent = relay().TakeSent();
        // Must stop the test on a mismatch, since sent[0] is read next.
        ASSERT_EQ(sent.size(), setup.dispatches ? 1u : 0u);
        if (setup.dispatches) {
            EXPECT_EQ(sent[0].type, "probe.Payload");
            EXPECT_EQ(sent[0].scope, 1);
            EXPECT_EQ(sent[0].appId, "Zorlat");
            EXPECT_FALSE(sent[0].extensionId.has_value());
            EXPECT_EQ(sent[0].data, "<payload><n>1</n></payload>");
        }

        EXPECT_EQ(probe.RemoveEventListeners(), setup.addResult);
        EXPECT_EQ(relay().ListenerCount(), 0);
        EXPECT_EQ(probe.UnloadExtension(), kNoErr);
        EXPECT_FALSE(relay().IsOpen(kProbeId));
    }
    // In the Present case regular stands for the very bridge the probe worked with, so the check
    // would say nothing there. In the other two cases a trace in it would mean that the probe had
    // found the library somewhere other than in the host's folder.
    if (setup.folder != BridgeFolder) {
        EXPECT_EQ(regular.ListenerCount(), 0);
        EXPECT_TRUE(regular.Sent().empty());
        EXPECT_TRUE(regular.OpenExtensions().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Bridge, InstallationTest, ::testing::ValuesIn(kInstallations),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- listeners ----

TEST_F(ControllerTest, ListenersRegisterInOrderWithTheControllerAsContext) {
    Begin(BridgeFolder());
    ProbeController probe;
    ASSERT_EQ(probe.AddEventListeners(), kNoErr);
    const char* names[] = {"Data", "Ready", "HostError", "Other"};
    for (int i = 0; i < 4; ++i) {
        // A null type counts through the registrations of all types, while the lookup by name
        // below finds the first of one type. Both giving the same function proves that
        // registration i belongs to names[i].
        auto listener = relay().ListenerAt(nullptr, i);
        ASSERT_TRUE(listener) << i;
        auto byType = relay().ListenerAt(Type(names[i]).c_str(), 0);
        ASSERT_TRUE(byType) << names[i];
        EXPECT_EQ(byType->function, listener->function) << names[i] << " is registration " << i;
        // The context has to be the address of the HtmlUIController part, since the listener gets
        // nothing but that pointer to find its controller; for a derived class the two addresses
        // may differ in general.
        EXPECT_EQ(listener->context, static_cast<HtmlUIController*>(&probe)) << names[i];
    }
    EXPECT_EQ(relay().CallCount(kZorlatBridgeAddEventListener), 4);
    EXPECT_EQ(probe.RemoveEventListeners(), kNoErr);
}

TEST_F(ControllerTest, ARefusedRegistrationStopsTheWalkWithItsResult) {
    Begin(BridgeFolder());
    ProbeController probe;
    // The second registration answers 9. Data is registered by then, Ready is refused, and
    // HostError and Other are not tried: two calls, one listener.
    relay().FailCall(kZorlatBridgeAddEventListener, 2, 9);
    EXPECT_EQ(probe.AddEventListeners(), 9);
    EXPECT_EQ(relay().CallCount(kZorlatBridgeAddEventListener), 2) << "the walk went on";
    EXPECT_EQ(relay().ListenerCount(), 1);

    // Data is still registered from the first attempt and is now added once more, yet the count
    // ends at 4 and not 5: repeating a registration does not double it.
    ASSERT_EQ(probe.AddEventListeners(), kNoErr) << "the first again, then the other three";
    EXPECT_EQ(relay().ListenerCount(), 4);
}

// A listener left registered would call into a controller that is gone: a refused removal is
// tried again and the walk goes on to the others.
TEST_F(ControllerTest, ARefusedRemovalIsTriedAgainAndTheWalkGoesOn) {
    Begin(BridgeFolder());
    ProbeController probe;
    ASSERT_EQ(probe.AddEventListeners(), kNoErr);
    // The first removal is refused once. Its second try and the three other removals make 5 calls,
    // and since the retry succeeds the walk as a whole answers kNoErr.
    relay().FailCall(kZorlatBridgeRemoveEventListener, 1, 9);
    EXPECT_EQ(probe.RemoveEventListeners(), kNoErr);
    EXPECT_EQ(relay().CallCount(kZorlatBridgeRemoveEventListener), 5);
    EXPECT_EQ(relay().ListenerCount(), 0);
    EXPECT_EQ(probe.RemoveEventListeners(), kZorlatBridgeNotFound)
        << "the bridge's answer for a listener that is not registered";
}

TEST_F(ControllerTest, OpeningAndClosingAnswerTheBridgesResult) {
    Begin(BridgeFolder());
    ProbeController probe;
    // The 5 must come through unchanged, and the refused call must leave nothing open. The fault
    // holds for the first call, so the next LoadExtension succeeds.
    relay().FailCall(kZorlatBridgeLoadExtension, 1, 5);
    EXPECT_EQ(probe.LoadExtension(), 5);
    EXPECT_FALSE(relay().IsOpen(kProbeId));
    EXPECT_EQ(probe.LoadExtension(), kNoErr);
    EXPECT_EQ(probe.UnloadExtension(), kNoErr);
    // With the library loaded, closing twice is reported as kZorlatBridgeNotFound; without the
    // library UnloadExtension answers kNoErr, as the installation test shows.
    EXPECT_EQ(probe.UnloadExtension(), kZorlatBridgeNotFound);
}

TEST_F(ControllerTest, IncomingEventsReachTheMembersThatReadThem) {
    Begin(BridgeFolder());
    ProbeController probe;
    ASSERT_EQ(probe.AddEventListeners(), kNoErr);

    // The expected 1 stands for the single listener registered under this type.
    EXPECT_EQ(relay().Deliver(Type("Data"), "<payload><ID>7</ID></payload>"), 1);
    // Null data inside an existing event still reaches ParsePayload, whereas a null event further
    // down does not reach OnData at all.
    EXPECT_EQ(relay().Deliver(Type("Data"), nullptr), 1);
    EXPECT_EQ(probe.parsed,
              (std::vector<std::string>{"<payload><ID>7</ID></payload>", "(null data)"}));

    EXPECT_EQ(relay().DeliverEvent(Type("Data"), nullptr), 1);
    EXPECT_EQ(probe.parsed.size(), 2u) << "a null event reaches no member that reads it";
    EXPECT_EQ(relay().DeliverEvent(Type("Ready"), nullptr), 1);
    EXPECT_EQ(probe.readyCalls, 1) << "a member that does not read the event still runs";

    // The runtime calling with a null context: the listener returns at once.
    const ZorlatBridgeEvent event{"probe.Data", 1, "ILST", nullptr, "<payload/>"};
    for (const char* name : {"Data", "Ready", "HostError", "Other"}) {
        auto listener = relay().ListenerAt(Type(name).c_str(), 0);
        ASSERT_TRUE(listener) << name;
        listener->function(&event, nullptr);
        listener->function(nullptr, nullptr);
    }
    // Still the two payloads and the one ready call from before: the eight calls with a null
    // context changed nothing.
    EXPECT_EQ(probe.parsed.size(), 2u);
    EXPECT_EQ(probe.readyCalls, 1);
    EXPECT_EQ(probe.RemoveEventListeners(), kNoErr);
}

TEST_F(ControllerTest, NothingAListenerThrowsReachesTheBridge) {
    Begin(BridgeFolder());
    ProbeController probe;
    ASSERT_EQ(probe.AddEventListeners(), kNoErr);
    const struct {
        const char* name;
        AIErr code;
    } cases[] = {{"HostError", kThrown}, {"Other", kCantHappenErr}};
    for (const auto& c : cases) {
        // The counter is static and shared by all controllers of the process, so the test compares
        // with the value before the delivery instead of expecting a fixed number.
        const int64_t before = HtmlUIController::ContainedListenerFailures();
        EXPECT_EQ(relay().Deliver(Type(c.name), "<payload/>"), 1) << c.name;
        EXPECT_EQ(HtmlUIController::ContainedListenerFailures(), before + 1) << c.name;
        EXPECT_EQ(HtmlUIController::LastContainedListenerFailure(), c.code)
            << c.name << ": " << CodeText(HtmlUIController::LastContainedListenerFailure());
    }
    EXPECT_EQ(probe.RemoveEventListeners(), kNoErr);
}

// ---- the library's path and its host calls ----

struct PathFault {
    const char* suite;
    const char* function;
    bool throws;  // the failure leaves the constructor as ai::Error
};

// Listed in the order in which the constructor makes the calls, which
// ThePathIsTheApplicationFolderAndTheFileName pins down. A later entry therefore also tests that
// what the earlier calls created is released.
const PathFault kPathFaults[] = {
    {"AI Unicode String Suite", "NewFromPlatform", true}, {"AI Folders Suite", "FindFolder", false},
    {"AI File Path Suite", "AddComponent", true},         {"AI File Path Suite", "Exists", false},
    {"AI File Path Suite", "GetFullPath", false},
};

TEST_F(ControllerTest, EachHostCallOfThePathFailsCleanly) {
    Begin(BridgeFolder());
    constexpr AIErr kInjected = AI_FOURCC('F', 'A', 'I', 'L');
    for (const PathFault& fault : kPathFaults) {
        const std::string where = std::string(fault.suite) + "/" + fault.function;
        // Fails the first call of this function with a code of the test's own, which the catch
        // below must find unchanged in the ai::Error.
        host->faults().FailFunction(fault.suite, fault.function, 1, kInjected);
        // Both outcomes are checked: the body fails the test if an expected exception did not
        // come, the handler if an unexpected one did.
        try {
            ProbeController probe;
            EXPECT_FALSE(fault.throws) << where << " should have left the constructor";
            EXPECT_FALSE(probe.IsLibraryLoaded()) << where;
            // Without the library the controller stays usable and gives the same answers as in the
            // Absent installation: 1 for listeners, kNoErr for opening.
            EXPECT_EQ(probe.AddEventListeners(), 1) << where;
            EXPECT_EQ(probe.LoadExtension(), kNoErr) << where;
        } catch (const ai::Error& error) {
            EXPECT_TRUE(fault.throws) << where << " threw";
            EXPECT_EQ(error.Code(), kInjected) << where;
        }
        host->faults().Clear();
        // Compared inside the loop, so that a leak is reported with the host call that caused it.
        // The probe is already gone here, either destroyed at the end of the try block or not
        // fully constructed.
        EXPECT_EQ(host->ledger().Totals(), baseline) << where << "\n" << host->ledger().Describe();
    }
    EXPECT_TRUE(relay().OpenExtensions().empty());
    EXPECT_EQ(relay().ListenerCount(), 0);
}

TEST_F(ControllerTest, ThePathIsTheApplicationFolderAndTheFileName) {
    Begin(BridgeFolder());
    // Switched on after Begin, so that the trace leaves out the host calls of the start-up.
    host->faults().SetTracing(true);
    { ProbeController probe; }
    const std::vector<std::string> expected = {
        "AI Unicode String Suite/NewFromPlatform", "AI Folders Suite/FindFolder",
        "AI File Path Suite/AddComponent",         "AI File Path Suite/Exists",
        "AI File Path Suite/GetFullPath",
    };
    std::vector<std::string> calls;
    // Keeps the calls that look up the path and drops releases and UTF-16 reads, whose number
    // depends on how temporary strings are handled. Searching backwards from position 0 makes
    // rfind a test for a prefix.
    for (const std::string& call : host->faults().Trace())
        if (call.rfind("AI Unicode String Suite/Dispose", 0) != 0 &&
            call.rfind("AI File Path Suite/Delete", 0) != 0 &&
            call.rfind("AI Unicode String Suite/GetUTF16", 0) != 0)
            calls.push_back(call);
    EXPECT_EQ(calls, expected);
}

// ---- each controller's own copy of the library ----

TEST_F(ControllerTest, EachControllerHoldsItsOwnCopyUntilItIsDestroyed) {
    ScratchFolder folder(u8"own-copy");
    const auto file = folder.path() / kZorlatBridgeFileName;
    // Begin does not fit here, because it makes a host that resets the bridge. With resetRuntime
    // false the host leaves the library alone, and the controllers below decide how long it stays
    // loaded.
    host = std::make_unique<BridgeHost>(folder.path(), /*resetRuntime=*/false);
    ASSERT_EQ(host->Startup(), kNoErr);
    baseline = host->ledger().Totals();
    // Only now: the plug-in's own panel controller, made at start-up, must not hold a copy.
    folder.CopyBridgeFrom(BridgeFolder());

    // The precondition for all that follows: if something else held the library, it would stay
    // resident after the last controller and the final check could not tell why.
    ASSERT_FALSE(host::os::DynamicLibrary::IsResident(file));
    auto first = std::make_unique<ProbeController>();
    auto second = std::make_unique<ProbeController>();
    ASSERT_TRUE(first->IsLibraryLoaded() && second->IsLibraryLoaded());
    EXPECT_TRUE(host::os::DynamicLibrary::IsResident(file));
    // Loading a library again raises its reference count, so it stays resident until both
    // controllers have let go of their copy.
    first.reset();
    EXPECT_TRUE(host::os::DynamicLibrary::IsResident(file)) << "the second copy keeps it";
    second.reset();
    EXPECT_FALSE(host::os::DynamicLibrary::IsResident(file)) << "the last copy was not released";
}

// ---- a folder whose name is not ASCII ----

TEST_F(ControllerTest, TheLibraryLoadsFromANonAsciiApplicationFolder) {
    // Mixes Japanese with German letters: code page 932 lacks the German ones and 1252 the
    // Japanese, so a path narrowed to either on its way to the loader would no longer name this
    // folder.
    ScratchFolder folder(u8"レイアウト枠 Größe");
    folder.CopyBridgeFrom(BridgeFolder());
    // Launch rather than Startup, because IsExtensionVisible depends on a suite that the host
    // offers from then on.
    Begin(folder.path(), /*launch=*/true);
    ProbeController probe;
    ASSERT_TRUE(probe.IsLibraryLoaded());
    EXPECT_TRUE(probe.CanDispatch());
    EXPECT_FALSE(IsExtensionVisible(kProbeId));
    EXPECT_EQ(probe.LoadExtension(), kNoErr);
    EXPECT_TRUE(relay().IsOpen(kProbeId)) << "the host and the plug-in share one loaded library";
    EXPECT_TRUE(IsExtensionVisible(kProbeId));
    EXPECT_EQ(probe.UnloadExtension(), kNoErr);
}

// ---- the host's answer whether an extension is shown ----

TEST_F(ControllerTest, VisibilityFollowsWhatTheBridgeHasOpen) {
    Begin(BridgeFolder(), /*launch=*/true);
    ProbeController probe;
    EXPECT_FALSE(IsExtensionVisible(kProbeId));
    ASSERT_EQ(probe.LoadExtension(), kNoErr);
    EXPECT_TRUE(IsExtensionVisible(kProbeId));
    EXPECT_FALSE(IsExtensionVisible("com.example.other"));
    EXPECT_FALSE(IsExtensionVisible(nullptr));
    // Closes the extension in the bridge, past the probe. The answer must follow the bridge's
    // state and not what the controller last did.
    EXPECT_TRUE(relay().Close(kProbeId)) << "the user closes the extension";
    EXPECT_FALSE(IsExtensionVisible(kProbeId));
}

TEST_F(ControllerTest, WithoutTheExtensionSuiteNothingCountsAsVisible) {
    host = std::make_unique<BridgeHost>(BridgeFolder());
    // Has to come before Launch so that the plug-in does not find the suite; Begin would make the
    // host and launch it in one go. For the same reason the baseline is taken by hand.
    host->app().suites().Remove("AI CSXS Extension Suite");
    host->Launch();
    baseline = host->ledger().Totals();
    ProbeController probe;
    ASSERT_EQ(probe.LoadExtension(), kNoErr);
    // The extension really is open in the bridge, so the false below comes from the missing suite
    // and not from a failed opening.
    EXPECT_TRUE(relay().IsOpen(kProbeId));
    EXPECT_FALSE(IsExtensionVisible(kProbeId)) << "so the caller opens the extension";
}

}  // namespace
