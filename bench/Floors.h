// The floors: the host work each plug-in case cannot avoid, done straight through the host's
// suites with no plug-in in between. Every call is checked; a floor that fails is a broken
// benchmark and throws std::runtime_error.
#pragma once

#include <cstddef>
#include <string>

#include "AIArtSuite.h"
#include "AIDictionarySuite.h"
#include "AIFontSuite.h"
#include "AIMatchingArtSuite.h"
#include "AIMdMemorySuite.h"
#include "AIPathStyleSuite.h"
#include "AIPathSuite.h"
#include "AITextFrameSuite.h"
#include "AIUndoSuite.h"
#include "AIUnicodeStringSuite.h"
#include "ATECharFeaturesSuite.h"
#include "ATEFontSuite.h"
#include "ATETextRangeSuite.h"
#include "SPBasicSuite.h"

namespace bench {

struct HostSuites {
    const AIArtSuite* art = nullptr;
    const AIDictionarySuite* dictionary = nullptr;
    const AIMatchingArtSuite* matchingArt = nullptr;
    const AIMdMemorySuite* memory = nullptr;
    const AIPathSuite* path = nullptr;
    const AIPathStyleSuite* pathStyle = nullptr;
    const AIUndoSuite* undo = nullptr;
    const AITextFrameSuite* textFrame = nullptr;
    const AIUnicodeStringSuite* unicodeString = nullptr;
    const AIFontSuite* font = nullptr;
    const ATETextRangeSuite* textRange = nullptr;
    const ATECharFeaturesSuite* charFeatures = nullptr;
    const ATEFontSuite* ateFont = nullptr;
};

HostSuites AcquireHostSuites(const SPBasicSuite& basic);
void ReleaseHostSuites(const SPBasicSuite& basic);

// Rebuild: the query for all art, then for each art its dictionary, the ID entry read with a key
// made once, and the release; the block goes back. Answers how many arts carry an ID.
size_t RebuildFloor(const HostSuites& suites);

// Drag step, inside an open tool interaction: the interaction's changes undone, then the
// rectangle and its two diagonals as new paths above all art with the frame's stroke.
void DragStepFloor(const HostSuites& suites, const AIRealRect& rect);

// Panel edit: the frame group disposed and made again inside `into` with its five members and
// its ID entry; answers the new group. The rebuild floor is the caller's.
AIArtHandle RebuildFrameArtFloor(const HostSuites& suites, AIArtHandle group, AIArtHandle into,
                                 const AIRealRect& rect, const std::string& id);

}  // namespace bench
