/* The stand-in extension bridge, PlugPlugOwl.dll: the five functions a plug-in calls, and the
   relay that the stand-in host, tests and scripts use to act as the extension runtime.
   C ABI. Consumers load the library at run time and type their pointers with decltype of the
   declarations below; they never link against it. */
#ifndef ZORLAT_BRIDGE_H
#define ZORLAT_BRIDGE_H

#include <stdint.h>

#include "PlugPlugBridge.h"

#ifdef __cplusplus
#define ZORLAT_BRIDGE_EXTERN_C extern "C"
#else
#define ZORLAT_BRIDGE_EXTERN_C
#endif

#if defined(ZORLAT_BRIDGE_BUILDING) && defined(_WIN32)
#define ZORLAT_BRIDGE_API ZORLAT_BRIDGE_EXTERN_C __declspec(dllexport)
#elif defined(ZORLAT_BRIDGE_BUILDING)
#define ZORLAT_BRIDGE_API ZORLAT_BRIDGE_EXTERN_C __attribute__((visibility("default")))
#else
#define ZORLAT_BRIDGE_API ZORLAT_BRIDGE_EXTERN_C
#endif

/* Nothing the bridge does throws; a listener that lets an exception out ends the process. */
#ifdef __cplusplus
#define ZORLAT_BRIDGE_NOEXCEPT noexcept
#else
#define ZORLAT_BRIDGE_NOEXCEPT
#endif

/* The same file name on every platform: the plug-in looks for exactly this name. */
#define kZorlatBridgeFileName kPlugPlugBridgeFileName

/* The event record and the listener are the plug-in's own declaration (hostapi/), so the two
   sides cannot drift apart; Bridge.cpp checks the five functions against its function types. */
typedef ExtensionEvent ZorlatBridgeEvent;
typedef ExtensionListenerProc ZorlatBridgeListener;

/* Results of the bridge's functions. */
enum {
    kZorlatBridgeNoError = 0,
    kZorlatBridgeBadArgument = 1, /* a null pointer where text or a function is required */
    kZorlatBridgeNotFound = 2,    /* no such open extension or registered listener */
    kZorlatBridgeOutOfMemory = 3  /* the copy could not be kept */
};

/* ---- What the plug-in calls ---- */

/* Opens the extension; opening an open one succeeds and leaves it open once. */
ZORLAT_BRIDGE_API int32_t PlugPlugLoadExtension(const char* extensionId) ZORLAT_BRIDGE_NOEXCEPT;
/* Closes the extension; kZorlatBridgeNotFound when it is not open. */
ZORLAT_BRIDGE_API int32_t PlugPlugUnloadExtension(const char* extensionId) ZORLAT_BRIDGE_NOEXCEPT;
/* Registers (type, listener, context); registering the same three again changes nothing. */
ZORLAT_BRIDGE_API int32_t PlugPlugAddEventListener(const char* type, ZorlatBridgeListener listener,
                                                   void* context) ZORLAT_BRIDGE_NOEXCEPT;
/* Removes exactly that registration; kZorlatBridgeNotFound when there is none. */
ZORLAT_BRIDGE_API int32_t PlugPlugRemoveEventListener(const char* type,
                                                      ZorlatBridgeListener listener,
                                                      void* context) ZORLAT_BRIDGE_NOEXCEPT;
#ifndef ZORLAT_BRIDGE_WITHOUT_DISPATCH
/* Copies the whole event (the caller frees its texts right after) into the sent list; a null
   event or type is kZorlatBridgeBadArgument. */
ZORLAT_BRIDGE_API int32_t PlugPlugDispatchEvent(const ZorlatBridgeEvent* event)
    ZORLAT_BRIDGE_NOEXCEPT;
#endif

/* ---- The relay: the extension runtime's side ---- */

/* The bridge functions, for call counts and planned failures. */
enum {
    kZorlatBridgeLoadExtension = 0,
    kZorlatBridgeUnloadExtension = 1,
    kZorlatBridgeAddEventListener = 2,
    kZorlatBridgeRemoveEventListener = 3,
    kZorlatBridgeDispatchEvent = 4,
    kZorlatBridgeFunctionCount = 5
};

/* Forgets open extensions, listeners, sent events, call counts and planned failures. */
ZORLAT_BRIDGE_API void ZorlatRelayReset(void) ZORLAT_BRIDGE_NOEXCEPT;

/* Delivers an event from an extension to the listeners registered for type, in order of
   registration, as {type, scope 1, app ID "ILST", no extension ID, data}; data may be null.
   A listener removed by an earlier one during the delivery is not called. Answers how many
   listeners were called; 0 for a null type. */
ZORLAT_BRIDGE_API int32_t ZorlatRelayDeliver(const char* type,
                                             const char* data) ZORLAT_BRIDGE_NOEXCEPT;
/* The same with the event pointer handed on exactly as given, null included. */
ZORLAT_BRIDGE_API int32_t ZorlatRelayDeliverEvent(const char* type, const ZorlatBridgeEvent* event)
    ZORLAT_BRIDGE_NOEXCEPT;

/* Registered listeners of a type, or of every type for a null type. */
ZORLAT_BRIDGE_API int32_t ZorlatRelayListenerCount(const char* type) ZORLAT_BRIDGE_NOEXCEPT;
/* The index-th registration of a type (null: of all types) in order of registration;
   kZorlatBridgeNotFound past the end. Either out-pointer may be null. */
ZORLAT_BRIDGE_API int32_t ZorlatRelayGetListener(const char* type, int32_t index,
                                                 ZorlatBridgeListener* listener,
                                                 void** context) ZORLAT_BRIDGE_NOEXCEPT;

/* Events the plug-in dispatched since the last clear, oldest first. */
ZORLAT_BRIDGE_API int32_t ZorlatRelaySentCount(void) ZORLAT_BRIDGE_NOEXCEPT;
/* Fills *event with the index-th sent event; its texts stay owned by the bridge and valid until
   the next clear or reset (null where the plug-in sent null). kZorlatBridgeNotFound past the end.
 */
ZORLAT_BRIDGE_API int32_t ZorlatRelayGetSent(int32_t index,
                                             ZorlatBridgeEvent* event) ZORLAT_BRIDGE_NOEXCEPT;
ZORLAT_BRIDGE_API void ZorlatRelayClearSent(void) ZORLAT_BRIDGE_NOEXCEPT;

/* Open extensions, in the order they were opened. */
ZORLAT_BRIDGE_API int32_t ZorlatRelayIsExtensionOpen(const char* extensionId)
    ZORLAT_BRIDGE_NOEXCEPT;
ZORLAT_BRIDGE_API int32_t ZorlatRelayOpenExtensionCount(void) ZORLAT_BRIDGE_NOEXCEPT;
/* The index-th open extension's ID, valid until it closes; null past the end. */
ZORLAT_BRIDGE_API const char* ZorlatRelayOpenExtension(int32_t index) ZORLAT_BRIDGE_NOEXCEPT;
/* The user closes an extension; kZorlatBridgeNotFound when it is not open. */
ZORLAT_BRIDGE_API int32_t ZorlatRelayCloseExtension(const char* extensionId) ZORLAT_BRIDGE_NOEXCEPT;

/* How often the plug-in called a bridge function since the last reset; 0 for an unknown one. */
ZORLAT_BRIDGE_API int32_t ZorlatRelayCallCount(int32_t function) ZORLAT_BRIDGE_NOEXCEPT;
/* The nth call from now (1 is the next) of a bridge function answers code and does nothing else;
   nth 0 withdraws the plan. One plan per function. */
ZORLAT_BRIDGE_API void ZorlatRelayFailCall(int32_t function, int32_t nth,
                                           int32_t code) ZORLAT_BRIDGE_NOEXCEPT;
/* Asked on every call the plug-in makes, after the call is counted and before any planned
   failure: a non-zero answer is what the call answers, and it does nothing else. The host
   routes this to its own fault injection, so bridge calls fail like suite calls. */
typedef int32_t (*ZorlatBridgeCallHook)(int32_t function, void* context);
/* Installs the hook (null removes it); a reset keeps it. */
ZORLAT_BRIDGE_API void ZorlatRelaySetCallHook(ZorlatBridgeCallHook hook,
                                              void* context) ZORLAT_BRIDGE_NOEXCEPT;
/* Whether this build exports PlugPlugDispatchEvent (the test variant does not). */
ZORLAT_BRIDGE_API int32_t ZorlatRelayHasDispatch(void) ZORLAT_BRIDGE_NOEXCEPT;

#endif
