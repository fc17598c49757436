/*
 * Boxes a path by its anchors and control points, which enclose the curves without solving for
 * their extremes.
 */
#include "PathData.h"

namespace host::model {

std::optional<Rect> PathBounds(const PathData& path, bool withStroke) {
    if (path.segments.empty()) return std::nullopt;
    Rect r = RectAround(path.segments.front().p);
    for (const Segment& s : path.segments) {
        Include(r, s.p);
        Include(r, s.in);
        Include(r, s.out);
    }
    if (withStroke && path.style.strokeOn && path.style.strokeWidth > 0) {
        const double half = path.style.strokeWidth / 2;
        // Top is the larger y: width 4 turns top 10, bottom 0 into 12 and -2.
        r = {r.left - half, r.top + half, r.right + half, r.bottom - half};
    }
    return r;
}

}  // namespace host::model
