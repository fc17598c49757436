// Start-up step: the tool in the host's toolbox.
#include <string>

#include "AIToolSuite.h"
#include "hostcall/InteractionCalls.h"
#include "hostcall/StringTable.h"
#include "tool/FrameTool.h"
#include "tool/ToolTexts.h"

using namespace zorlat;

namespace {
constexpr int32_t kToolOptions = kToolWantsToTrackCursorOption;
}

AIErr FrameTool::Register(SPPluginRef plugin) {
    // The toolbox takes plain strings in the platform encoding and copies them.
    const std::string title = LocaleString(kToolTitleKey).ToUnicode().ToPlatform();
    AIAddToolData data{};
    data.title = title.c_str();
    data.tooltip = title.c_str();
    data.helpID = 0;
    data.normalIconResID = kToolIconResourceId;
    data.darkIconResID = kToolDarkIconResourceId;
    data.iconType = kPNGIconType;
    // Joins the family's toolbox group when that tool exists; a group of its own otherwise.
    data.sameGroupAs = ToolCalls::NumberFromName(kFamilyToolName).ValueOr(kNoTool);
    data.sameToolsetAs = kNoTool;
    const HostResult<AIToolHandle> added = ToolCalls::Add(plugin, kToolName, data, kToolOptions);
    toolHandle = added.ValueOr(toolHandle);
    return added.Code();
}
