// The layout-frame plug-in object: registers the plug-in's menu, notifiers and tool at
// start-up and holds every handle it registers.
#pragma once

#include <memory>

#include "events/Notifications.h"
#include "hostcall/CursorResources.h"
#include "hostcall/StringTable.h"
#include "model/FrameCollection.h"
#include "plugin/Plugin.h"
#include "plugin/SelfLock.h"
#include "prefs/LayoutPreferences.h"
#include "tool/FrameTool.h"
#include "ui/ControllerOwner.h"
#include "ui/ZorlatDialogController.h"
#include "ui/ZorlatPanelController.h"

class ZorlatPlugin : public Plugin,
                     public ControllerOwner,
                     public FrameToolOwner,
                     public NotificationOperations {
  public:
    explicit ZorlatPlugin(SPPluginRef pluginRef);
    ~ZorlatPlugin() override;

    AIErr OnStartup(SPMessageData* message) override;
    AIErr OnAppStarted() override;
    AIErr OnShutdown(SPMessageData* message) override;
    AIErr OnUnload(SPMessageData* message) override;
    AIErr OnReload(SPMessageData* message) override;
    void SetInstance(Plugin* plugin) override;
    AIErr OnNotify(AINotifierMessage* message) override;
    AIErr OnMenuGo(AIMenuMessage* message) override;
    AIErr OnMenuUpdate(AIMenuMessage* message) override;

    // The tool's messages, handed to the FrameTool.
    AIErr OnToolTrackCursor(AIToolMessage* message) override;
    AIErr OnToolMouseDown(AIToolMessage* message) override;
    AIErr OnToolMouseDrag(AIToolMessage* message) override;
    AIErr OnToolMouseUp(AIToolMessage* message) override;
    AIErr OnToolSelect(AIToolMessage* message) override;
    AIErr OnToolDeselect(AIToolMessage* message) override;
    AIErr OnTimer(AITimerMessage* message) override;

    // The slot after all of Plugin's: builds a frame over the rectangle spanned by dragStart
    // and dragEnd on the frame layer, adds it to the collection and the panel's list and
    // selects it alone; answers 0. Throws ai::Error (or what the model throws) on failure,
    // leaving the frame layer's lock and visibility as they were.
    virtual AIErr CreateFrameFromDrag();

    // Gives an object built by earlier-loaded library code, and both its controllers, the
    // operations of the code loaded now; answers the same object, at the same address.
    static Plugin* RebindOperations(Plugin* object);
    // For RebindOperations only: hands on everything the object holds.
    ZorlatPlugin(ZorlatPlugin&& other) noexcept;

    // Replaces the frame collection and the panel's list from a scan of the whole document;
    // does nothing without a panel controller. Throws ai::Error when the scan's result cannot
    // be given back.
    void RebuildFrameList() override;
    SPPluginRef OwnerPluginRef() const override { return pluginRef; }

    ZorlatPanelController* PanelController() const { return panelController.get(); }
    ZorlatDialogController* DialogController() const { return dialogController.get(); }
    FrameCollection* FrameList() const { return frameList.get(); }
    LayoutPreferences* Preferences() const { return preferences.get(); }

  private:
    // Start-up steps: the menu group, submenu and item; the notifiers, in the order the host
    // must know them; the tool. Host failures throw ai::Error (menus) or are answered.
    void AddMenus();
    AIErr RegisterNotifiers();

    // The current collection, built first when no rebuild has made one yet.
    FrameCollection& EnsureFrameList() override;
    AICursorResourcesHandle ToolCursorResources() const override { return cursorResources.Get(); }
    // The tool's news: a new frame gets its row in the panel's list; a click on empty canvas
    // opens the size dialog.
    void FrameCreated(LayoutFrame& frame) override;
    AIErr AskFrameSize() override;

    // The notification rows' operations (OnNotify.cpp).
    void OnSelectionChanged() override;
    void OnDocumentChanged() override;
    void OnPanelRuntimeReady() override;
    void OnDialogRuntimeReady() override;
    void HideAllFrames() override;
    void SelectPanelItem() override;
    AIErr OnApplicationShutdown() override;
    void CreateFrameOfDialogSize(const DialogSize& size) override;

    AIMenuItemHandle panelMenuItem;
    std::unique_ptr<ZorlatDialogController> dialogController;
    std::unique_ptr<ZorlatPanelController> panelController;
    AINotifierHandle selectionChangedNotifier;
    AINotifierHandle documentChangedNotifier;
    AINotifierHandle beforeSaveNotifier;
    AINotifierHandle beforeSaveAsNotifier;
    AINotifierHandle afterSaveNotifier;
    AINotifierHandle afterSaveAsNotifier;
    std::unique_ptr<FrameCollection> frameList;
    std::unique_ptr<LayoutPreferences> preferences;
    AINotifierHandle panelSetupNotifier;
    AINotifierHandle hideLayerNotifier;
    AINotifierHandle objectSelectedNotifier;
    AINotifierHandle appShutdownNotifier;
    CursorResources cursorResources;
    FrameTool frameTool;
    AINotifierHandle dialogSetupNotifier;
    AINotifierHandle dialogApplyNotifier;
    // Set once the host has finished starting: a reload then acquires the late suites again.
    bool lateSuitesWanted;
    // The self-lock taken with the dialog controller, given back with it.
    SelfLockToken dialogLock;
    // The process-wide string table, made at start-up and after a reload.
    CurrentStringTable stringTable;
};

// The live plug-in object, or null.
extern ZorlatPlugin* gCurrentPlugin;
