/*
 * Measures points against a path by replacing its curves with short straight pieces.
 * DistanceToOutline flattens the path itself and searches the pieces, while InsideOutline expects
 * points that are already flattened. Piece k runs from points[k] to points[k + 1], which holds
 * only when flattening starts with empty vectors, as it appends to them.
 */
#include "Outline.h"

#include <cmath>
#include <limits>

namespace host {

namespace {

// Curves are measured as this many straight pieces: finer than a pixel at usual sizes.
constexpr int kCurvePieces = 32;

// Nearest point to p on the line piece from a to b.
model::Point NearestOnPiece(model::Point a, model::Point b, model::Point p) {
    const double dx = b.h - a.h, dy = b.v - a.v;
    const double length2 = dx * dx + dy * dy;
    // A piece without length would divide by zero below.
    if (length2 == 0) return a;
    double t = ((p.h - a.h) * dx + (p.v - a.v) * dy) / length2;
    // Clamping keeps the answer on the piece. From (0, 0) to (10, 0), the point (15, 5) gives t =
    // 1.5, cut to 1, so the nearest point is (10, 0).
    t = std::fmax(0.0, std::fmin(1.0, t));
    return {a.h + t * dx, a.v + t * dy};
}

model::Point Bezier(model::Point p0, model::Point c1, model::Point c2, model::Point p3, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.h + b * c1.h + c * c2.h + d * p3.h, a * p0.v + b * c1.v + c * c2.v + d * p3.v};
}

}  // namespace

double PointDistance(model::Point a, model::Point b) { return std::hypot(a.h - b.h, a.v - b.v); }

void FlattenOutline(const model::PathData& path, std::vector<model::Point>& points,
                    std::vector<int32_t>& pieceStart) {
    const auto& s = path.segments;
    if (s.empty()) return;
    points.push_back(s[0].p);
    // Four anchors make three curves when open and four when closed, the last one wrapping round
    // to anchor 0. A single open anchor yields one point and no pieces.
    const size_t curves = path.closed ? s.size() : s.size() - 1;
    for (size_t i = 0; i < curves; ++i) {
        const model::Segment& from = s[i];
        const model::Segment& to = s[(i + 1) % s.size()];
        const bool straight = from.out == from.p && to.in == to.p;
        const int pieces = straight ? 1 : kCurvePieces;
        for (int k = 1; k <= pieces; ++k) {
            points.push_back(Bezier(from.p, from.out, to.in, to.p, double(k) / pieces));
            pieceStart.push_back(static_cast<int32_t>(i));
        }
    }
}

bool InsideOutline(const std::vector<model::Point>& polygon, model::Point p) {
    bool inside = false;
    // j trails i by one and starts at the last point, so the first edge tested is the closing one.
    // An empty polygon never enters the loop.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const model::Point a = polygon[i], b = polygon[j];
        // Counts the edges crossed to the right of p. The one-sided height test counts a corner at
        // p's height once where the outline passes through it, and rules out level edges, so the
        // division never meets zero.
        if ((a.v > p.v) != (b.v > p.v) && p.h < (b.h - a.h) * (p.v - a.v) / (b.v - a.v) + a.h)
            inside = !inside;
    }
    return inside;
}

double DistanceToOutline(const model::PathData& path, model::Point point, model::Point* nearest,
                         int32_t* segment) {
    std::vector<model::Point> points;
    std::vector<int32_t> pieceStart;
    FlattenOutline(path, points, pieceStart);
    // The nearest point and segment are left unwritten in this case.
    if (points.empty()) return std::numeric_limits<double>::infinity();
    // Starting from the first anchor gives a path of one point its answer, as the loop then has no
    // pieces to look at.
    double best = PointDistance(points[0], point);
    model::Point bestPoint = points[0];
    int32_t bestSegment = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const model::Point candidate = NearestOnPiece(points[k], points[k + 1], point);
        const double d = PointDistance(candidate, point);
        // On an exact tie the earlier piece stays, so a point nearest to a shared anchor usually
        // reports the segment that ends there.
        if (d < best) {
            best = d;
            bestPoint = candidate;
            bestSegment = pieceStart[k];
        }
    }
    if (nearest) *nearest = bestPoint;
    if (segment) *segment = bestSegment;
    return best;
}

}  // namespace host
