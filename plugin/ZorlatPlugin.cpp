#include "plugin/ZorlatPlugin.h"

#include <cstdio>
#include <new>
#include <string>

#include "AIMenuSuite.h"
#include "SPCallers.h"
#include "hostcall/Errors.h"
#include "hostcall/HostText.h"
#include "hostcall/InteractionCalls.h"
#include "hostcall/StringTable.h"
#include "model/FrameCollection.h"
#include "plugin/RebuildInPlace.h"
#include "plugin/SuiteSet.h"
#include "prefs/LayoutPreferences.h"
#include "ui/ExtensionConfiguration.h"
#include "ui/ExtensionVisibility.h"
#include "ui/OwnNotifiers.h"

using namespace zorlat;

ZorlatPlugin* gCurrentPlugin = nullptr;

namespace {
const char kPluginName[] = "ZORLAT";
const char kNotifierName[] = "ZorlatPlugin";
const char kPanelSetupNotifierName[] = "Register Event Notify";

// Menus. Group names and item keys are plain strings; the shown texts are keys of the string
// table. The family's group and submenu are shared with the product family's other plug-ins.
const char kFamilyMenuGroup[] = "QUELTAR GROUP";
const char kHostWindowUtilitiesGroup[] = "Window Utilities";
const char kFamilySubmenuKey[] = "QUELTAR パネル";  // shown; also the submenu group's name
const char kPanelMenuItemKey[] = "Zorlat Menu";
const char kPanelMenuItemTextKey[] = "レイアウト枠";  // shown
const int32_t kFamilyGroupOptions =
    kMenuGroupSeparatorAboveOption | kMenuGroupAddAboveNearGroupOption;
const int32_t kSubmenuItemOptions = 0;
const int32_t kSubmenuGroupOptions = 0;
const int32_t kPanelMenuItemOptions = kMenuItemWantsUpdateOption;

const AIErr kMenuFailed = AI_FOURCC('E', 'S', 'H', 'D');

// The host's menu group with the name (platform encoding), searched from the last group to the
// first; null when there is none. Throws ai::Error when the menus cannot be read.
AIMenuGroupHandle FindMenuGroup(const std::string& platformName) {
    const int32_t count = MenuCalls::CountGroups().Value();
    for (int32_t index = count - 1; index >= 0; --index) {
        const AIMenuGroupHandle group = MenuCalls::NthGroup(index).Value();
        const char* name = MenuCalls::GroupName(group).Value();
        if (name && platformName == name) return group;
    }
    return nullptr;
}

std::string PlatformText(const char* utf8) { return UnicodeText::FromUtf8(utf8).ToPlatform(); }

// Whether the host shows the panel: never without a panel controller or the extension suite.
bool PanelVisible(const ZorlatPanelController* panel) {
    return panel && IsExtensionVisible(kPanelExtensionId);
}
}  // namespace

ZorlatPlugin::ZorlatPlugin(SPPluginRef ref)
    : Plugin(ref),
      panelMenuItem(nullptr),
      selectionChangedNotifier(nullptr),
      documentChangedNotifier(nullptr),
      beforeSaveNotifier(nullptr),
      beforeSaveAsNotifier(nullptr),
      afterSaveNotifier(nullptr),
      afterSaveAsNotifier(nullptr),
      panelSetupNotifier(nullptr),
      hideLayerNotifier(nullptr),
      objectSelectedNotifier(nullptr),
      appShutdownNotifier(nullptr),
      dialogSetupNotifier(nullptr),
      dialogApplyNotifier(nullptr),
      lateSuitesWanted(false) {
    std::snprintf(pluginName, sizeof(pluginName), "%s", kPluginName);
}

// After a start-up that failed part-way the string table, the controllers and the preferences
// may still exist; their holders release them (a failed start-up writes no preferences back).
ZorlatPlugin::~ZorlatPlugin() {
    if (gCurrentPlugin == this) gCurrentPlugin = nullptr;
}

ZorlatPlugin::ZorlatPlugin(ZorlatPlugin&& other) noexcept = default;

Plugin* ZorlatPlugin::RebindOperations(Plugin* object) {
    ZorlatPlugin* plugin = RebuildInPlace(static_cast<ZorlatPlugin*>(object));
    // The controllers stay where they are: the bridge and the apply notification hold their
    // addresses.
    if (plugin->panelController) RebuildInPlace(plugin->panelController.get());
    if (plugin->dialogController) RebuildInPlace(plugin->dialogController.get());
    return plugin;
}

void ZorlatPlugin::SetInstance(Plugin* plugin) {
    gCurrentPlugin = static_cast<ZorlatPlugin*>(plugin);
}

AIErr ZorlatPlugin::OnStartup(SPMessageData* message) {
    try {
        if (AIErr error = Plugin::OnStartup(message)) return error;
        if (AIErr error = stringTable.Create(pluginRef)) return error;
        if (!panelController) panelController = std::make_unique<ZorlatPanelController>(*this);
        if (!preferences) preferences = std::make_unique<LayoutPreferences>();
        AddMenus();
        if (AIErr error = RegisterNotifiers()) return error;
        return frameTool.Register(pluginRef);
    } catch (...) {
        return CodeOfCurrentException(kCantHappenErr);
    }
}

void ZorlatPlugin::AddMenus() {
    const std::string familyGroup = PlatformText(kFamilyMenuGroup);
    if (!FindMenuGroup(familyGroup)) {
        const HostStatus added =
            MenuCalls::AddGroup(familyGroup.c_str(), kFamilyGroupOptions,
                                PlatformText(kHostWindowUtilitiesGroup).c_str())
                .Status();
        // A failure is nobody's concern when another plug-in of the family has made the group
        // meanwhile; without the group the submenu has no place, and start-up ends with the
        // addition's own code rather than the next step's "not found".
        if (!added.Ok() && !FindMenuGroup(familyGroup)) added.Check();
    }

    const LocaleString submenuText(kFamilySubmenuKey);
    const std::string submenu = submenuText.ToUnicode().ToPlatform();
    if (!FindMenuGroup(submenu)) {
        const AIPlatformAddMenuItemDataUS itemData{familyGroup.c_str(), submenuText.Text()};
        const AIMenuItemHandle item =
            MenuCalls::AddItem(pluginRef, submenu.c_str(), itemData, kSubmenuItemOptions).Value();
        MenuCalls::AddGroupAsSubMenu(submenu.c_str(), kSubmenuGroupOptions, item).Status().Check();
    }

    const LocaleString itemText(kPanelMenuItemTextKey);
    const AIPlatformAddMenuItemDataUS itemData{submenu.c_str(), itemText.Text()};
    panelMenuItem =
        MenuCalls::AddItem(pluginRef, kPanelMenuItemKey, itemData, kPanelMenuItemOptions).Value();
}

AIErr ZorlatPlugin::OnMenuGo(AIMenuMessage* message) {
    try {
        if (message->menuItem != panelMenuItem || !panelMenuItem || !panelController) return kNoErr;
        if (PanelVisible(panelController.get())) return kNoErr;
        // A panel whose listeners the bridge refused at set-up could show but not be heard.
        if (panelController->EnsureListeners() != kNoErr) return kMenuFailed;
        if (panelController->LoadExtension() != kNoErr) return kMenuFailed;
        return kNoErr;
    } catch (...) {
        return kMenuFailed;
    }
}

AIErr ZorlatPlugin::OnMenuUpdate(AIMenuMessage*) {
    if (panelMenuItem)
        MenuCalls::CheckItem(panelMenuItem, PanelVisible(panelController.get()))
            .Ignore("the check mark is a hint; the menu item works either way");
    return kNoErr;
}

AIErr ZorlatPlugin::RegisterNotifiers() {
    struct Registration {
        const char* name;
        const char* type;
        AINotifierHandle* handle;
    };
    const Registration registrations[] = {
        {kNotifierName, kAIArtSelectionChangedNotifier, &selectionChangedNotifier},
        {kNotifierName, kAIDocumentChangedNotifier, &documentChangedNotifier},
        {kNotifierName, kAIBeforeSaveNotifier, &beforeSaveNotifier},
        {kNotifierName, kAIBeforeSaveAsNotifier, &beforeSaveAsNotifier},
        {kNotifierName, kAIAfterSaveNotifier, &afterSaveNotifier},
        {kNotifierName, kAIAfterSaveAsNotifier, &afterSaveAsNotifier},
        {kPanelSetupNotifierName, kAICSXSPlugPlugSetupCompleteNotifier, &panelSetupNotifier},
        {kNotifierName, kZorlatHideLayerNotifier, &hideLayerNotifier},
        {kNotifierName, kZorlatObjectSelectedNotifier, &objectSelectedNotifier},
        {kNotifierName, kAIApplicationShutdownNotifier, &appShutdownNotifier},
        {kNotifierName, kAICSXSPlugPlugSetupCompleteNotifier, &dialogSetupNotifier},
    };
    for (const Registration& row : registrations) {
        const HostResult<AINotifierHandle> added =
            NotifierCalls::Add(pluginRef, row.name, row.type);
        if (!added.Ok()) return added.Code();
        *row.handle = added.Value();
    }
    // The dialog's answer can still arrive another way, so this one may fail.
    const HostResult<AINotifierHandle> apply =
        NotifierCalls::Add(pluginRef, kNotifierName, kZorlatDialogApplyNotifier);
    apply.Status().Ignore("the dialog's answer can still arrive another way");
    dialogApplyNotifier = apply.ValueOr(nullptr);
    return kNoErr;
}

AIErr ZorlatPlugin::OnAppStarted() {
    if (!dialogController) {
        try {
            dialogController = std::make_unique<ZorlatDialogController>(*this);
        } catch (...) {
            return CodeOfCurrentException(kCantHappenErr);
        }
        dialogLock = SelfLockToken(*this);
    }
    // A repeated application-started notification keeps the resources made by the first.
    if (AIErr error = cursorResources.Create(pluginRef)) return error;
    lateSuitesWanted = true;
    return AcquireLateSuites();
}

AIErr ZorlatPlugin::OnShutdown(SPMessageData*) {
    if (preferences) {
        preferences->WriteBackAndRelease();
        preferences.reset();
    }
    if (panelController) {
        panelController->RemoveEventListeners();
        panelController.reset();
    }
    // The dialog's listeners point into this library and at the controller: neither may outlive
    // the plug-in object, so the dialog controller goes here too, with the lock it took.
    if (dialogController) {
        dialogController->RemoveEventListeners();
        dialogController.reset();
        dialogLock.Release();
    }
    stringTable.Destroy();
    ReleaseLateSuites();
    if (frameList) {
        frameList->Close();
        frameList.reset();
    }
    // The host normally disposes of them first, through the shutdown notification; without it
    // they would outlive the suites. Nobody hears of a failure at this point.
    cursorResources.Dispose().Ignore("nobody hears of a failure at this point");
    // A self-lock still held would outlive the suites that release it.
    startupLock.Release();
    HostStatus(DestroySuites()).Ignore("shut-down answers 0; the ledger shows what a refusal kept");
    SetInstance(nullptr);
    return kNoErr;
}

// The string table and the late suites live in the library's own data, which unloading takes
// away: they go with the suites and come back with them.
// The bridge's listeners point into the library's code, which unloading takes away: they are
// removed now and registered again after the reload.
AIErr ZorlatPlugin::OnUnload(SPMessageData* message) {
    const AIErr panel = panelController ? panelController->SuspendListening() : kNoErr;
    if (panelController) panelController->ForgetLibraryCode();
    const AIErr dialog = dialogController ? dialogController->SuspendListening() : kNoErr;
    stringTable.Destroy();
    // Every suite is released whatever the others answer; the first refusal is the answer.
    const AIErr late = ReleaseLateSuites();
    const AIErr base = Plugin::OnUnload(message);
    for (const AIErr error : {panel, dialog, late})
        if (error != kNoErr) return error;
    return base;
}

AIErr ZorlatPlugin::OnReload(SPMessageData* message) {
    if (AIErr error = Plugin::OnReload(message)) return error;
    // The current-preferences pointer lives in the library's data, which the reload replaced.
    if (preferences) preferences->MakeCurrent();
    try {
        if (AIErr error = stringTable.Create(pluginRef)) return error;
        if (panelController) panelController->ResumeListening();
        if (dialogController) dialogController->ResumeListening();
        return lateSuitesWanted ? AcquireLateSuites() : kNoErr;
    } catch (...) {
        return CodeOfCurrentException(kCantHappenErr);
    }
}

AIErr ZorlatPlugin::OnToolTrackCursor(AIToolMessage* message) {
    return frameTool.OnTrackCursor(*this, message);
}
AIErr ZorlatPlugin::OnToolMouseDown(AIToolMessage* message) {
    return frameTool.OnMouseDown(message);
}
AIErr ZorlatPlugin::OnToolMouseDrag(AIToolMessage* message) {
    return frameTool.OnMouseDrag(message);
}
AIErr ZorlatPlugin::OnToolMouseUp(AIToolMessage* message) {
    return frameTool.OnMouseUp(*this, message);
}
AIErr ZorlatPlugin::OnToolSelect(AIToolMessage* message) { return frameTool.OnSelect(message); }
AIErr ZorlatPlugin::OnToolDeselect(AIToolMessage* message) { return frameTool.OnDeselect(message); }
AIErr ZorlatPlugin::OnTimer(AITimerMessage* message) { return frameTool.OnTimer(message); }
AIErr ZorlatPlugin::CreateFrameFromDrag() { return frameTool.CreateFrameFromDrag(*this); }
