// AI Menu Suite: groups, items, submenus and check marks of the host's menus.
#include "AIMenuSuite.h"
#include "HostHandles.h"
#include "InteractionSuites.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

// Binds the suite name, so that a menu function passes only its own name and body. The body is
// variadic because the preprocessor splits arguments at commas outside parentheses, even those
// within a lambda's braces.
#define MENU_CALL(function, ...) SUITE_CALL(kAIMenuSuite, function, __VA_ARGS__)

// Looks the handle up in the menu bar instead of casting it, so an unknown one ends in
// kBadHandleErr. Fail does not return, so callers use the reference without a check. It refers to
// the live record: an assignment through it changes the menu item itself.
MenuItemRecord& ResolveItem(HostApp& app, AIMenuItemHandle handle) {
    MenuItemRecord* item = app.interaction().menus().Item(handle);
    if (!item) Fail(kBadHandleErr);
    return *item;
}

// The same lookup for groups: the reference is to the menu bar's own record, and an unknown handle
// does not come back to the caller.
MenuGroupRecord& ResolveGroup(HostApp& app, AIMenuGroupHandle handle) {
    MenuGroupRecord* group = app.interaction().menus().Group(handle);
    if (!group) Fail(kBadHandleErr);
    return *group;
}

AIErr AIAPI AddMenuItem(SPPluginRef plugin, const char* key,
                        const AIPlatformAddMenuItemDataUS* data, int32_t options,
                        AIMenuItemHandle* item) {
    // Everything that can be refused here is checked before AddItem, so an error from these checks
    // leaves the menus as they were.
    MENU_CALL("AddMenuItem", [&](HostApp& app) -> AIErr {
        RequireArguments(key, data);
        // A separate call, because groupName can be read only once data is known not to be null.
        RequireArguments(data->groupName);
        PluginRecord& owner = ResolvePlugin(app, plugin);
        MenuGroupRecord* group = app.interaction().menus().FindGroup(data->groupName);
        // The group must exist already: a plug-in that wants its items in a group of its own adds
        // the group first.
        if (!group) return kNotFoundErr;
        // The text is optional, and null gives an item with empty text. It is resolved before
        // AddItem, so that a refused string leaves no half-made item behind.
        std::u16string text =
            data->itemText ? ResolveString(app, data->itemText).text : std::u16string();
        MenuItemRecord& record =
            app.interaction().menus().AddItem(owner, key, *group, std::move(text), options);
        // The handle is optional too; the item is added whether or not the caller asks for it.
        if (item) *item = record.Handle();
        return kNoErr;
    });
}

AIErr AIAPI AddMenuGroup(const char* name, int32_t options, const char* nearGroup,
                         AIMenuGroupHandle* group) {
    MENU_CALL("AddMenuGroup", [&](HostApp& app) -> AIErr {
        RequireArguments(name);
        // The position travels twice: as a bit within options, which are passed on whole, and as
        // the separate flag worked out from that bit. A null nearGroup is passed on as an empty
        // name, because AddGroup is given a string in either case.
        MenuGroupRecord* record =
            app.interaction().menus().AddGroup(name, options, nearGroup ? nearGroup : "",
                                               (options & kMenuGroupAddAboveNearGroupOption) != 0);
        // A null record is reported as a name already taken; the group pointer is then left
        // unwritten.
        if (!record) return kMenuGroupExistsErr;
        if (group) *group = record->Handle();
        return kNoErr;
    });
}

AIErr AIAPI AddMenuGroupAsSubMenu(const char* name, int32_t options, AIMenuItemHandle item,
                                  AIMenuGroupHandle* group) {
    MENU_CALL("AddMenuGroupAsSubMenu", [&](HostApp& app) -> AIErr {
        RequireArguments(name);
        MenuBar& menus = app.interaction().menus();
        // Resolved before the name is looked up, so a bad item handle is reported as such even if
        // the name is taken as well.
        MenuItemRecord& parent = ResolveItem(app, item);
        // Tested here so that a taken name has its own error. A null from AddSubmenu below then
        // means some other refusal and becomes kBadParameterErr.
        if (menus.FindGroup(name)) return kMenuGroupExistsErr;
        MenuGroupRecord* record = menus.AddSubmenu(name, options, parent);
        if (!record) return kBadParameterErr;
        if (group) *group = record->Handle();
        return kNoErr;
    });
}

// Gives the bound for GetNthMenuGroup: indices run from 0 to count - 1. Adding a group in between
// makes an earlier count out of date.
AIErr AIAPI CountMenuGroups(int32_t* count) {
    MENU_CALL("CountMenuGroups", [&](HostApp& app) -> AIErr {
        RequireArguments(count);
        *count = static_cast<int32_t>(app.interaction().menus().groups().size());
        return kNoErr;
    });
}

AIErr AIAPI GetNthMenuGroup(int32_t index, AIMenuGroupHandle* group) {
    MENU_CALL("GetNthMenuGroup", [&](HostApp& app) -> AIErr {
        RequireArguments(group);
        const auto& groups = app.interaction().menus().groups();
        // The sign is tested while index is still signed, before the cast to size_t. With 3
        // groups, 0 to 2 are accepted, and 3 or -1 gives kBadParameterErr.
        if (index < 0 || static_cast<size_t>(index) >= groups.size()) return kBadParameterErr;
        *group = groups[static_cast<size_t>(index)]->Handle();
        return kNoErr;
    });
}

// Gives a pointer into the group's own name, not a copy. The caller must not free it, and it holds
// only as long as the record lives and its name is unchanged.
AIErr AIAPI GetMenuGroupName(AIMenuGroupHandle group, const char** name) {
    MENU_CALL("GetMenuGroupName", [&](HostApp& app) -> AIErr {
        RequireArguments(name);
        *name = ResolveGroup(app, group).name.c_str();
        return kNoErr;
    });
}

// As with the group name, the pointer belongs to the item's record and is only borrowed by the
// caller.
AIErr AIAPI GetMenuItemKey(AIMenuItemHandle item, const char** key) {
    MENU_CALL("GetMenuItemKey", [&](HostApp& app) -> AIErr {
        RequireArguments(key);
        *key = ResolveItem(app, item).key.c_str();
        return kNoErr;
    });
}

// Unlike the name and key, the text is not lent out from the record: each call hands over a string
// reference made by NewHostString.
AIErr AIAPI GetItemText(AIMenuItemHandle item, AIUnicodeStringRef* text) {
    MENU_CALL("GetItemText", [&](HostApp& app) -> AIErr {
        RequireArguments(text);
        *text = NewHostString(app, ResolveItem(app, item).text);
        return kNoErr;
    });
}

AIErr AIAPI SetItemText(AIMenuItemHandle item, AIUnicodeStringRef text) {
    MENU_CALL("SetItemText", [&](HostApp& app) -> AIErr {
        MenuItemRecord& record = ResolveItem(app, item);
        // The reference goes straight to ResolveString; the rule in AddMenuItem that null stands
        // for empty text is not applied here.
        record.text = ResolveString(app, text).text;
        return kNoErr;
    });
}

AIErr AIAPI CheckItem(AIMenuItemHandle item, AIBoolean check) {
    MENU_CALL("CheckItem", [&](HostApp& app) -> AIErr {
        // Comparing with 0 turns any nonzero AIBoolean into true, so a caller passing 2 sets the
        // same mark as one passing 1.
        ResolveItem(app, item).checked = check != 0;
        return kNoErr;
    });
}

AIErr AIAPI IsItemChecked(AIMenuItemHandle item, AIBoolean* checked) {
    MENU_CALL("IsItemChecked", [&](HostApp& app) -> AIErr {
        RequireArguments(checked);
        *checked = ResolveItem(app, item).checked;
        return kNoErr;
    });
}

// Sets the same flag that DisableItem clears. It is a plain flag and not a count, so one
// EnableItem undoes any number of DisableItem calls.
AIErr AIAPI EnableItem(AIMenuItemHandle item) {
    MENU_CALL("EnableItem", [&](HostApp& app) -> AIErr {
        ResolveItem(app, item).enabled = true;
        return kNoErr;
    });
}

AIErr AIAPI DisableItem(AIMenuItemHandle item) {
    MENU_CALL("DisableItem", [&](HostApp& app) -> AIErr {
        ResolveItem(app, item).enabled = false;
        return kNoErr;
    });
}

AIErr AIAPI IsItemEnabled(AIMenuItemHandle item, AIBoolean* enabled) {
    MENU_CALL("IsItemEnabled", [&](HostApp& app) -> AIErr {
        RequireArguments(enabled);
        *enabled = ResolveItem(app, item).enabled;
        return kNoErr;
    });
}

AIErr AIAPI GetMenuItemOptions(AIMenuItemHandle item, int32_t* options) {
    MENU_CALL("GetMenuItemOptions", [&](HostApp& app) -> AIErr {
        RequireArguments(options);
        *options = ResolveItem(app, item).options;
        return kNoErr;
    });
}

// Replaces the whole set of options and merges nothing. To change one bit, read them with
// GetMenuItemOptions first: if the options are 5 and the caller writes 4, bit 1 is lost.
AIErr AIAPI SetMenuItemOptions(AIMenuItemHandle item, int32_t options) {
    MENU_CALL("SetMenuItemOptions", [&](HostApp& app) -> AIErr {
        ResolveItem(app, item).options = options;
        return kNoErr;
    });
}

// Relies on each item having a group, since the pointer is followed without a test. AddMenuItem
// keeps to this by refusing an item whose group is not found.
AIErr AIAPI GetItemMenuGroup(AIMenuItemHandle item, AIMenuGroupHandle* group) {
    MENU_CALL("GetItemMenuGroup", [&](HostApp& app) -> AIErr {
        RequireArguments(group);
        *group = ResolveItem(app, item).group->Handle();
        return kNoErr;
    });
}

AIErr AIAPI GetMenuGroupParentItem(AIMenuGroupHandle group, AIMenuItemHandle* item) {
    MENU_CALL("GetMenuGroupParentItem", [&](HostApp& app) -> AIErr {
        RequireArguments(item);
        // A group that hangs from no item is an ordinary case: the caller gets a null item and
        // kNoErr, while a bad group handle is an error.
        MenuItemRecord* parent = ResolveGroup(app, group).parentItem;
        *item = parent ? parent->Handle() : nullptr;
        return kNoErr;
    });
}

AIErr AIAPI GetMenuItemPlugin(AIMenuItemHandle item, SPPluginRef* plugin) {
    MENU_CALL("GetMenuItemPlugin", [&](HostApp& app) -> AIErr {
        RequireArguments(plugin);
        *plugin = ResolveItem(app, item).plugin->Ref();
        return kNoErr;
    });
}

// The functions are matched to the suite's members by position alone. Neighbours with the same
// signature, such as EnableItem and DisableItem, could be swapped without the compiler noticing,
// so keep the order of the interface's struct.
const AIMenuSuite kMenuSuite = {AddMenuItem,        AddMenuGroup,     AddMenuGroupAsSubMenu,
                                CountMenuGroups,    GetNthMenuGroup,  GetMenuGroupName,
                                GetMenuItemKey,     GetItemText,      SetItemText,
                                CheckItem,          IsItemChecked,    EnableItem,
                                DisableItem,        IsItemEnabled,    GetMenuItemOptions,
                                SetMenuItemOptions, GetItemMenuGroup, GetMenuGroupParentItem,
                                GetMenuItemPlugin};

}  // namespace

// The registry is given the table's address; the table is a namespace-scope constant, so the
// pointer stays good for the whole run.
void RegisterMenuSuite(SuiteRegistry& registry) {
    registry.Add(kAIMenuSuite, kAIMenuSuiteVersion, &kMenuSuite);
}

}  // namespace host
