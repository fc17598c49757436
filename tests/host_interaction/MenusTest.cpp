// The AI Menu Suite through its C table, and menu choices and updates as the user makes them.
#include <string>
#include <vector>

#include "AIMenuSuite.h"
#include "CodePage.h"
#include "InteractionTestSupport.h"

namespace host_interaction_test {
namespace {

class MenusTest : public InteractionTest {
  protected:
    // The base constructor has already made the host, so the suite can be acquired here; TearDown
    // releases it.
    MenusTest() { menu = Acquire<AIMenuSuite>(kAIMenuSuite, kAIMenuSuiteVersion); }

    // Reads the groups by index through the suite, so the result also shows their order in the
    // menu bar.
    std::vector<std::string> GroupNames() {
        int32_t count = 0;
        EXPECT_EQ(menu->CountMenuGroups(&count), kNoErr);
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i) {
            AIMenuGroupHandle group = nullptr;
            const char* name = nullptr;
            EXPECT_EQ(menu->GetNthMenuGroup(i, &group), kNoErr);
            EXPECT_EQ(menu->GetMenuGroupName(group, &name), kNoErr);
            names.push_back(name);
        }
        return names;
    }

    AIMenuItemHandle AddItem(const char* key, const char* group, int32_t options,
                             const std::u16string& text = u"Item") {
        AIUnicodeStringRef itemText = NewString(text);
        AIPlatformAddMenuItemDataUS data{group, itemText};
        AIMenuItemHandle item = nullptr;
        EXPECT_EQ(menu->AddMenuItem(pluginRef(), key, &data, options, &item), kNoErr) << key;
        // The text can be released straight after the add, because the item keeps its own; the
        // tests still find it there later.
        ReleaseString(itemText);
        return item;
    }

    const AIMenuSuite* menu = nullptr;
};

TEST_F(MenusTest, TheHostsGroupsExistAtStartWindowUtilitiesAmongThem) {
    // Compared before the test adds anything, so that names and order are those the host starts
    // with.
    EXPECT_EQ(GroupNames(), host::MenuBar::HostGroupNames());
    int32_t count = 0;
    ASSERT_EQ(menu->CountMenuGroups(&count), kNoErr);
    AIMenuGroupHandle group = nullptr;
    // Valid indexes run from 0 to count - 1, so count itself is the nearest one that must be
    // refused.
    EXPECT_EQ(menu->GetNthMenuGroup(count, &group), kBadParameterErr) << "one past the last";
    EXPECT_EQ(menu->GetNthMenuGroup(-1, &group), kBadParameterErr);
}

TEST_F(MenusTest, AGroupGoesNextToItsNearGroup) {
    struct Case {
        const char* name;
        int32_t options;
        const char* near;
        const char* before;  // the group that must come right before it, or null when first
    };
    // The cases build on one another. The first two land on either side of Window Utilities. An
    // unknown near group puts the new one at the end, after Window Libraries, and a null one does
    // the same, which by then is after Near Nothing.
    const Case cases[] = {
        {"After Utilities", 0, "Window Utilities", "Window Utilities"},
        {"Above Utilities", kMenuGroupAddAboveNearGroupOption, "Window Utilities",
         "Window Tool Palettes"},
        {"Near Nothing", 0, "No Such Group", "Window Libraries"},
        {"Near Null", 0, nullptr, "Near Nothing"},
    };
    for (const Case& c : cases) {
        AIMenuGroupHandle group = nullptr;
        ASSERT_EQ(menu->AddMenuGroup(c.name, c.options, c.near, &group), kNoErr) << c.name;
        std::vector<std::string> names = GroupNames();
        auto it = std::find(names.begin(), names.end(), c.name);
        ASSERT_NE(it, names.end()) << c.name;
        // A group at the very start has no predecessor, and it - 1 below would step outside the
        // list.
        ASSERT_NE(it, names.begin()) << c.name;
        EXPECT_EQ(*(it - 1), c.before) << c.name;
    }
    EXPECT_EQ(menu->AddMenuGroup("Window Utilities", 0, nullptr, nullptr), kMenuGroupExistsErr)
        << "the host's own names are taken";
    // A name already in use is refused whatever the options and near group, and this holds for
    // names a plug-in added as well as for the host's.
    EXPECT_EQ(menu->AddMenuGroup("After Utilities", 3, "File Save", nullptr), kMenuGroupExistsErr);
}

TEST_F(MenusTest, ItemsSubmenusAndTheirRecords) {
    ASSERT_EQ(menu->AddMenuGroup("Family", 3, "Window Utilities", nullptr), kNoErr);
    // The item and the submenu below share the name Family Panels, which is allowed: item keys and
    // group names do not clash.
    AIMenuItemHandle opener = AddItem("Family Panels", "Family", 0, u"パネル");
    AIMenuGroupHandle submenu = nullptr;
    ASSERT_EQ(menu->AddMenuGroupAsSubMenu("Family Panels", 0, opener, &submenu), kNoErr);
    AIMenuGroupHandle second = nullptr;
    EXPECT_EQ(menu->AddMenuGroupAsSubMenu("Other", 0, opener, &second), kBadParameterErr)
        << "one submenu per item";
    // Two things are wrong here, the taken name and the item that already has a submenu. The name
    // is the one reported.
    EXPECT_EQ(menu->AddMenuGroupAsSubMenu("Family", 0, opener, &second), kMenuGroupExistsErr);
    // A submenu is a group like the others, so an item enters it by the group's name.
    AIMenuItemHandle item = AddItem("My Item", "Family Panels", kMenuItemWantsUpdateOption, u"枠");

    AIMenuItemHandle parent = nullptr;
    EXPECT_EQ(menu->GetMenuGroupParentItem(submenu, &parent), kNoErr);
    EXPECT_EQ(parent, opener);
    AIMenuGroupHandle holder = nullptr;
    EXPECT_EQ(menu->GetItemMenuGroup(item, &holder), kNoErr);
    EXPECT_EQ(holder, submenu);
    const char* key = nullptr;
    EXPECT_EQ(menu->GetMenuItemKey(item, &key), kNoErr);
    EXPECT_STREQ(key, "My Item");
    int32_t options = 0;
    EXPECT_EQ(menu->GetMenuItemOptions(item, &options), kNoErr);
    EXPECT_EQ(options, kMenuItemWantsUpdateOption);
    SPPluginRef owner = nullptr;
    EXPECT_EQ(menu->GetMenuItemPlugin(item, &owner), kNoErr);
    EXPECT_EQ(owner, pluginRef());
    AIUnicodeStringRef text = nullptr;
    ASSERT_EQ(menu->GetItemText(item, &text), kNoErr);
    // The caller receives a string of its own and must release it, or TearDown finds it
    // outstanding.
    EXPECT_TRUE(app->ledger().IsOpen(host::LedgerKind::kUnicodeString, text)) << "a new string";
    ReleaseString(text);
    EXPECT_EQ(app->interaction().menus().FindItem("My Item")->text, u"枠");

    AIUnicodeStringRef itemText = NewString(u"x");
    // Three refusals with three codes: a group name that is not there, no group name at all, and a
    // bad plug-in reference. The last uses valid item data, so the reference alone can be the
    // cause.
    AIPlatformAddMenuItemDataUS missing{"No Such Group", itemText};
    EXPECT_EQ(menu->AddMenuItem(pluginRef(), "Lost", &missing, 0, nullptr), kNotFoundErr);
    AIPlatformAddMenuItemDataUS noGroup{nullptr, itemText};
    EXPECT_EQ(menu->AddMenuItem(pluginRef(), "Lost", &noGroup, 0, nullptr), kBadParameterErr);
    AIPlatformAddMenuItemDataUS fine{"Family", itemText};
    EXPECT_EQ(menu->AddMenuItem(reinterpret_cast<SPPluginRef>(&fine), "Lost", &fine, 0, nullptr),
              kBadHandleErr)
        << "a plug-in reference the host never gave";
    ReleaseString(itemText);
    // None of the refused adds may leave an item behind under its key.
    EXPECT_EQ(app->interaction().menus().FindItem("Lost"), nullptr);
}

TEST_F(MenusTest, CheckMarksAndEnablingFollowTheCalls) {
    AIMenuItemHandle item = AddItem("Toggle", "Window Utilities", 0);
    // Starts as a non-zero value, so that reading false shows the host wrote the answer.
    AIBoolean state = -1;
    EXPECT_EQ(menu->IsItemChecked(item, &state), kNoErr);
    EXPECT_FALSE(state);
    EXPECT_EQ(menu->CheckItem(item, 7), kNoErr) << "any non-zero shows the mark";
    EXPECT_EQ(menu->IsItemChecked(item, &state), kNoErr);
    EXPECT_TRUE(state);
    EXPECT_EQ(menu->CheckItem(item, 0), kNoErr);
    EXPECT_EQ(menu->IsItemChecked(item, &state), kNoErr);
    EXPECT_FALSE(state);
    EXPECT_EQ(menu->DisableItem(item), kNoErr);
    EXPECT_EQ(menu->IsItemEnabled(item, &state), kNoErr);
    EXPECT_FALSE(state);
    // The simulated user cannot choose a disabled item, so this is an exception in the test and
    // not an error code from the plug-in.
    EXPECT_THROW(user().ChooseMenuItem("Toggle"), std::runtime_error) << "a disabled item";
    EXPECT_EQ(menu->EnableItem(item), kNoErr);
    // With no behaviour set, the recording plug-in answers kNoErr, and that answer is what comes
    // back.
    EXPECT_EQ(user().ChooseMenuItem("Toggle"), kNoErr);
}

TEST_F(MenusTest, ForeignAndNullHandlesAreRefused) {
    // Its address stands for a handle the host never gave out; it is cast to both handle types.
    int dummy = 0;
    auto* item = reinterpret_cast<AIMenuItemHandle>(&dummy);
    auto* group = reinterpret_cast<AIMenuGroupHandle>(&dummy);
    AIBoolean flag = 0;
    const char* text = nullptr;
    int32_t options = 0;
    struct Case {
        const char* call;
        AIErr result;
    };
    // The calls run while this table is being filled; the loop afterwards just compares their
    // results, and the label says which call went wrong.
    const Case cases[] = {
        {"CheckItem", menu->CheckItem(item, 1)},
        {"IsItemChecked", menu->IsItemChecked(nullptr, &flag)},
        {"EnableItem", menu->EnableItem(item)},
        {"GetMenuItemKey", menu->GetMenuItemKey(item, &text)},
        {"GetMenuItemOptions", menu->GetMenuItemOptions(item, &options)},
        {"GetMenuGroupName", menu->GetMenuGroupName(group, &text)},
        {"GetMenuGroupName null", menu->GetMenuGroupName(nullptr, &text)},
        {"AddMenuGroupAsSubMenu", menu->AddMenuGroupAsSubMenu("S", 0, item, nullptr)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, kBadHandleErr) << c.call;
    // A missing output pointer is a bad parameter, not a bad handle, so it gets the other code.
    EXPECT_EQ(menu->CountMenuGroups(nullptr), kBadParameterErr);
}

TEST_F(MenusTest, NamesAreComparedInThePlatformEncoding) {
    // Must come before the names are passed, since char strings are taken in the selected code
    // page.
    app->SetCodePage(host::os::CodePage::kShiftJis);
    const std::string sjis =
        host::os::Utf16ToPlatform(u"QUELTAR パネル", host::os::CodePage::kShiftJis);
    const std::string utf8 = "QUELTAR パネル";
    // If both encodings gave the same bytes, the refusal below would prove nothing.
    ASSERT_NE(sjis, utf8);
    ASSERT_EQ(menu->AddMenuGroup(sjis.c_str(), 0, "Window Utilities", nullptr), kNoErr);
    std::vector<std::string> names = GroupNames();
    EXPECT_NE(std::find(names.begin(), names.end(), sjis), names.end()) << "kept as given";
    AIUnicodeStringRef itemText = NewString(u"枠");
    AIPlatformAddMenuItemDataUS asUtf8{utf8.c_str(), itemText};
    // The lookup compares the bytes as given and does not convert them, so a plug-in has to use
    // the same encoding for a group when it adds it and when it refers to it.
    EXPECT_EQ(menu->AddMenuItem(pluginRef(), "K", &asUtf8, 0, nullptr), kNotFoundErr)
        << "the same text in another encoding is another name";
    AIPlatformAddMenuItemDataUS asSjis{sjis.c_str(), itemText};
    EXPECT_EQ(menu->AddMenuItem(pluginRef(), "K", &asSjis, 0, nullptr), kNoErr);
    ReleaseString(itemText);
}

TEST_F(MenusTest, ChoosingUpdatesWantingItemsThenSendsGoToTheChosenOne) {
    ASSERT_EQ(app->Startup(*plugin), kNoErr);
    AIMenuItemHandle plain = AddItem("Plain", "Window Utilities", 0);
    AIMenuItemHandle wanting = AddItem("Wanting", "Window Utilities", kMenuItemWantsUpdateOption);
    // Drops the messages from starting up, so that the list below holds those of the menu choice
    // alone.
    Take();
    EXPECT_EQ(user().ChooseMenuItem("Plain"), kNoErr);
    std::vector<Received> received = Take();
    // Choosing Plain causes two messages: an update for Wanting, as if the menu were being opened,
    // and then the choice itself. Plain did not ask for updates and gets none.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].Name(), "AI Menu/AI Update");
    EXPECT_EQ(received[0].menuItem, wanting) << "only the item that asked is updated";
    EXPECT_EQ(received[1].Name(), "AI Menu/AI Go");
    EXPECT_EQ(received[1].menuItem, plain);

    // An update handler sets the check mark, as a plug-in showing a panel's visibility does.
    behaviour = [&](const char* caller, const char* selector, void* message) -> AIErr {
        // Update messages are answered with the result of CheckItem and all others with a distinct
        // code, so the results below show which branch replied.
        if (std::string(caller) == kCallerAIMenu &&
            std::string(selector) == kSelectorAIUpdateMenuItem)
            return menu->CheckItem(static_cast<AIMenuMessage*>(message)->menuItem, 1);
        return AI_FOURCC('E', 'S', 'H', 'D');
    };
    // Sends the update without a choice, so the handler's first branch answers and the mark is
    // set.
    EXPECT_EQ(user().UpdateMenus(), kNoErr);
    EXPECT_TRUE(app->interaction().menus().FindItem("Wanting")->checked);
    EXPECT_EQ(user().ChooseMenuItem("Wanting"), AI_FOURCC('E', 'S', 'H', 'D'))
        << "the plug-in's answer to the choice";
    // An unknown key is an error in the test itself and throws, like a disabled item.
    EXPECT_THROW(user().ChooseMenuItem("Nothing"), std::runtime_error);
    Take();
}

// An item with a submenu just opens it, so the plug-in would never get a choice for it; trying to
// choose it throws.
TEST_F(MenusTest, AnItemThatOpensASubmenuIsNotChosen) {
    AIMenuItemHandle opener = AddItem("Opener", "Window Utilities", 0);
    ASSERT_EQ(menu->AddMenuGroupAsSubMenu("Opened", 0, opener, nullptr), kNoErr);
    EXPECT_THROW(user().ChooseMenuItem("Opener"), std::runtime_error);
}

TEST_F(MenusTest, AnInjectedFailureAddsNothing) {
    const AIErr code = AI_FOURCC('F', 'A', 'I', 'L');
    // Makes the first AddMenuGroup call from here on return this code.
    app->faults().FailFunction(kAIMenuSuite, "AddMenuGroup", 1, code);
    EXPECT_EQ(menu->AddMenuGroup("Failing", 0, nullptr, nullptr), code);
    std::vector<std::string> names = GroupNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "Failing"), names.end());
    // The same name is accepted now. Had the failed call registered the group, this one would
    // return kMenuGroupExistsErr.
    EXPECT_EQ(menu->AddMenuGroup("Failing", 0, nullptr, nullptr), kNoErr) << "only the first call";
}

}  // namespace
}  // namespace host_interaction_test
