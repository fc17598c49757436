// What the plug-in puts into every event it sends through the bridge library, whose record and
// function types hostapi/ declares.
#pragma once

#include <cstdint>

#include "PlugPlugBridge.h"

inline constexpr int32_t kExtensionEventScope = 1;
inline constexpr char kExtensionEventAppId[] = "Zorlat";
