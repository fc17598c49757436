// The documents the cases run on: a given number of arts, one art in ten a frame group (a group
// with a point mark, a rectangle, two diagonals and a label, named and marked with its ID), the
// rest paths, groups and texts on several layers; a quarter of the frames nested in groups, a
// quarter on the frame layer, and some other art carrying a dictionary of its own.
#pragma once

#include <cstddef>

#include "AITypes.h"
#include "HostApp.h"

namespace bench {

struct BenchDocument {
    host::model::Document* document = nullptr;
    size_t arts = 0;      // what a query for all art finds
    size_t frames = 0;    // frame groups among them
    size_t selected = 0;  // what a query for selected art finds
    // The first frame's group, for the panel edit.
    AIArtHandle firstFrame = nullptr;
};

// Builds a new document, which becomes current. Without frames, the frame groups are plain
// groups with the same members and no ID entry. `selected` ordinary arts (the rectangles, then the
// paths and texts in the user's groups, none of them in a frame) are selected, so that the
// selection check reads the ID of every selected art and finds none.
BenchDocument BuildDocument(host::HostApp& app, size_t arts, bool withFrames, size_t selected = 0);

// Text of the frame ID, dictionary key of the ID and the frame layer's title.
inline constexpr char kFrameIdKeyText[] = "kZORLAT_IDStr";
inline constexpr char kFrameTypeKeyText[] = "kZORLAT_TypeStr";

}  // namespace bench
