// The host may unload the plug-in's code and load it again later, and the loader may put the
// new copy anywhere. Here the first copy's addresses stay reserved while the library is loaded
// again, so the second copy lands elsewhere and anything still pointing into the first copy
// (an operation table, a listener the bridge holds, a text) faults at once.
#include "AddressReservation.h"
#include "DynamicLibrary.h"
#include "EndToEndTest.h"
#include "ItemPayload.h"

namespace end_to_end_test {
namespace {

using zorlat_test::AddressRange;
using zorlat_test::AddressReservation;
using zorlat_test::LoadedRangeOf;
using zorlat_test::PluginFile;

using ReloadTest = EndToEndTest;

std::string UpdatePayload(const std::string& id) {
    return zorlat_test::ItemPayload("0", id, "10", "200", "30", "40");
}

const char kSizeAnswer[] =
    "<payload><width>120</width><height>80</height><cancelled>false</cancelled></payload>";

bool HasFrameAt(const std::vector<FrameInDocument>& frames, const Rect& rectangle) {
    for (const FrameInDocument& frame : frames)
        if (frame.rectangle == rectangle) return true;
    return false;
}

TEST_F(ReloadTest, AfterAReloadAtAnotherAddressTheMenuThePanelAndTheDialogWork) {
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({10, 200}, {40, 160}), kNoErr);
    ASSERT_EQ(Frames().size(), 1u);

    const std::optional<AddressRange> first = LoadedRangeOf(PluginFile());
    ASSERT_TRUE(first.has_value()) << "the plug-in's library is not among the loaded objects";
    std::unique_ptr<AddressReservation> firstCopy;
    ASSERT_EQ(UnloadAndReload([&] {
                  ASSERT_FALSE(host::os::DynamicLibrary::IsResident(PluginFile()))
                      << "the loader kept the code: a reload would not move it";
                  EXPECT_EQ(runtime().ListenerCount(), 0)
                      << "the bridge holds listeners into code that is gone";
                  firstCopy = std::make_unique<AddressReservation>(*first);
              }),
              kNoErr);
    ASSERT_TRUE(firstCopy && firstCopy->Held()) << "the first copy's range could not be reserved";
    const std::optional<AddressRange> second = LoadedRangeOf(PluginFile());
    ASSERT_TRUE(second.has_value());
    ASSERT_FALSE(second->Overlaps(*first)) << "the library came back at the same address";

    TakeSent();
    ASSERT_EQ(user().ChooseMenuItem(kPanelMenuKey), kNoErr);
    EXPECT_TRUE(runtime().IsOpen(kPanelExtensionId));

    // Each listener once: the registrations of the first copy are gone, not doubled.
    EXPECT_EQ(DeliverPanel("ZorlatUpdateClicked", UpdatePayload("7")), 1);
    EXPECT_EQ(user().notificationResult(), kNoErr);
    std::optional<FrameInDocument> edited = FrameWithId("7");
    ASSERT_TRUE(edited.has_value()) << "the panel's edit was not applied";
    EXPECT_EQ(edited->rectangle, (Rect{10, 200, 40, 160}));
    EXPECT_EQ(DeliverPanel("ZorlatItemSelect", "<payload><item>0</item></payload>"), 1);
    EXPECT_TRUE(SelectedAlone(*edited));

    ASSERT_EQ(user().Click({500, 500}), kNoErr);
    EXPECT_TRUE(runtime().IsOpen(kDialogExtensionId));
    TakeSent();
    EXPECT_EQ(DeliverDialog("ZorlatDialogReady", ""), 1);
    const std::vector<std::string> request = TakeSentTypes();
    EXPECT_EQ(request, std::vector<std::string>{"ZorlatDialogGetParamsReq"});
    EXPECT_EQ(DeliverDialog("ZorlatDialogGetParamsResp", kSizeAnswer), 1);
    EXPECT_EQ(user().notificationResult(), kNoErr);
    const std::vector<FrameInDocument> frames = Frames();
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_TRUE(HasFrameAt(frames, {500, 500, 620, 420})) << "the dialog's answer made no frame";

    // Quitting too runs only the loaded copy; the fixture then checks that nothing is left.
    EXPECT_EQ(user().QuitApplication(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

// The panel's first edit leaves state made by the library's code (the ID check's compiled
// pattern); after a reload at another address an edit and the quit must not reach the first copy.
TEST_F(ReloadTest, AnEditBeforeAReloadAtAnotherAddressAndOneAfterItBothApply) {
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({10, 200}, {40, 160}), kNoErr);
    ASSERT_EQ(user().ChooseMenuItem(kPanelMenuKey), kNoErr);
    ASSERT_EQ(DeliverPanel("ZorlatItemSelect", "<payload><item>0</item></payload>"), 1);
    ASSERT_EQ(DeliverPanel("ZorlatUpdateClicked", UpdatePayload("7")), 1);
    ASSERT_TRUE(FrameWithId("7").has_value()) << "the edit before the reload was not applied";

    const std::optional<AddressRange> first = LoadedRangeOf(PluginFile());
    ASSERT_TRUE(first.has_value());
    std::unique_ptr<AddressReservation> firstCopy;
    ASSERT_EQ(UnloadAndReload([&] { firstCopy = std::make_unique<AddressReservation>(*first); }),
              kNoErr);
    ASSERT_TRUE(firstCopy && firstCopy->Held()) << "the first copy's range could not be reserved";

    ASSERT_EQ(DeliverPanel("ZorlatItemSelect", "<payload><item>0</item></payload>"), 1);
    EXPECT_EQ(DeliverPanel("ZorlatUpdateClicked", UpdatePayload("8")), 1);
    EXPECT_TRUE(FrameWithId("8").has_value()) << "the edit after the reload was not applied";
    EXPECT_EQ(user().QuitApplication(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

// A reload that cannot acquire the suites leaves the object without them; the host unloads the
// code again and retries. The listeners taken back at the first unload come back once, with the
// reload that succeeds.
TEST_F(ReloadTest, AFailedReloadIsFollowedByOneThatRestoresTheListenersOnce) {
    const AIErr refused = AI_FOURCC('N', 'O', 'S', 'U');
    session.faults().FailFunction("SP Basic Suite", "AcquireSuite", 1, refused);
    EXPECT_EQ(UnloadAndReload([] {}), refused);
    EXPECT_EQ(runtime().ListenerCount(), 0);

    ASSERT_EQ(UnloadAndReload([] {}), kNoErr);
    ASSERT_EQ(user().ChooseMenuItem(kPanelMenuKey), kNoErr);
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({10, 200}, {40, 160}), kNoErr);
    EXPECT_EQ(DeliverPanel("ZorlatUpdateClicked", UpdatePayload("7")), 1);
    EXPECT_TRUE(FrameWithId("7").has_value()) << "the panel's edit was not applied";
    ASSERT_EQ(user().Click({500, 500}), kNoErr);
    EXPECT_EQ(DeliverDialog("ZorlatDialogGetParamsResp", kSizeAnswer), 1);
    EXPECT_TRUE(HasFrameAt(Frames(), {500, 500, 620, 420})) << "the dialog's answer made no frame";
}

}  // namespace
}  // namespace end_to_end_test

namespace end_to_end_test {
namespace {

// The unload answers the first refused release and still gives back every other suite; the
// reload then works as after any unload.
TEST_F(ReloadTest, ARefusedSuiteReleaseAtUnloadCostsOneSuiteAndIsAnswered) {
    const AIErr refused = AI_FOURCC('R', 'E', 'L', '!');
    const int64_t before = session.ledger().Outstanding(host::LedgerKind::kSuite);
    session.faults().FailFunction("SP Basic Suite", "ReleaseSuite", 3, refused);
    int64_t duringUnload = -1;
    const AIErr answer = UnloadAndReload(
        [&] { duringUnload = session.ledger().Outstanding(host::LedgerKind::kSuite); });
    session.faults().Clear();
    EXPECT_EQ(answer, refused);
    EXPECT_EQ(duringUnload, -1) << "a refused unload is not followed by the reload here";
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kSuite), 1)
        << "of " << before << " suites:\n"
        << session.ledger().Describe();
    ASSERT_EQ(app().ReloadCode(session.plugin()), kNoErr);
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({10, 200}, {40, 160}), kNoErr);
    EXPECT_EQ(Frames().size(), 1u);
    ASSERT_EQ(user().QuitApplication(), kNoErr);
    GiveBackTheOneSuiteLeft(app());
}

}  // namespace
}  // namespace end_to_end_test
