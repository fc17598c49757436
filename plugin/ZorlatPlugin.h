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
    // Start-up step: the notifiers, in the order the host must know them.
    AIErr RegisterNotifiers();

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
    FrameCollection* frameList;       // owned
    LayoutPreferences* preferences;   // owned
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
