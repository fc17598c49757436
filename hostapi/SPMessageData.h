/* The message records the host passes to PluginMain. Every record starts with the common head;
   records of particular callers continue with their tail. */
#ifndef HOSTAPI_SPMESSAGEDATA_H
#define HOSTAPI_SPMESSAGEDATA_H

#include "AITypes.h"

struct SPBasicSuite;

#define kSPValidSPMessageData AI_FOURCC('S', 'P', 'C', 'K')

typedef struct SPMessageData {
    int32_t checkWord; /* kSPValidSPMessageData */
    SPPluginRef self;  /* the host's reference to the plug-in receiving the message */
    void* globals;     /* kept by the host for the plug-in, handed back with every message */
    struct SPBasicSuite* basic; /* the host's basic suite */
} SPMessageData;

typedef struct AINotifierMessage {
    SPMessageData d;
    AINotifierHandle notifier;
    const char* type; /* the notifier type, zero-terminated */
    void* notifyData; /* type-specific data, owned by the sender */
} AINotifierMessage;

typedef struct AIMenuMessage {
    SPMessageData d;
    AIMenuItemHandle menuItem;
} AIMenuMessage;

typedef struct AITimerMessage {
    SPMessageData d;
    AITimerHandle timer;
} AITimerMessage;

/* Modifier keys held during a tool event. */
enum { kAIEventModifierShift = 1, kAIEventModifierOption = 2, kAIEventModifierCommand = 4 };

/* The host's record of the user event behind a tool message. */
typedef struct AIEvent {
    int64_t when;      /* milliseconds since the host started */
    AIRealPoint where; /* pointer position in window coordinates */
    int32_t modifiers; /* kAIEventModifier* bits */
} AIEvent;

typedef struct AIToolMessage {
    SPMessageData d;
    AIToolHandle tool;
    AIRealPoint cursor; /* artwork coordinates */
    AIReal pressure;    /* 0 to 1 */
    AIEvent* event;
} AIToolMessage;

#endif
