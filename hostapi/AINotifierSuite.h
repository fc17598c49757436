#ifndef HOSTAPI_AINOTIFIERSUITE_H
#define HOSTAPI_AINOTIFIERSUITE_H

#include "AITypes.h"

#define kAINotifierSuite "AI Notifier Suite"
#define kAINotifierSuiteVersion 4

typedef struct AINotifierSuite {
    /* Registers the plug-in for notifications of a type; each is delivered as
       "AI Notifier" / "AI Notify" with the handle given in *notifier (may be null if the caller
       does not keep it). The host owns the registration for the plug-in's life. */
    AIErr(AIAPI* AddNotifier)(SPPluginRef plugin, const char* name, const char* type,
                              AINotifierHandle* notifier);
    /* Sends a notification of a type to every active notifier registered for it; data is passed
       on unread and stays owned by the caller. */
    AIErr(AIAPI* Notify)(const char* type, void* data);
    /* The name as the host keeps it, valid while the notifier exists. */
    AIErr(AIAPI* GetNotifierName)(AINotifierHandle notifier, const char** name);
    /* The type as the host keeps it, valid while the notifier exists. */
    AIErr(AIAPI* GetNotifierType)(AINotifierHandle notifier, const char** type);
    AIErr(AIAPI* GetNotifierActive)(AINotifierHandle notifier, AIBoolean* active);
    /* Notifiers start active; an inactive one is passed over, and what it missed is not
       delivered later. */
    AIErr(AIAPI* SetNotifierActive)(AINotifierHandle notifier, AIBoolean active);
    /* The plug-in that added the notifier; borrowed. */
    AIErr(AIAPI* GetNotifierPlugin)(AINotifierHandle notifier, SPPluginRef* plugin);
} AINotifierSuite;

#endif
