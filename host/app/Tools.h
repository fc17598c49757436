// The host's toolbox: its own tools and the plug-ins' tools, each with a number, a toolbox group
// and a set inside the group, and which tool is chosen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AIToolSuite.h"

namespace host {

struct PluginRecord;

struct ToolRecord {
    PluginRecord* plugin = nullptr;  // null for a tool of the host
    std::string name;                // platform encoding
    std::string title;
    std::string tooltip;
    int32_t helpID = 0;
    int32_t normalIconResID = 0;
    int32_t darkIconResID = 0;
    int32_t iconType = kInvalidIconType;
    int32_t options = 0;
    AIToolType number = kNoTool;
    int32_t group = 0;    // toolbox group, counted from 0
    int32_t toolset = 0;  // set inside the group, counted from 0 across the toolbox

    AIToolHandle Handle() { return reinterpret_cast<AIToolHandle>(this); }
};

class Toolbox {
  public:
    // What the host's own tools are called.
    static constexpr const char* kSelectionTool = "Selection Tool";
    static constexpr const char* kDirectSelectionTool = "Direct Selection Tool";
    static constexpr const char* kRectangleTool = "Rectangle Tool";
    static constexpr const char* kPenTool = "Pen Tool";

    // The host's tools, with the selection tool chosen.
    Toolbox();

    // Null when the name is taken, or a same-group or same-set number names no tool.
    ToolRecord* Add(PluginRecord& plugin, std::string name, const AIAddToolData& data,
                    int32_t options);

    ToolRecord* FindByName(std::string_view name) const;
    ToolRecord* FindByNumber(AIToolType number) const;
    // A plug-in tool the host handed out; null for anything else (host tools have no handle).
    ToolRecord* PluginTool(AIToolHandle handle) const;

    ToolRecord* selected() const { return selected_; }
    void SetSelected(ToolRecord* tool) { selected_ = tool; }
    int32_t groupCount() const { return groupCount_; }
    const std::vector<std::unique_ptr<ToolRecord>>& tools() const { return tools_; }

  private:
    ToolRecord& Append(PluginRecord* plugin, std::string name, int32_t group, int32_t toolset);

    std::vector<std::unique_ptr<ToolRecord>> tools_;
    ToolRecord* selected_ = nullptr;
    int32_t groupCount_ = 0;
    int32_t toolsetCount_ = 0;
};

}  // namespace host
