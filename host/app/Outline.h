// A path's outline as straight pieces: distance to it and whether a point lies inside it. Used
// by hit testing; curves are flattened finely enough that the error is below a pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "model/Geometry.h"
#include "model/PathData.h"

namespace host {

double PointDistance(model::Point a, model::Point b);

// The outline as a polyline: each curve from anchor i to the next, straight when its control
// points sit on the anchors. pieceStart[k] is the anchor index where piece k's curve begins.
void FlattenOutline(const model::PathData& path, std::vector<model::Point>& points,
                    std::vector<int32_t>& pieceStart);

// Even-odd rule over the flattened outline, closed whatever the path says, as fills are.
bool InsideOutline(const std::vector<model::Point>& polygon, model::Point p);

// Distance from a point to a path's outline, curves flattened; the nearest point and the index
// of the segment's first anchor come back through the pointers when given.
double DistanceToOutline(const model::PathData& path, model::Point point,
                         model::Point* nearest = nullptr, int32_t* segment = nullptr);

}  // namespace host
