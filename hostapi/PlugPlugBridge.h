/* The extension bridge library PlugPlugOwl.dll as the plug-in sees it: the event record that
   crosses it, a listener, and the types of the five functions the plug-in looks up by name at run
   time (it never links against the library). This project's own declaration, like the rest of
   hostapi/; the stand-in bridge in bridge/ implements exactly these. C ABI. */
#ifndef HOSTAPI_PLUGPLUGBRIDGE_H
#define HOSTAPI_PLUGPLUGBRIDGE_H

#include <stdint.h>

/* The library's file name, the same on every platform, in the host's application folder. */
#define kPlugPlugBridgeFileName "PlugPlugOwl.dll"

/* An event as it crosses the bridge; every text is zero-terminated and may be null. */
typedef struct ExtensionEvent {
    const char* type;        /* event prefix followed by the event name */
    int32_t scope;           /* 1 for every event the plug-in sends */
    const char* appId;       /* "Zorlat" for every event the plug-in sends */
    const char* extensionId; /* null for every event the plug-in sends */
    const char* data;        /* the payload */
} ExtensionEvent;

/* A listener gets the incoming event (borrowed for the call) and the context given at
   registration; either may be null. */
typedef void (*ExtensionListenerProc)(const ExtensionEvent* event, void* context);

/* The five functions, by their exported names; every result is 0 for success. */
typedef int32_t (*PlugPlugLoadExtensionProc)(const char* extensionId);
typedef int32_t (*PlugPlugUnloadExtensionProc)(const char* extensionId);
typedef int32_t (*PlugPlugAddEventListenerProc)(const char* type, ExtensionListenerProc listener,
                                                void* context);
typedef int32_t (*PlugPlugRemoveEventListenerProc)(const char* type, ExtensionListenerProc listener,
                                                   void* context);
/* The library copies what it keeps: the caller frees the event's texts when this returns. */
typedef int32_t (*PlugPlugDispatchEventProc)(const ExtensionEvent* event);

#endif
