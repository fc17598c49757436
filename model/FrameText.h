// Numbers as the panel shows them.
#pragma once

#include <string>

#include "AITypes.h"

// The host's text for a value with as many decimals as it needs, as narrow text in the
// platform code page; the host reads it back to the same value. Throws ai::Error.
std::string FormatCoordinate(AIReal value);
