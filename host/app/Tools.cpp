/*
 * Keeps the tools in a list that only grows, so a tool's number is its index there and its handle,
 * the record's own address, stays good. The constructor puts in the host's tools first; plug-in
 * tools come through Add, which settles the group and the set before Append makes the record.
 * Groups and sets are handed out by two running counters.
 */
#include "Tools.h"

namespace host {

Toolbox::Toolbox() {
    // The two selection tools share a group, as in the real toolbox.
    ToolRecord& selection = Append(nullptr, kSelectionTool, groupCount_++, toolsetCount_++);
    // Leaves the host's tools with groups 0, 0, 1, 2 and sets 0, 1, 2, 3, so a first plug-in tool
    // that joins nothing gets number 4, group 3 and set 4.
    Append(nullptr, kDirectSelectionTool, selection.group, toolsetCount_++);
    Append(nullptr, kPenTool, groupCount_++, toolsetCount_++);
    Append(nullptr, kRectangleTool, groupCount_++, toolsetCount_++);
    selected_ = &selection;
}

ToolRecord& Toolbox::Append(PluginRecord* plugin, std::string name, int32_t group,
                            int32_t toolset) {
    tools_.push_back(std::make_unique<ToolRecord>());
    ToolRecord& tool = *tools_.back();
    tool.plugin = plugin;
    tool.title = name;
    tool.tooltip = name;
    tool.name = std::move(name);
    // The record is already in the list, so its index is the size less one.
    tool.number = static_cast<AIToolType>(tools_.size() - 1);
    tool.group = group;
    tool.toolset = toolset;
    return tool;
}

ToolRecord* Toolbox::Add(PluginRecord& plugin, std::string name, const AIAddToolData& data,
                         int32_t options) {
    // The refusals come before the counters move, so a refused tool uses up no group, set or
    // number.
    if (FindByName(name)) return nullptr;
    const ToolRecord* sameGroup = nullptr;
    const ToolRecord* sameToolset = nullptr;
    if (data.sameGroupAs != kNoTool && !(sameGroup = FindByNumber(data.sameGroupAs)))
        return nullptr;
    if (data.sameToolsetAs != kNoTool && !(sameToolset = FindByNumber(data.sameToolsetAs)))
        return nullptr;
    // A set lies inside one group, so the set's tool decides the group when both are named.
    int32_t group = sameToolset ? sameToolset->group : sameGroup ? sameGroup->group : groupCount_++;
    int32_t toolset = sameToolset ? sameToolset->toolset : toolsetCount_++;
    ToolRecord& tool = Append(&plugin, std::move(name), group, toolset);
    // Append filled title and tooltip with the name; for a plug-in tool a missing text means empty
    // instead.
    tool.title = data.title ? data.title : "";
    tool.tooltip = data.tooltip ? data.tooltip : "";
    tool.helpID = data.helpID;
    tool.normalIconResID = data.normalIconResID;
    tool.darkIconResID = data.darkIconResID;
    tool.iconType = data.iconType;
    tool.options = options;
    return &tool;
}

ToolRecord* Toolbox::FindByName(std::string_view name) const {
    for (const auto& tool : tools_)
        if (tool->name == name) return tool.get();
    return nullptr;
}

ToolRecord* Toolbox::FindByNumber(AIToolType number) const {
    if (number < 0 || static_cast<size_t>(number) >= tools_.size()) return nullptr;
    return tools_[static_cast<size_t>(number)].get();
}

ToolRecord* Toolbox::PluginTool(AIToolHandle handle) const {
    // The handle is just compared with known records and never followed, so a stale or foreign one
    // gives null.
    for (const auto& tool : tools_)
        if (tool->plugin && tool->Handle() == handle) return tool.get();
    return nullptr;
}

}  // namespace host
