// The geometry and paint of a path art.
#pragma once

#include <optional>
#include <vector>

#include "Geometry.h"
#include "InlineVector.h"

namespace host::model {

struct Segment {
    Point p;    // anchor
    Point in;   // control point of the curve arriving at the anchor
    Point out;  // control point of the curve leaving it
    bool corner = true;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// Process colour: cyan, magenta, yellow and black, nominally 0..1; other values are kept as given.
struct ProcessColor {
    double cyan = 0;
    double magenta = 0;
    double yellow = 0;
    double black = 0;
    friend bool operator==(const ProcessColor&, const ProcessColor&) = default;
};

struct PathStyle {
    bool fillOn = true;
    ProcessColor fillColor;
    bool strokeOn = true;
    ProcessColor strokeColor{0, 0, 0, 1};
    double strokeWidth = 1.0;    // points
    std::vector<double> dashes;  // empty: a solid line; the host's dash count is dashes.size()
    double dashOffset = 0;
    friend bool operator==(const PathStyle&, const PathStyle&) = default;
};

// What a new path gets before anyone styles it: white fill, black 1 pt solid stroke.
inline PathStyle DefaultPathStyle() { return PathStyle{}; }

// A rectangle's four segments (and a line's two, a mark's one) are held in the path itself, so
// a path made with the document lies in the document's storage, beside its art.
using SegmentList = InlineVector<Segment, 4>;

struct PathData {
    SegmentList segments;
    bool closed = false;
    PathStyle style = DefaultPathStyle();
    friend bool operator==(const PathData&, const PathData&) = default;
};

// The box around every anchor and control point, widened by half the stroke width when asked;
// nothing for a path without segments.
std::optional<Rect> PathBounds(const PathData& path, bool withStroke);

}  // namespace host::model
