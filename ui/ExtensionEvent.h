// The record exchanged with the host's bridge library PlugPlugOwl.dll, and the C signatures of
// the five bridge functions and of a listener. This layout is the contract with the library.
#pragma once

#include <cstdint>

struct ExtensionEvent {
    const char* type;         // event prefix followed by the event name
    int32_t scope;            // 1 for every event the plug-in sends
    const char* appId;        // "Zorlat" for every event the plug-in sends
    const char* extensionId;  // null for every event the plug-in sends
    const char* data;         // the payload; of an incoming event the plug-in reads this only
};

inline constexpr int32_t kExtensionEventScope = 1;
inline constexpr char kExtensionEventAppId[] = "Zorlat";

// A listener gets the incoming event (borrowed for the call) and the context given at
// registration; either may be null.
using ExtensionListenerProc = void (*)(const ExtensionEvent* event, void* context);

// The bridge functions; every result is 0 for success.
using PlugPlugLoadExtensionProc = int32_t (*)(const char* extensionId);
using PlugPlugUnloadExtensionProc = int32_t (*)(const char* extensionId);
using PlugPlugAddEventListenerProc = int32_t (*)(const char* type, ExtensionListenerProc listener,
                                                 void* context);
using PlugPlugRemoveEventListenerProc = int32_t (*)(const char* type,
                                                    ExtensionListenerProc listener, void* context);
// The library copies what it keeps: the caller frees the event's texts when this returns.
using PlugPlugDispatchEventProc = int32_t (*)(ExtensionEvent* event);
