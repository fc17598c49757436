// The plug-in's doors to the suites of the application around the document: menus, notifiers,
// tools, timers, the user, hit tests and the extension suite. Handles of menus, notifiers,
// tools and timers are the host's for as long as the plug-in is loaded.
#pragma once

#include "hostcall/HostResult.h"
#include "hostcall/SuitePointers.h"

namespace zorlat {

struct MenuCalls {
    static HostResult<int32_t> CountGroups() {
        int32_t count = 0;
        const AIErr code = sAIMenu()->CountMenuGroups(&count);
        return {code, count};
    }
    static HostResult<AIMenuGroupHandle> NthGroup(int32_t index) {
        AIMenuGroupHandle group = nullptr;
        const AIErr code = sAIMenu()->GetNthMenuGroup(index, &group);
        return {code, group};
    }
    // The name stays the host's, in the platform encoding.
    static HostResult<const char*> GroupName(AIMenuGroupHandle group) {
        const char* name = nullptr;
        const AIErr code = sAIMenu()->GetMenuGroupName(group, &name);
        return {code, name};
    }
    static HostResult<AIMenuGroupHandle> AddGroup(const char* name, int32_t options,
                                                  const char* nearGroup) {
        AIMenuGroupHandle group = nullptr;
        const AIErr code = sAIMenu()->AddMenuGroup(name, options, nearGroup, &group);
        return {code, group};
    }
    static HostResult<AIMenuGroupHandle> AddGroupAsSubMenu(const char* name, int32_t options,
                                                           AIMenuItemHandle item) {
        AIMenuGroupHandle group = nullptr;
        const AIErr code = sAIMenu()->AddMenuGroupAsSubMenu(name, options, item, &group);
        return {code, group};
    }
    static HostResult<AIMenuItemHandle> AddItem(SPPluginRef plugin, const char* key,
                                                const AIPlatformAddMenuItemDataUS& data,
                                                int32_t options) {
        AIMenuItemHandle item = nullptr;
        const AIErr code = sAIMenu()->AddMenuItem(plugin, key, &data, options, &item);
        return {code, item};
    }
    static HostStatus CheckItem(AIMenuItemHandle item, bool check) {
        return HostStatus(sAIMenu()->CheckItem(item, check ? 1 : 0));
    }
};

struct NotifierCalls {
    static HostResult<AINotifierHandle> Add(SPPluginRef plugin, const char* name,
                                            const char* type) {
        AINotifierHandle notifier = nullptr;
        const AIErr code = sAINotifier()->AddNotifier(plugin, name, type, &notifier);
        return {code, notifier};
    }
    // Delivers the notification to every listener now; data is borrowed for the call.
    static HostStatus Notify(const char* type, void* data) {
        return HostStatus(sAINotifier()->Notify(type, data));
    }
};

struct ToolCalls {
    static HostResult<AIToolHandle> Add(SPPluginRef plugin, const char* name,
                                        const AIAddToolData& data, int32_t options) {
        AIToolHandle tool = nullptr;
        const AIErr code = sAITool()->AddTool(plugin, name, &data, options, &tool);
        return {code, tool};
    }
    static HostResult<AIToolType> NumberFromName(const char* name) {
        AIToolType number = 0;
        const AIErr code = sAITool()->GetToolNumberFromName(name, &number);
        return {code, number};
    }
};

struct TimerCalls {
    static HostResult<AITimerHandle> Add(SPPluginRef plugin, const char* name, int32_t period) {
        AITimerHandle timer = nullptr;
        const AIErr code = sAITimer()->AddTimer(plugin, name, period, &timer);
        return {code, timer};
    }
    static HostStatus SetActive(AITimerHandle timer, bool active) {
        return HostStatus(sAITimer()->SetTimerActive(timer, active ? 1 : 0));
    }
};

struct UserCalls {
    // A modal alert with the text, which the caller keeps.
    static HostStatus MessageAlert(AIUnicodeStringRef text) {
        return HostStatus(sAIUser()->MessageAlert(text));
    }
    // A modal yes/no question; true for yes.
    static HostResult<bool> YesNoAlert(AIUnicodeStringRef text) {
        AIBoolean answer = 0;
        const AIErr code = sAIUser()->YesNoAlert(text, &answer);
        return {code, answer != 0};
    }
    static HostStatus SetCursor(int32_t cursorId, AICursorResourcesHandle resources) {
        return HostStatus(sAIUser()->SetCursor(cursorId, resources));
    }
    // The number as a new host string, which the caller owns (UnicodeText::Out).
    static HostStatus NumberToText(AIReal value, int32_t precision, AIUnicodeStringRef* text) {
        return HostStatus(sAIUser()->NumberToText(value, precision, text));
    }
};

struct HitTestCalls {
    // A new hit reference, which the caller releases (HitRef).
    static HostStatus HitTest(AIArtHandle art, const AIRealPoint& point, int32_t request,
                              AIHitRef* hit) {
        return HostStatus(sAIHitTest()->HitTest(art, &point, request, hit));
    }
    static HostResult<bool> IsHit(AIHitRef hit) {
        AIBoolean isHit = 0;
        const AIErr code = sAIHitTest()->IsHit(hit, &isHit);
        return {code, isHit != 0};
    }
    static HostResult<AIArtHandle> HitArt(AIHitRef hit) {
        AIArtHandle art = nullptr;
        const AIErr code = sAIHitTest()->GetHitArt(hit, &art);
        return {code, art};
    }
    static HostResult<AIToolHitData> HitData(AIHitRef hit) {
        AIToolHitData data{};
        const AIErr code = sAIHitTest()->GetHitData(hit, &data);
        return {code, data};
    }
    static HostStatus Release(AIHitRef hit) { return HostStatus(sAIHitTest()->Release(hit)); }
};

// The late suite: held only between the host's having started and shut-down, so this is the one
// door that may find its suite absent; it then answers kSuiteNotHeldErr.
struct ExtensionCalls {
    static HostResult<bool> IsVisible(const char* extensionId) {
        const AICSXSExtensionSuite* suite = sAICSXSExtension();
        if (!suite) return {kSuiteNotHeldErr, false};
        AIBoolean visible = 0;
        const AIErr code = suite->IsExtensionVisible(extensionId, &visible);
        return {code, visible != 0};
    }
};

}  // namespace zorlat
