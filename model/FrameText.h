// Numbers as the panel shows them.
#pragma once

#include <string>

#include "AITypes.h"

// The host's text for a value with as many decimals as it needs, as narrow text in the
// platform code page; the host reads it back to the same value. Throws ai::Error.
std::string FormatCoordinate(AIReal value);
// The same text appended to out, with the same host calls; spares the caller a string per
// number when it builds a longer text.
void AppendCoordinate(std::string& out, AIReal value);
