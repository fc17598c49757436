// The controllers with the bridge library present, absent, and without PlugPlugDispatchEvent;
// their listener lists; and what every listener does with a null context or a null event.
#include <random>

#include "HostSession.h"
#include "PanelTestSupport.h"
#include "ZorlatBridge.h"
#include "ui/DialogMessages.h"
#include "ui/ExtensionConfiguration.h"
#include "ui/PanelMessages.h"
#include "ui/ZorlatDialogController.h"

namespace panel_test {
namespace {

using namespace zorlat;

// ---- registration ----

TEST_F(PanelTest, PanelListenersRegisterInOrderWithTheControllerAsContext) {
    // ListenerAt with a null type takes the index over the whole list, so entry i there must be
    // the same function as the first listener registered under names[i]. Swapping two
    // registrations fails the comparison.
    const char* names[] = {panel::kUpdateClicked, panel::kHideAllClicked, panel::kPanelReady,
                           panel::kItemSelect};
    ASSERT_EQ(session.relay().ListenerCount(), 4);
    for (int i = 0; i < 4; ++i) {
        auto inOrder = session.relay().ListenerAt(nullptr, i);
        auto byType = session.relay().ListenerAt(PanelType(names[i]).c_str(), 0);
        ASSERT_TRUE(inOrder && byType) << names[i];
        EXPECT_EQ(inOrder->function, byType->function) << names[i] << " is registration " << i;
        EXPECT_EQ(byType->context, static_cast<HtmlUIController*>(&session.panel())) << names[i];
    }
    EXPECT_STREQ(session.panel().ExtensionId(), kPanelExtensionId);
}

// ---- null context and null event ----

TEST_F(PanelTest, ANullContextOrANullEventIsIgnored) {
    ZorlatDialogController dialog(session.plugin());
    ASSERT_EQ(dialog.AddEventListeners(), kNoErr);
    DrawFrame("1", {0, 10, 10, 0});
    Rebuild();
    baseline = session.ledger().Totals();
    session.app().alerts().clear();
    ZorlatPanelController& panel = session.panel();
    panel.selectedIndex = 0;
    panel.editId = "1";

    // One payload holds the fields of several listeners at once, so that a listener is stopped by
    // its missing context and not by a field it fails to find.
    const ZorlatBridgeEvent event{"any", 1, "ILST", nullptr,
                                  "<payload><item>5</item><ID>x</ID><hide>true</hide><width>1"
                                  "</width><height>1</height></payload>"};
    const struct {
        std::string type;
        // False for the two ready listeners, which do not look at the event. With their proper
        // context a null event would still make them act, so the loop leaves that delivery out for
        // them.
        bool readsEvent;
    } listeners[] = {
        {PanelType(panel::kUpdateClicked), true},  {PanelType(panel::kHideAllClicked), true},
        {PanelType(panel::kPanelReady), false},    {PanelType(panel::kItemSelect), true},
        {DialogType(dialog::kDialogReady), false}, {DialogType(dialog::kGetParamsResponse), true},
    };
    for (const auto& l : listeners) {
        auto listener = session.relay().ListenerAt(l.type.c_str(), 0);
        ASSERT_TRUE(listener) << l.type;
        listener->function(&event, nullptr);
        listener->function(nullptr, nullptr);
        // Through the relay a listener gets its registered context, so here the event alone is
        // null. The result 1 says that the listener was called and did nothing of its own accord.
        if (l.readsEvent) {
            EXPECT_EQ(session.relay().DeliverEvent(l.type, nullptr), 1) << l.type;
        }
        EXPECT_TRUE(TakeSent().empty()) << l.type;
        EXPECT_TRUE(session.TakePosted().empty()) << l.type;
        EXPECT_TRUE(session.app().alerts().empty()) << l.type;
        ExpectLedgerAtBaseline(l.type);
    }
    EXPECT_EQ(panel.selectedIndex, 0);
    EXPECT_EQ(panel.editId, "1");
    EXPECT_FALSE(panel.hideAll);
    EXPECT_EQ(dialog.size.width, 0);

    EXPECT_EQ(session.relay().DeliverEvent(DialogType(dialog::kDialogReady), nullptr), 1);
    EXPECT_EQ(TakeSent().size(), 1u) << "the ready listener does not read the event";
    EXPECT_EQ(dialog.RemoveEventListeners(), kNoErr);
}

// ---- installations ----

struct Installation {
    const char* name;
    // A function and not a path, so that the folder is made when a fixture is built and not with
    // the static table. The test also compares this pointer to recognise the regular installation.
    std::filesystem::path (*folder)();
    // Expected from adding and from removing listeners, for the panel and the dialog alike.
    AIErr addResult;
    bool listens;
    bool sends;
};

void PrintTo(const Installation& installation, std::ostream* out) { *out << installation.name; }

std::filesystem::path EmptyFolder() {
    std::random_device random;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("zorlat-panel-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder;
}
std::filesystem::path WithoutDispatch() {
    return zorlat_test::BinFolder() / "bridge-without-dispatch";
}

// Listening and sending are separate: without the dispatch function the listeners are still added
// with success and called, while nothing goes out.
const Installation kInstallations[] = {
    {"Present", zorlat_test::BinFolder, kNoErr, true, true},
    {"Absent", EmptyFolder, 1, false, false},
    {"WithoutDispatch", WithoutDispatch, kNoErr, true, false},
};

class PanelInstallationTest : public ::testing::TestWithParam<Installation> {
  protected:
    PanelInstallationTest() : folder(GetParam().folder()), session(folder) {}
    ~PanelInstallationTest() override {
        // Only the Absent case made its folder itself; the other two use folders that must survive
        // the test.
        if (std::string(GetParam().name) == "Absent") std::filesystem::remove_all(folder);
    }
    // Declared before the session, because members are built in this order and the session is
    // constructed from the folder.
    std::filesystem::path folder;
    PanelSession session;
};

TEST_P(PanelInstallationTest, TheControllersWorkAsFarAsTheLibraryAllows) {
    const Installation& setup = GetParam();
    session.Launch();
    // The regular bridge must not be reached some other way.
    host::ExtensionRuntime regular{zorlat_test::BinFolder()};
    if (setup.folder != zorlat_test::BinFolder) regular.Reset();
    ZorlatPanelController& panel = session.panel();
    ZorlatDialogController dialog(session.plugin());
    DrawFrame("3", {0, 10, 10, 0});
    session.plugin().RebuildFrameList();
    // Taken before the listeners are added here, so the comparison after UnloadExtension shows
    // that what they held was given back.
    const auto baseline = session.ledger().Totals();

    EXPECT_EQ(panel.AddEventListeners(), setup.addResult);
    EXPECT_EQ(dialog.AddEventListeners(), setup.addResult);
    EXPECT_EQ(panel.LoadExtension(), kNoErr) << "opening the panel does nothing and succeeds";
    EXPECT_EQ(session.relay().IsOpen(kPanelExtensionId), setup.listens);

    // The panel is shown the frame, which it then edits.
    ASSERT_FALSE(panel.frameList->Frames().empty());
    panel.SendFrameItem(&panel.frameList->Frames()[0], 0);
    EXPECT_EQ(panel.SendPayload(), kNoErr);
    const int32_t called = session.relay().Deliver(
        PanelType(panel::kUpdateClicked),
        "<payload><item>0</item><ID>4</ID><locx>1</locx><locy>2</locy><width>3</width><height>4"
        "</height></payload>");
    EXPECT_EQ(called, setup.listens ? 1 : 0);
    // A row reads ID, left and top, then width and height. The drawn frame {0, 10, 10, 0} gives
    // (0,10) - (10,10); the edit gives ID 4 at (1,2), sized 3 by 4. Without a listener the old row
    // stays.
    EXPECT_EQ(panel.ListRows(),
              std::vector<std::string>{setup.listens ? "4: (1,2) - (3,4)" : "3: (0,10) - (10,10)"})
        << "the edit is applied whether or not the panel hears of it";
    EXPECT_EQ(session.relay().Deliver(DialogType(dialog::kDialogReady), nullptr),
              setup.listens ? 1 : 0);

    // The first clear and add come from RebuildFrameList above, the next two messages from
    // SendFrameItem and SendPayload, three from the delivered edit and the last from the dialog's
    // ready event.
    EXPECT_EQ(session.relay().TakeSent().size(), setup.sends ? 8u : 0u)
        << "clear, add, item, preferences, clear, add, item, size request";
    EXPECT_TRUE(regular.Sent().empty() || setup.folder == zorlat_test::BinFolder);
    EXPECT_EQ(dialog.RemoveEventListeners(), setup.addResult);
    EXPECT_EQ(panel.UnloadExtension(), kNoErr);
    EXPECT_EQ(session.ledger().Totals(), baseline) << session.ledger().Describe();
    EXPECT_EQ(session.Quit(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

// GoogleTest builds the test names from this text, so each name in the table must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bridge, PanelInstallationTest, ::testing::ValuesIn(kInstallations),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace panel_test
