// The layout-frame plug-in object: registers the plug-in's menu, notifiers and tool at
// start-up and holds every handle it registers.
#pragma once

#include "Plugin.h"

class ZorlatDialogController;
class ZorlatPanelController;
class FrameCollection;
class LayoutPreferences;

class ZorlatPlugin : public Plugin {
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

    // The tool (tool/).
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

    // Gives an object built by earlier-loaded library code the operations of the code loaded
    // now; answers the same object.
    static Plugin* RebindOperations(Plugin* object);

    // Replaces the frame collection and the panel's list from a scan of the whole document;
    // does nothing without a panel controller. Throws ai::Error when the scan's result cannot
    // be given back.
    void RebuildFrameList();

    ZorlatPanelController* PanelController() const { return panelController; }
    FrameCollection* FrameList() const { return frameList; }
    LayoutPreferences* Preferences() const { return preferences; }

  protected:
    ZorlatPlugin(const ZorlatPlugin&) = default;

  private:
    // Start-up steps: the menu group, submenu and item; the notifiers, in the order the host
    // must know them; the tool. Host failures throw ai::Error (menus) or are answered.
    void AddMenus();
    AIErr RegisterNotifiers();
    AIErr RegisterTool();

    // The tool's pointer position snapped by the host under the control string, the raw
    // position when the host cannot snap it. Throws ai::Error when the view or snap suite
    // cannot be acquired.
    AIRealPoint SnapCursor(const AIToolMessage& message, const char* control, bool withFlags);
    // The release of a click (dragStart equal to dragEnd): the size dialog, selecting a frame,
    // or converting art. Answers the undo's result when it opens the dialog or makes a frame,
    // else 0; throws what its steps throw.
    AIErr OnToolClick(const AIToolMessage& message, AIErr undoResult);
    // The current collection, built first when no rebuild has made one yet.
    FrameCollection& EnsureFrameList();

    AIMenuItemHandle panelMenuItem;
    ZorlatDialogController* dialogController;  // owned
    ZorlatPanelController* panelController;    // owned
    AINotifierHandle selectionChangedNotifier;
    AINotifierHandle documentChangedNotifier;
    AINotifierHandle beforeSaveNotifier;
    AINotifierHandle beforeSaveAsNotifier;
    AINotifierHandle afterSaveNotifier;
    AINotifierHandle afterSaveAsNotifier;
    AIToolHandle toolHandle;
    FrameCollection* frameList;      // owned
    LayoutPreferences* preferences;  // owned
    AINotifierHandle panelSetupNotifier;
    AINotifierHandle hideLayerNotifier;
    AINotifierHandle objectSelectedNotifier;
    AINotifierHandle appShutdownNotifier;
    AICursorResourcesHandle cursorResources;
    AIRealPoint dragStart;
    AIRealPoint dragEnd;
    AINotifierHandle dialogSetupNotifier;
    AINotifierHandle dialogApplyNotifier;
    // Set once the host has finished starting: a reload then acquires the late suites again.
    bool lateSuitesWanted;
};

// The live plug-in object, or null.
extern ZorlatPlugin* gCurrentPlugin;
