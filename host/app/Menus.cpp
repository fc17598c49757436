/*
 * Keeps the menu groups and items, and finds them again by name, key or handle. Each record has
 * its own allocation, so its address stays the same while the vectors grow; the handles and the
 * pointers between records depend on that. The order of groups lives in a separate list of plain
 * pointers, so a group can be inserted anywhere without touching the owning store.
 */
#include "Menus.h"

#include <algorithm>

namespace host {

const std::vector<std::string>& MenuBar::HostGroupNames() {
    // ASCII, so the same bytes in every code page.
    static const std::vector<std::string> kNames = {
        "File Save", "Edit Undo", "Window Tool Palettes", "Window Utilities", "Window Libraries"};
    return kNames;
}

MenuBar::MenuBar() {
    for (const std::string& name : HostGroupNames()) {
        MenuGroupRecord* group = AddGroup(name, 0, {}, false);
        group->hostGroup = true;
    }
}

MenuGroupRecord* MenuBar::FindGroup(std::string_view name) const {
    for (MenuGroupRecord* group : order_)
        if (group->name == name) return group;
    return nullptr;
}

MenuGroupRecord* MenuBar::AddGroup(std::string name, int32_t options, std::string_view nearGroup,
                                   bool placeBefore) {
    // Submenus share this one set of names, and a taken name is refused before anything is stored.
    if (FindGroup(name)) return nullptr;
    groupStore_.push_back(std::make_unique<MenuGroupRecord>());
    MenuGroupRecord* group = groupStore_.back().get();
    group->name = std::move(name);
    group->options = options;
    auto near = std::find_if(order_.begin(), order_.end(),
                             [&](const MenuGroupRecord* g) { return g->name == nearGroup; });
    // The end iterator must be handled apart, since near + 1 would step past it. With groups A, B,
    // C and B as the near one, the new group lands at index 1 when placed before and at index 2
    // otherwise.
    if (near == order_.end())
        order_.push_back(group);
    else
        order_.insert(placeBefore ? near : near + 1, group);
    return group;
}

MenuGroupRecord* MenuBar::AddSubmenu(std::string name, int32_t options, MenuItemRecord& item) {
    // Both refusals come first, so the AddGroup below cannot return null and its result is used
    // unchecked.
    if (item.submenu || FindGroup(name)) return nullptr;
    // A submenu sits right after the group of the item that opens it.
    MenuGroupRecord* group = AddGroup(std::move(name), options, item.group->name, false);
    group->parentItem = &item;
    item.submenu = group;
    return group;
}

MenuItemRecord& MenuBar::AddItem(PluginRecord& plugin, std::string key, MenuGroupRecord& group,
                                 std::u16string text, int32_t options) {
    // Keys are not checked for duplicates: a second item with the same key is stored too, but
    // FindItem keeps answering with the earlier one.
    items_.push_back(std::make_unique<MenuItemRecord>());
    MenuItemRecord& item = *items_.back();
    item.plugin = &plugin;
    item.key = std::move(key);
    item.text = std::move(text);
    item.options = options;
    item.group = &group;
    group.items.push_back(&item);
    return item;
}

MenuGroupRecord* MenuBar::Group(AIMenuGroupHandle handle) const {
    // The handle is only compared with the addresses of known groups, never followed, so a foreign
    // value ends in null.
    for (MenuGroupRecord* group : order_)
        if (group->Handle() == handle) return group;
    return nullptr;
}

MenuItemRecord* MenuBar::Item(AIMenuItemHandle handle) const {
    for (const auto& item : items_)
        if (item->Handle() == handle) return item.get();
    return nullptr;
}

MenuItemRecord* MenuBar::FindItem(std::string_view key) const {
    for (const auto& item : items_)
        if (item->key == key) return item.get();
    return nullptr;
}

}  // namespace host
