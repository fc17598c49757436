// Drawing a frame's members, and the selection helpers used after a frame is made or picked.
// Rectangles are (left, top, right, bottom) in document points, the vertical axis growing
// upwards; nothing here reorders them.
#pragma once

#include <string>

#include "AITypes.h"

// Where new frame groups go: the first art of the frame layer (its art group), or null for
// "above all art of the current layer". Written by FrameCollection::Open and by the tool before
// it draws; main thread only.
extern AIArtHandle FrameInsertionArt;

enum class Diagonal {
    kFirst,   // bottom-left to top-right
    kSecond,  // bottom-right to top-left
};

// Each throws ai::Error for a failing host call; art made before the failure stays.
// A group on top inside `container` when one is given, else inside FrameInsertionArt (on top)
// or above all, named after id; disposed again when it cannot be named.
AIArtHandle CreateFrameGroup(const std::string& id, AIArtHandle container = nullptr);
// A closed one-point path at corner, last child of group.
AIArtHandle CreatePointMark(AIArtHandle group, AIRealPoint corner);
// A closed rectangle path with the frame stroke, no fill and its centre point shown: last
// child of group, or above all when group is null (the tool's drag feedback).
AIArtHandle CreateRectanglePath(AIArtHandle group, const AIRealRect& rect);
// A closed two-point diagonal with the frame stroke, placed as CreateRectanglePath.
AIArtHandle CreateDiagonalPath(AIArtHandle group, const AIRealRect& rect, Diagonal which);
// Replaces the whole text of a point text with id (platform code page), keeping its character
// features. Throws ai::Error or ATE::Exception.
void ReplaceLabelText(AIArtHandle label, const std::string& id);

// Deselects every selected art of the current document. Host failures are ignored.
void DeselectAllArt();
