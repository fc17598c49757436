// AI Tool Suite: the plug-ins' tools in the host's toolbox.
#include "AIToolSuite.h"
#include "HostHandles.h"
#include "InteractionSuites.h"
#include "PluginResources.h"
#include "SuiteCall.h"
#include "UserActions.h"

namespace host {

namespace {

// Lets plug-ins add tools to the toolbox, read and change their properties, translate between
// names, numbers and handles, and choose the selected tool. Calls that take a handle go through
// ResolveTool, which accepts plug-in tools only, while lookups by name or number search the tool
// registry directly. That registry can also hold records without an owning plug-in, so calls that
// give out handles test for an owner first. AddTool checks the icons before it touches the
// registry.
#define TOOL_CALL(function, ...) SUITE_CALL(kAIToolSuite, function, __VA_ARGS__)

// Fail must not return, as the null pointer would be dereferenced next.
ToolRecord& ResolveTool(HostApp& app, AIToolHandle handle) {
    ToolRecord* tool = app.interaction().tools().PluginTool(handle);
    if (!tool) Fail(kBadHandleErr);
    return *tool;
}

// On Windows the icons are the plug-in's "PNGI" resources and must be there and well formed:
// a missing one answers kNotFoundErr, a malformed one kBadParameterErr, and no tool is added.
AIErr CheckToolIcons(PluginRecord& owner, const AIAddToolData& data) {
    // Where plug-ins carry no resources, icons go unchecked and AddTool carries on.
    if constexpr (!os::kPluginsCarryResources) return kNoErr;
    // Icons of another type are accepted without a look at their IDs.
    if (data.iconType != kPNGIconType) return kNoErr;
    // Both icons are required, and the normal one is checked first, so its error wins when both
    // are bad.
    for (int32_t id : {data.normalIconResID, data.darkIconResID}) {
        // The ID is narrowed to 16 bits below; without this test 65536 would wrap to 0 and load a
        // different resource.
        if (id < 0 || id > 0xFFFF) return kBadParameterErr;
        const os::PluginImage image =
            os::LoadPluginImage(owner.library, owner.file, static_cast<uint16_t>(id));
        // Asked before the general ok() test, so that a missing icon keeps its own error code.
        if (image.check.problem == os::ResourceProblem::kMissing) return kNotFoundErr;
        if (!image.ok()) return kBadParameterErr;
    }
    return kNoErr;
}

AIErr AIAPI AddTool(SPPluginRef plugin, const char* name, const AIAddToolData* data,
                    int32_t options, AIToolHandle* tool) {
    TOOL_CALL("AddTool", [&](HostApp& app) -> AIErr {
        RequireArguments(name, data);
        PluginRecord& owner = ResolvePlugin(app, plugin);
        if (AIErr error = CheckToolIcons(owner, *data)) return error;
        ToolRecord* record = app.interaction().tools().Add(owner, name, *data, options);
        // The registry can refuse a tool by returning null, which the plug-in sees as a bad
        // parameter.
        if (!record) return kBadParameterErr;
        // The handle is optional; the tool stays added when the caller passes null.
        if (tool) *tool = record->Handle();
        return kNoErr;
    });
}

// The pointer given out refers to the string inside the tool's record, so it must not be freed or
// kept beyond the record's life. GetToolTitle works the same way.
AIErr AIAPI GetToolName(AIToolHandle tool, const char** name) {
    TOOL_CALL("GetToolName", [&](HostApp& app) -> AIErr {
        RequireArguments(name);
        *name = ResolveTool(app, tool).name.c_str();
        return kNoErr;
    });
}

AIErr AIAPI GetToolTitle(AIToolHandle tool, const char** title) {
    TOOL_CALL("GetToolTitle", [&](HostApp& app) -> AIErr {
        RequireArguments(title);
        *title = ResolveTool(app, tool).title.c_str();
        return kNoErr;
    });
}

AIErr AIAPI GetToolOptions(AIToolHandle tool, int32_t* options) {
    TOOL_CALL("GetToolOptions", [&](HostApp& app) -> AIErr {
        RequireArguments(options);
        *options = ResolveTool(app, tool).options;
        return kNoErr;
    });
}

AIErr AIAPI SetToolOptions(AIToolHandle tool, int32_t options) {
    TOOL_CALL("SetToolOptions", [&](HostApp& app) -> AIErr {
        // Replaces the whole option word. To change one bit, a caller has to read the word with
        // GetToolOptions, alter it and write it back.
        ResolveTool(app, tool).options = options;
        return kNoErr;
    });
}

AIErr AIAPI GetToolNumberFromName(const char* name, AIToolType* number) {
    TOOL_CALL("GetToolNumberFromName", [&](HostApp& app) -> AIErr {
        RequireArguments(name, number);
        // The owner is not tested here, so a tool without a plug-in can still answer with its
        // number, though GetToolHandleFromNumber then refuses that number.
        ToolRecord* tool = app.interaction().tools().FindByName(name);
        if (!tool) return kNotFoundErr;
        *number = tool->number;
        return kNoErr;
    });
}

AIErr AIAPI GetToolNumberFromHandle(AIToolHandle tool, AIToolType* number) {
    TOOL_CALL("GetToolNumberFromHandle", [&](HostApp& app) -> AIErr {
        RequireArguments(number);
        *number = ResolveTool(app, tool).number;
        return kNoErr;
    });
}

AIErr AIAPI GetToolHandleFromNumber(AIToolType number, AIToolHandle* tool) {
    TOOL_CALL("GetToolHandleFromNumber", [&](HostApp& app) -> AIErr {
        RequireArguments(tool);
        ToolRecord* record = app.interaction().tools().FindByNumber(number);
        // A tool without an owning plug-in counts as not found, because ResolveTool would have no
        // plug-in tool to match to its handle.
        if (!record || !record->plugin) return kNotFoundErr;
        *tool = record->Handle();
        return kNoErr;
    });
}

AIErr AIAPI GetSelectedTool(AIToolHandle* tool) {
    TOOL_CALL("GetSelectedTool", [&](HostApp& app) -> AIErr {
        RequireArguments(tool);
        // No selection, or a selected tool without a plug-in, gives a null handle and kNoErr, so
        // callers must test the handle as well as the error.
        ToolRecord* selected = app.interaction().tools().selected();
        *tool = selected && selected->plugin ? selected->Handle() : nullptr;
        return kNoErr;
    });
}

AIErr AIAPI SetSelectedTool(AIToolHandle tool) {
    TOOL_CALL("SetSelectedTool", [&](HostApp& app) -> AIErr {
        // The tools' answers to the selection messages are theirs; the caller learns only that
        // the tool is chosen.
        UserActions::SelectTool(app, ResolveTool(app, tool));
        return kNoErr;
    });
}

// The owner is dereferenced untested, which relies on PluginTool finding only records that have
// one.
AIErr AIAPI GetToolPlugin(AIToolHandle tool, SPPluginRef* plugin) {
    TOOL_CALL("GetToolPlugin", [&](HostApp& app) -> AIErr {
        RequireArguments(plugin);
        *plugin = ResolveTool(app, tool).plugin->Ref();
        return kNoErr;
    });
}

// Matched to the struct's members by position; keep the order of AIToolSuite.
const AIToolSuite kToolSuite = {AddTool,
                                GetToolName,
                                GetToolTitle,
                                GetToolOptions,
                                SetToolOptions,
                                GetToolNumberFromName,
                                GetToolNumberFromHandle,
                                GetToolHandleFromNumber,
                                GetSelectedTool,
                                SetSelectedTool,
                                GetToolPlugin};

}  // namespace

void RegisterToolSuite(SuiteRegistry& registry) {
    registry.Add(kAIToolSuite, kAIToolSuiteVersion, &kToolSuite);
}

}  // namespace host
