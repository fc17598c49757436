/* Caller and selector strings of host messages; compared byte for byte. */
#ifndef HOSTAPI_SPCALLERS_H
#define HOSTAPI_SPCALLERS_H

#include "AITypes.h"

/* A message is told by its caller and selector together. Several selector texts recur under
   different callers, so a selector compared alone can match the wrong kind of message. */
#define kSPAccessCaller "SP Access"
#define kSPAccessUnloadSelector "Unload"
#define kSPAccessReloadSelector "Reload"

/* The shutdown selector here is separate from kAIApplicationShutdownNotifier, which comes as a
   notifier type under kCallerAINotifier. */
#define kSPInterfaceCaller "SP Interface"
#define kSPInterfaceAboutSelector "About"
#define kSPInterfaceStartupSelector "Startup"
#define kSPInterfaceShutdownSelector "Shutdown"

#define kSPCacheCaller "SP Cache"
#define kSPPluginPurgeCachesSelector "Plug-in Purge"

#define kSPPropertiesCaller "SP Properties"
#define kSPPropertiesAcquireSelector "Acquire"
#define kSPPropertiesReleaseSelector "Release"

/* One caller and selector pair serves all notifiers; the type field of AINotifierMessage tells
   which one was sent. */
#define kCallerAINotifier "AI Notifier"
#define kSelectorAINotify "AI Notify"

/* The file format selector kDoActionFileFormatSelector has this same text, "Do Action", so only
   the caller separates the two. */
#define kActionCaller "Action Manager"
#define kDoActionSelector "Do Action"

/* "AI Go" is also the selector text for filters, file formats, timers and the clipboard: a handler
   that looked only for it would take a timer tick for a menu choice. */
#define kCallerAIMenu "AI Menu"
#define kSelectorAIGoMenuItem "AI Go"
#define kSelectorAIUpdateMenuItem "AI Update"

#define kCallerAIFilter "AI Filter"
#define kSelectorAIGetFilterParameters "AI Get Parameters"
#define kSelectorAIGoFilter "AI Go"

/* "AI Update" is the menu's update text too, though the two constants have different names. */
#define kCallerAIPluginGroup "AI Plugin Group"
#define kSelectorAINotifyEdits "AI Notify Edits"
#define kSelectorAIUpdateArt "AI Update"

/* The update text ends in "AI140", so it equals neither the menu's nor the plug-in group's "AI
   Update"; "AI Get Parameters" is shared with filters. */
#define kCallerAIFileFormat "AI File Format"
#define kSelectorAIGetFileFormatParameters "AI Get Parameters"
#define kSelectorAIGoFileFormat "AI Go"
#define kSelectorAICheckFileFormat "AI Check"
#define kSelectorAIUpdateFileFormat "AI Update AI140"
#define kDoActionFileFormatSelector "Do Action"

/* Down, drag and up belong to one undo transaction, which runs from press to release. */
#define kCallerAITool "AI Tool"
#define kSelectorAIEditToolOptions "AI Edit Options"
#define kSelectorAITrackToolCursor "AI Track Cursor"
#define kSelectorAIToolMouseDown "AI Mouse Down"
#define kSelectorAIToolMouseDrag "AI Mouse Drag"
#define kSelectorAIToolMouseUp "AI Mouse Up"
#define kSelectorAISelectTool "AI Select"
#define kSelectorAIDeselectTool "AI Deselect"
#define kSelectorAIReselectTool "AI Reselect"
#define kSelectorAIToolDecreaseDiameter "AI Decrease Diameter"
#define kSelectorAIToolIncreaseDiameter "AI Increase Diameter"

/* Each selector here begins with the caller's own text, so none of them equals a selector of
   another caller. */
#define kCallerAILiveEffect "AI Live Effect"
#define kSelectorAIEditLiveEffectParameters "AI Live Effect Edit Parameters"
#define kSelectorAIGoLiveEffect "AI Live Effect Go Live"
#define kSelectorAILiveEffectInterpolate "AI Live Effect Interpolate Parameters"
#define kSelectorAILiveEffectInputType "AI Live Effect Input Type"
#define kSelectorAILiveEffectScaleParameters "AI Live Effect Scale Parameters"
#define kSelectorAILiveEffectConvertColorSpace "AI Live Effect Convert Color Space"
#define kSelectorAILiveEffectAdjustColors "AI Live Effect Adjust Colors"
#define kSelectorAILiveEffectHandleMerge "AI Live Effect Handle Merge"

#define kCallerAITimer "AI Timer"
#define kSelectorAIGoTimer "AI Go"

#define kCallerAIClipboard "AI Clipboard"
#define kSelectorAIGoClipboard "AI Go"
#define kSelectorAICanCopyClipboard "AI Can Copy"
#define kSelectorAICloneClipboard "AI Clone"
#define kSelectorAIDisposeClipboard "AI Dispose"

#define kCallerAIWorkspace "Workspace Manager"
#define kSelectorAIWriteWorkspace "Write Workspace"
#define kSelectorAIRestoreWorkspace "Restore Workspace"
#define kSelectorAIDefaultWorkspace "Default Workspace"

/* Notifier types sent by the host. */
#define kAIApplicationStartedNotifier "AI Application Started Notifier"
#define kAIApplicationShutdownNotifier "AI Application Shutdown Notifier"
#define kAIArtSelectionChangedNotifier "AI Art Selection Changed Notifier"
#define kAIDocumentChangedNotifier "AI Document Changed Notifier"
/* This text is the beginning of the "Before Save As" one, and the After pair is alike. Compare
   whole strings, since a prefix test would take Save As for Save. */
#define kAIBeforeSaveNotifier "AI Command Notifier: Before Save"
#define kAIBeforeSaveAsNotifier "AI Command Notifier: Before Save As"
#define kAIAfterSaveNotifier "AI Command Notifier: After Save"
#define kAIAfterSaveAsNotifier "AI Command Notifier: After Save As"
#define kAICSXSPlugPlugSetupCompleteNotifier "AI CSXS PlugPlug Setup Complete"

/* The entry point every plug-in exports. */
typedef AIErr (*SPPluginMainProc)(const char* caller, const char* selector, void* message);

#endif
