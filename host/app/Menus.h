// The host's menus: groups in menu order (the host's own and the plug-ins'), the items in them,
// submenus and check marks. Names and keys are kept as the plug-ins give them, in the platform
// encoding, and compared byte for byte, as the real application compares them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AITypes.h"

namespace host {

struct PluginRecord;
struct MenuItemRecord;

struct MenuGroupRecord {
    std::string name;  // platform encoding
    int32_t options = 0;
    MenuItemRecord* parentItem = nullptr;  // set for a submenu
    bool hostGroup = false;
    std::vector<MenuItemRecord*> items;  // in order of addition

    AIMenuGroupHandle Handle() { return reinterpret_cast<AIMenuGroupHandle>(this); }
};

struct MenuItemRecord {
    PluginRecord* plugin = nullptr;
    std::string key;  // platform encoding
    std::u16string text;
    int32_t options = 0;
    MenuGroupRecord* group = nullptr;
    MenuGroupRecord* submenu = nullptr;
    bool checked = false;
    bool enabled = true;

    AIMenuItemHandle Handle() { return reinterpret_cast<AIMenuItemHandle>(this); }
};

class MenuBar {
  public:
    // The host's own groups, "Window Utilities" among them, in menu order.
    static const std::vector<std::string>& HostGroupNames();

    MenuBar();

    // Null when no group has the name.
    MenuGroupRecord* FindGroup(std::string_view name) const;
    // Null when the name is taken. A near group that does not exist puts the group last.
    MenuGroupRecord* AddGroup(std::string name, int32_t options, std::string_view nearGroup,
                              bool placeBefore);
    // Null when the name is taken or the item has a submenu already.
    MenuGroupRecord* AddSubmenu(std::string name, int32_t options, MenuItemRecord& item);
    MenuItemRecord& AddItem(PluginRecord& plugin, std::string key, MenuGroupRecord& group,
                            std::u16string text, int32_t options);

    // Resolution of handles the host gave out; null for anything else.
    MenuGroupRecord* Group(AIMenuGroupHandle handle) const;
    MenuItemRecord* Item(AIMenuItemHandle handle) const;
    // The first item with the key, in order of addition.
    MenuItemRecord* FindItem(std::string_view key) const;

    // Groups in menu order; items in order of addition.
    const std::vector<MenuGroupRecord*>& groups() const { return order_; }
    const std::vector<std::unique_ptr<MenuItemRecord>>& items() const { return items_; }

  private:
    std::vector<std::unique_ptr<MenuGroupRecord>> groupStore_;
    std::vector<MenuGroupRecord*> order_;
    std::vector<std::unique_ptr<MenuItemRecord>> items_;
};

}  // namespace host
