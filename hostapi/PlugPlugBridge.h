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

/* The five functions, by their exported names; every result is 0 for success. A null extension
   ID, event type, listener or event answers non-zero; a null context is allowed. */

/* Opens the extension (one already open stays as it is); its page loads later, and events
   dispatched before it has loaded do not reach it. */
typedef int32_t (*PlugPlugLoadExtensionProc)(const char* extensionId);
/* Closes the open extension; events dispatched afterwards do not reach it. Non-zero when it is
   not open. */
typedef int32_t (*PlugPlugUnloadExtensionProc)(const char* extensionId);
/* Calls listener with context for every incoming event of exactly that type until the same three
   are removed; the type is copied, context is handed back unread and must stay valid that long.
   Adding the same three again adds nothing. */
typedef int32_t (*PlugPlugAddEventListenerProc)(const char* type, ExtensionListenerProc listener,
                                                void* context);
/* Removes the registration of exactly these three; its listener is not called for it again, not
   even by a delivery under way. Non-zero when there is none. */
typedef int32_t (*PlugPlugRemoveEventListenerProc)(const char* type, ExtensionListenerProc listener,
                                                   void* context);
/* The library copies what it keeps: the caller frees the event's texts when this returns. */
typedef int32_t (*PlugPlugDispatchEventProc)(const ExtensionEvent* event);

#endif
