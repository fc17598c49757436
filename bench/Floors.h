// The floors: the host work each plug-in case cannot avoid, done straight through the host's
// suites with no plug-in in between. Every call is checked; a floor that fails is a broken
// benchmark and throws std::runtime_error.
#pragma once

#include <cstddef>
#include <string>

#include "AIArtSuite.h"
#include "AICursorSnapSuite.h"
#include "AIDictionarySuite.h"
#include "AIDocumentViewSuite.h"
#include "AIFontSuite.h"
#include "AIMatchingArtSuite.h"
#include "AIMdMemorySuite.h"
#include "AIPathStyleSuite.h"
#include "AIPathSuite.h"
#include "AITextFrameSuite.h"
#include "AIUndoSuite.h"
#include "AIUnicodeStringSuite.h"
#include "AIUserSuite.h"
#include "ATECharFeaturesSuite.h"
#include "ATEFontSuite.h"
#include "ATETextRangeSuite.h"
#include "SPBasicSuite.h"
#include "SPBlocksSuite.h"
#include "ZorlatBridge.h"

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
    const AIUserSuite* user = nullptr;
    const SPBlocksSuite* blocks = nullptr;
    const AIDocumentViewSuite* view = nullptr;
    const AICursorSnapSuite* snap = nullptr;
    // The host's basic suite, for the floors that acquire suites as the plug-in's handlers must.
    const SPBasicSuite* basic = nullptr;
    // The bridge's dispatch, as the plug-in finds it in the bridge library.
    int32_t (*dispatch)(const ZorlatBridgeEvent* event) = nullptr;
};

HostSuites AcquireHostSuites(const SPBasicSuite& basic);
void ReleaseHostSuites(const SPBasicSuite& basic);

// Rebuild: the work no rebuild can avoid, with the plug-in's design (one row per frame, its
// summary built from host number texts):
//   once      the ID key, the query for all art, the block disposed afterwards;
//   per art   one HasDictionary, since a frame is any art whose dictionary holds an ID;
//   per art with a dictionary   GetDictionary, GetStringEntry of the ID, Release;
//   per frame the five members (first child and four siblings), the rectangle's bounds, four
//             numbers as host text (NumberToText, its UTF-16 read onto the stack, Dispose each:
//             ASCII needs no conversion to the code page and no block), the row written into
//             one reused buffer and dispatched through the bridge.
//   then      the query for selected art and an ID read of each (the selection-changed row asks
//             whether a frame is selected).
// No allocation per art or per frame. Answers how many arts carry an ID.
size_t RebuildFloor(const HostSuites& suites);

// Drag step, inside an open tool interaction: the interaction's changes undone, the pointer
// snapped in the document's view (the view asked for, then the snap, as every drag step must;
// both suites acquired and released within the step, since a handler keeps no suite between
// messages),
// then the rectangle and its two diagonals as new paths above all art with the frame's stroke.
// The rectangle runs from the press to the snapped point.
void DragStepFloor(const HostSuites& suites, const AIRealPoint& press, const AIRealPoint& pointer);

// Panel edit: the frame group disposed and made again inside `into` with its five members and
// its ID entry; answers the new group. The rebuild floor is the caller's.
AIArtHandle RebuildFrameArtFloor(const HostSuites& suites, AIArtHandle group, AIArtHandle into,
                                 const AIRealRect& rect, const std::string& id);

}  // namespace bench
