// An unload whose listener removals the bridge refuses: the bridge keeps pointers into the
// plug-in's code, so that code must still be there when the bridge calls it. Keeping the code
// loaded lasts for the process, which is why this test has a program of its own.
#include "DynamicLibrary.h"
#include "EndToEndTest.h"

namespace end_to_end_test {
namespace {

using zorlat_test::PluginFile;

constexpr AIErr kRefused = AI_FOURCC('R', 'E', 'F', 'U');

const char kEditPayload[] =
    "<payload><item>0</item><ID>7</ID><locx>10</locx><locy>200</locy><width>30</width>"
    "<height>40</height></payload>";
const char kSizeAnswer[] =
    "<payload><width>120</width><height>80</height><cancelled>false</cancelled></payload>";

using RefusedRemovalReloadTest = EndToEndTest;

TEST_F(RefusedRemovalReloadTest, PanelAndDialogEventsAfterTheReloadReachLiveCodeOnce) {
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({10, 200}, {40, 160}), kNoErr);
    ASSERT_EQ(user().ChooseMenuItem(kPanelMenuKey), kNoErr);
    ASSERT_EQ(user().Click({500, 500}), kNoErr);  // the dialog's listeners too
    ASSERT_EQ(DeliverDialog("ZorlatDialogGetParamsResp",
                            "<payload><cancelled>true</cancelled></payload>"),
              1);
    const int32_t listeners = runtime().ListenerCount();
    ASSERT_GT(listeners, 0);

    app().faults().FailFunction("PlugPlugOwl", "PlugPlugRemoveEventListener", 1, kRefused,
                                host::FaultMode::kFromThenOn);
    bool resident = false;
    ASSERT_EQ(
        UnloadAndReload([&] { resident = host::os::DynamicLibrary::IsResident(PluginFile()); }),
        kNoErr);
    EXPECT_TRUE(resident) << "the bridge holds listeners into code that was unloaded";
    EXPECT_EQ(runtime().ListenerCount(), listeners) << "the reload registered nothing twice";

    // Each event reaches one listener, in code that is there, and does its work.
    EXPECT_EQ(DeliverPanel("ZorlatUpdateClicked", kEditPayload), 1);
    EXPECT_EQ(user().notificationResult(), kNoErr);
    EXPECT_TRUE(FrameWithId("7").has_value()) << "the panel's edit was not applied";
    EXPECT_EQ(DeliverPanel("ZorlatItemSelect", "<payload><item>0</item></payload>"), 1);
    ASSERT_EQ(user().Click({500, 500}), kNoErr);
    EXPECT_EQ(DeliverDialog("ZorlatDialogGetParamsResp", kSizeAnswer), 1);
    EXPECT_EQ(user().notificationResult(), kNoErr);
    EXPECT_EQ(Frames().size(), 2u) << "the dialog's answer made no frame";

    app().faults().Clear();
}

}  // namespace
}  // namespace end_to_end_test
