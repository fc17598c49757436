// Starting and quitting: the menus with and without the product family's groups already there,
// the tool in the toolbox, the panel's menu item with its check mark, a failing registration,
// and the order of shutting down.
#include <algorithm>

#include "AIMenuSuite.h"
#include "EndToEndTest.h"
#include "SPCallers.h"
#include "ZorlatBridge.h"

namespace end_to_end_test {
namespace {

// The tests add groups and look them up by this name, so it has to match the name start-up
// searches for, character for character.
const char kFamilyGroup[] = "QUELTAR GROUP";
// One string plays two parts: it is the key of the menu item and also the name of the submenu
// group hanging from that item.
const char kFamilySubmenu[] = "QUELTAR パネル";  // UTF-8: the session's platform encoding
const char kFamilyTool[] = "QUELTAR Tools";

// Answers kNoErr to whatever message it gets, so the sibling can never be the reason a start-up or
// shut-down fails.
AIErr SiblingMain(const char*, const char*, void*) { return kNoErr; }

class StartupTest : public EndToEndTest {
  protected:
    // Each test starts the application itself, after it has put the menus, tools or faults in
    // place that start-up is to meet.
    bool StartsInSetUp() const override { return false; }

    host::MenuBar& menus() { return app().interaction().menus(); }
    host::Toolbox& tools() { return app().interaction().tools(); }
    // Another plug-in of the family, loaded beside this one; it only owns what the test adds.
    host::PluginRecord& Sibling() {
        // The record is made on first use and kept, so the two menu items added in the submenu
        // case belong to one plug-in and not to two.
        if (!sibling_) sibling_ = &app().AddInProcessPlugin(zorlat_test::PluginFile(), SiblingMain);
        return *sibling_;
    }
    // An unknown name gives groups.size(), one past the last valid index. In the position check a
    // missing "Window Tool Palettes" therefore yields size() + 1, which no group's index can
    // equal.
    size_t GroupIndex(const std::string& name) {
        const auto& groups = menus().groups();
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const host::MenuGroupRecord* g) { return g->name == name; });
        return found == groups.end() ? groups.size() : size_t(found - groups.begin());
    }
    // Counts instead of finding the first match, so an item registered twice shows up as 2.
    size_t ItemsWithKey(const std::string& key) {
        return std::count_if(menus().items().begin(), menus().items().end(),
                             [&](const auto& item) { return item->key == key; });
    }
    // Needs a started application, since the item found is dereferenced without a check. The mark
    // is only brought up to date by UpdateMenus, so call that before reading it.
    bool PanelItemChecked() { return menus().FindItem(kPanelMenuKey)->checked; }

  private:
    host::PluginRecord* sibling_ = nullptr;
};

struct FamilyMenus {
    const char* name;
    bool familyGroup;
    // May be true only together with familyGroup: the submenu's item is added to the family's
    // group, and that pointer is null otherwise.
    bool submenu;
};

const FamilyMenus kFamilyMenus[] = {
    {"neither group", false, false},
    {"the family's group", true, false},
    {"the family's group and its submenu", true, true},
};

class FamilyMenusTest : public StartupTest, public ::testing::WithParamInterface<FamilyMenus> {};

// The three starting states must all end in the same menu structure, so most checks below do not
// ask which state it was.
TEST_P(FamilyMenusTest, TheMenuGoesIntoTheFamilysSubmenuMadeOnlyWhenMissing) {
    const FamilyMenus& present = GetParam();
    host::MenuGroupRecord* family = nullptr;
    // Placed beside "Window Utilities" so that the position check below holds for a group that was
    // already there as well as for one made by start-up.
    if (present.familyGroup) family = menus().AddGroup(kFamilyGroup, 3, "Window Utilities", true);
    if (present.submenu) {
        host::MenuItemRecord& item =
            menus().AddItem(Sibling(), kFamilySubmenu, *family, u"QUELTAR パネル", 0);
        // Has to come before the next line, which adds an item to item.submenu.
        menus().AddSubmenu(kFamilySubmenu, 0, item);
        menus().AddItem(Sibling(), "Brelvin Menu", *item.submenu, u"Brelvin", 1);
    }
    StartApplication();

    // Had start-up added its own submenu item without noticing the existing one, the count would
    // be 2.
    EXPECT_EQ(ItemsWithKey(kFamilySubmenu), 1u);
    host::MenuGroupRecord* group = menus().FindGroup(kFamilyGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(GroupIndex(kFamilyGroup), GroupIndex("Window Tool Palettes") + 1)
        << "just above the host's window utilities";
    EXPECT_LT(GroupIndex(kFamilyGroup), GroupIndex("Window Utilities"));
    // When the test made the group, its options are the test's own 3 and would prove nothing about
    // start-up.
    if (!present.familyGroup) {
        EXPECT_EQ(group->options, 3);
    }
    host::MenuItemRecord* submenuItem = menus().FindItem(kFamilySubmenu);
    ASSERT_NE(submenuItem, nullptr);
    EXPECT_EQ(submenuItem->group, group);
    EXPECT_EQ(submenuItem->text, u"QUELTAR パネル");
    ASSERT_NE(submenuItem->submenu, nullptr);
    EXPECT_EQ(submenuItem->submenu->name, kFamilySubmenu);

    host::MenuItemRecord* panelItem = menus().FindItem(kPanelMenuKey);
    ASSERT_NE(panelItem, nullptr);
    // The panel's item belongs inside the submenu, not directly in the family's group next to the
    // submenu's item.
    EXPECT_EQ(panelItem->group, submenuItem->submenu);
    EXPECT_EQ(panelItem->text, u"レイアウト枠");
    EXPECT_EQ(panelItem->options, 1) << "wants update requests";
    EXPECT_EQ(panelItem->plugin, &session.plugin());
}

INSTANTIATE_TEST_SUITE_P(Present, FamilyMenusTest, ::testing::ValuesIn(kFamilyMenus),
                         [](const ::testing::TestParamInfo<FamilyMenus>& param) {
                             // gtest wants unique test names without spaces, so they are built
                             // from the flags: the three rows give "NoGroup", "Group" and
                             // "GroupAndSubmenu".
                             return std::string(param.param.familyGroup ? "Group" : "NoGroup") +
                                    (param.param.submenu ? "AndSubmenu" : "");
                         });

class FamilyToolTest : public StartupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FamilyToolTest, TheToolJoinsTheFamilysToolGroupWhenThatToolExists) {
    const bool familyTool = GetParam();
    host::ToolRecord* family = nullptr;
    if (familyTool) {
        AIAddToolData data{"Q", "Q", 0, 1, 2, kPNGIconType, kNoTool, kNoTool};
        family = tools().Add(Sibling(), kFamilyTool, data, 0);
        ASSERT_NE(family, nullptr);
    }
    StartApplication();
    host::ToolRecord* tool = tools().FindByName(kToolName);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->plugin, &session.plugin());
    EXPECT_EQ(tool->title, "レイアウト枠作成ツール");
    EXPECT_EQ(tool->tooltip, "レイアウト枠作成ツール");
    EXPECT_EQ(tool->helpID, 0);
    EXPECT_EQ(tool->normalIconResID, 16050);
    EXPECT_EQ(tool->darkIconResID, 16051);
    EXPECT_EQ(tool->iconType, kPNGIconType);
    EXPECT_EQ(tool->options, kToolWantsToTrackCursorOption);
    // With the family's tool present the two share a group but keep separate toolsets; without it
    // the tool must share its group with no other tool in the toolbox.
    if (family) {
        EXPECT_EQ(tool->group, family->group);
        EXPECT_NE(tool->toolset, family->toolset);
    } else {
        for (const auto& other : tools().tools()) {
            if (other.get() != tool) {
                EXPECT_NE(other->group, tool->group) << other->name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FamilyTool, FamilyToolTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "Present" : "Absent");
                         });

TEST_F(StartupTest, ThePanelsMenuItemOpensThePanelAndItsCheckMarkFollowsItsVisibility) {
    StartApplication();
    ASSERT_EQ(user().UpdateMenus(), kNoErr);
    EXPECT_FALSE(PanelItemChecked());

    ASSERT_EQ(user().ChooseMenuItem(kPanelMenuKey), kNoErr);
    EXPECT_TRUE(runtime().IsOpen(kPanelExtensionId));
    // Taken after the first opening, so an unchanged count after the second choice shows that the
    // extension was not loaded again.
    const int32_t loads = runtime().CallCount(kZorlatBridgeLoadExtension);
    ASSERT_EQ(user().UpdateMenus(), kNoErr);
    EXPECT_TRUE(PanelItemChecked());

    ASSERT_EQ(user().ChooseMenuItem(kPanelMenuKey), kNoErr);
    EXPECT_EQ(runtime().CallCount(kZorlatBridgeLoadExtension), loads)
        << "choosing it while the panel shows does nothing";

    // The panel is closed from the runtime's side, not through the menu. The mark has to drop at
    // the next update, and the next choice has to open the panel again.
    ASSERT_TRUE(runtime().Close(kPanelExtensionId));
    ASSERT_EQ(user().UpdateMenus(), kNoErr);
    EXPECT_FALSE(PanelItemChecked());
    ASSERT_EQ(user().ChooseMenuItem(kPanelMenuKey), kNoErr);
    EXPECT_TRUE(runtime().IsOpen(kPanelExtensionId));
}

TEST_F(StartupTest, TheLastNotifierFailingDoesNotStopStartUp) {
    // The base's application-started notifier, then the plug-in's twelve: the last is the 13th.
    session.faults().FailFunction("AI Notifier Suite", "AddNotifier", 13,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    StartApplication();
    // Thirteen notifiers are attempted and the last is refused, which leaves 12.
    EXPECT_EQ(app().notifiers().size(), 12u);
    EXPECT_NE(tools().FindByName(kToolName), nullptr) << "the tool is registered after it";
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({0, 100}, {100, 0}), kNoErr);
    EXPECT_EQ(Frames().size(), 1u);
}

struct StartupFailure {
    const char* suite;
    const char* function;
    // Counted from 1. For AddNotifier, call 1 is the base's own, so 2 is the plug-in's first and
    // 12 its eleventh; call 13 is absent from the table because start-up survives its failure.
    int64_t nth;
};

// Every failing host call of the registration steps ends start-up with its code.
const StartupFailure kStartupFailures[] = {
    {"AI Menu Suite", "CountMenuGroups", 1},
    {"AI Menu Suite", "GetNthMenuGroup", 1},
    {"AI Menu Suite", "GetMenuGroupName", 1},
    {"AI Menu Suite", "AddMenuItem", 1},
    {"AI Menu Suite", "AddMenuGroupAsSubMenu", 1},
    {"AI Menu Suite", "AddMenuItem", 2},
    {"AI Notifier Suite", "AddNotifier", 2},
    {"AI Notifier Suite", "AddNotifier", 12},
    {"AI Tool Suite", "AddTool", 1},
};

// These need a host of their own for each case, so they run without the fixture's.
TEST(StartupFailureTest, AFailingRegistrationEndsStartUpWithItsCodeAndReleasesEverything) {
    const AIErr code = AI_FOURCC('F', 'A', 'I', 'L');
    for (const StartupFailure& failure : kStartupFailures) {
        SCOPED_TRACE(std::string(failure.suite) + " / " + failure.function + " #" +
                     std::to_string(failure.nth));
        // Made anew for each row, so call counts start from zero and no menu, tool or fault is
        // carried over from the row before.
        zorlat_test::HostSession fresh;
        fresh.faults().FailFunction(failure.suite, failure.function, failure.nth, code);
        EXPECT_EQ(host::UserActions(fresh.app()).StartApplication(), code);
        EXPECT_FALSE(fresh.plugin().started);
        // Start-up failed part way, so whatever it had acquired up to that call must have been
        // given back without a quit.
        EXPECT_EQ(fresh.ledger().Outstanding(), 0) << fresh.ledger().Describe();
        fresh.app().extensions().Reset();
    }
}

TEST(StartupFailureTest, AFailedFamilyGroupLeavesTheSubmenuWithoutAPlaceAndStartUpFails) {
    zorlat_test::HostSession fresh;
    const AIErr code = AI_FOURCC('F', 'A', 'I', 'L');
    // A new host has no family group, so start-up must add one and this is the call refused. Going
    // on without the group would end in some other code, which the exact comparison catches.
    fresh.faults().FailFunction("AI Menu Suite", "AddMenuGroup", 1, code);
    EXPECT_EQ(host::UserActions(fresh.app()).StartApplication(), code)
        << "the addition's own code, not the next step's";
    EXPECT_EQ(fresh.ledger().Outstanding(), 0) << fresh.ledger().Describe();
    fresh.app().extensions().Reset();
}

TEST(StartupFailureTest, TheFamilyToolLookupMayFail) {
    {
        zorlat_test::HostSession fresh;
        // Failing to look up the family's tool counts as not finding it, unlike a failing AddTool,
        // which ends start-up.
        fresh.faults().FailFunction("AI Tool Suite", "GetToolNumberFromName", 1,
                                    AI_FOURCC('F', 'A', 'I', 'L'));
        host::UserActions actions(fresh.app());
        EXPECT_EQ(actions.StartApplication(), kNoErr);
        EXPECT_NE(fresh.app().interaction().tools().FindByName(kToolName), nullptr);
        // This start-up succeeds and keeps its suites, so the ledger can only balance after
        // quitting.
        EXPECT_EQ(actions.QuitApplication(), kNoErr);
        EXPECT_EQ(fresh.ledger().Outstanding(), 0) << fresh.ledger().Describe();
        fresh.app().extensions().Reset();
    }
}

TEST_F(StartupTest, QuittingDisposesTheCursorFirstThenWritesPreferencesThenReleasesTheSuites) {
    StartApplication();
    ASSERT_EQ(user().ChooseMenuItem(kPanelMenuKey), kNoErr);
    EXPECT_GT(runtime().ListenerCount(), 0);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kCursorResources), 1);

    // Switched on after start-up and then cleared, so the trace holds only calls made while
    // quitting.
    session.faults().SetTracing(true);
    session.faults().ClearTrace();
    ASSERT_EQ(user().QuitApplication(), kNoErr);
    const std::vector<std::string>& trace = session.faults().Trace();
    // Gives trace.size() when the call never happened, which is why dispose is checked against the
    // size before the order is compared.
    auto first = [&](const std::string& call) {
        return std::find(trace.begin(), trace.end(), call) - trace.begin();
    };
    // Gives -1 when no entry starts with the prefix; the check on lastPreference rules that out.
    auto lastWithPrefix = [&](const std::string& prefix) {
        ptrdiff_t last = -1;
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace[i].rfind(prefix, 0) == 0) last = ptrdiff_t(i);
        return last;
    };
    const ptrdiff_t dispose = first("AI User Suite/DisposeCursorResources");
    const ptrdiff_t lastPreference = lastWithPrefix("AI Preference Suite/");
    const ptrdiff_t firstRelease = first("SP Basic Suite/ReleaseSuite");
    ASSERT_LT(dispose, ptrdiff_t(trace.size()));
    ASSERT_GE(lastPreference, 0) << "the preferences are written back";
    EXPECT_LT(dispose, lastPreference);
    // The last preference call is compared with the first release, so no preference call may come
    // after any suite has been released.
    EXPECT_LT(lastPreference, firstRelease);
    EXPECT_EQ(runtime().ListenerCount((kPanelPrefix + std::string("ZorlatUpdateClicked")).c_str()),
              0)
        << "the panel's listeners are gone";
    EXPECT_FALSE(session.plugin().started);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
    EXPECT_TRUE(app().preferences().Find("ZORLAT", "kZORLAT_SubFontSizeStr") != nullptr);
}

TEST_F(StartupTest, ASecondShutdownNotificationDoesNothing) {
    StartApplication();
    // The notification is sent directly instead of by quitting, so the application keeps running
    // and the same notification can be sent twice.
    EXPECT_EQ(app().Notify(kAIApplicationShutdownNotifier), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kCursorResources), 0);
    // The ledger alone would read 0 after a repeated disposal too, so the calls themselves are
    // counted.
    const int64_t disposals = session.faults().Calls("AI User Suite", "DisposeCursorResources");
    EXPECT_EQ(app().Notify(kAIApplicationShutdownNotifier), kNoErr);
    EXPECT_EQ(session.faults().Calls("AI User Suite", "DisposeCursorResources"), disposals);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kCursorResources), 0);
}

}  // namespace
}  // namespace end_to_end_test

namespace end_to_end_test {
namespace {

// Quitting walks every suite the plug-in holds: wherever a release is refused, that suite is
// the only one left. The parameter is which release of the quit is refused.
class RefusedSuiteReleaseTest : public StartupTest,
                                public ::testing::WithParamInterface<int64_t> {};

TEST_P(RefusedSuiteReleaseTest, AtQuitLeavesOnlyThatSuite) {
    const AIErr refused = AI_FOURCC('R', 'E', 'L', '!');
    StartApplication();
    session.faults().FailFunction("SP Basic Suite", "ReleaseSuite", GetParam(), refused);
    ASSERT_EQ(user().QuitApplication(), kNoErr);
    session.faults().Clear();
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kSuite), 1)
        << session.ledger().Describe();
    GiveBackTheOneSuiteLeft(app());
}

INSTANTIATE_TEST_SUITE_P(EarlyAndLateInTheWalk, RefusedSuiteReleaseTest,
                         ::testing::Values(1, 2, 10, 40, 80));

}  // namespace
}  // namespace end_to_end_test
