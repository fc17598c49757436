#include "Views.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "AIHitTestSuite.h"

namespace host {

namespace {

// Curves are measured as this many straight pieces: finer than a pixel at usual sizes.
constexpr int kCurvePieces = 32;

double Distance(model::Point a, model::Point b) { return std::hypot(a.h - b.h, a.v - b.v); }

// Nearest point to p on the line piece from a to b.
model::Point NearestOnPiece(model::Point a, model::Point b, model::Point p) {
    const double dx = b.h - a.h, dy = b.v - a.v;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0) return a;
    double t = ((p.h - a.h) * dx + (p.v - a.v) * dy) / length2;
    t = std::fmax(0.0, std::fmin(1.0, t));
    return {a.h + t * dx, a.v + t * dy};
}

model::Point Bezier(model::Point p0, model::Point c1, model::Point c2, model::Point p3, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.h + b * c1.h + c * c2.h + d * p3.h, a * p0.v + b * c1.v + c * c2.v + d * p3.v};
}

// The outline as a polyline: each curve from anchor i to the next, straight when its control
// points sit on the anchors. pieceStart[k] is the anchor index where piece k's curve begins.
void Flatten(const model::PathData& path, std::vector<model::Point>& points,
             std::vector<int32_t>& pieceStart) {
    const auto& s = path.segments;
    if (s.empty()) return;
    points.push_back(s[0].p);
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

// Even-odd rule over the flattened outline, closed whatever the path says, as fills are.
bool Inside(const std::vector<model::Point>& polygon, model::Point p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const model::Point a = polygon[i], b = polygon[j];
        if ((a.v > p.v) != (b.v > p.v) && p.h < (b.h - a.h) * (p.v - a.v) / (b.v - a.v) + a.h)
            inside = !inside;
    }
    return inside;
}

const model::Art* StartOf(const model::Document& document, model::ArtId within) {
    if (within) return document.FindArt(within);
    if (document.inIsolationMode()) return document.FindArt(document.isolatedArt());
    return nullptr;
}

// Calls visit(art) on every path and text in document order (front-most first) inside root, or
// the whole document when root is null, until visit answers true.
template <class Visit>
void ForEachLeaf(const model::Document& document, const model::Art* root, Visit&& visit) {
    auto walk = [&](const model::Art* top) {
        for (const model::Art* art = top; art; art = model::NextInSubtree(art, top)) {
            if (art->isContainer()) continue;
            if (visit(*art)) return true;
        }
        return false;
    };
    if (root) {
        walk(root);
        return;
    }
    for (const model::Layer* layer = document.firstLayer(); layer; layer = layer->next())
        if (walk(layer->group())) return;
}

}  // namespace

ViewRecord& DocumentViews::ViewOf(const model::Document& document) {
    auto& view = views_[document.serial()];
    if (!view) {
        view = std::make_unique<ViewRecord>();
        view->documentSerial = document.serial();
    }
    return *view;
}

ViewRecord* DocumentViews::Find(AIDocumentViewHandle handle,
                                const model::DocumentList& documents) const {
    for (const auto& [serial, view] : views_)
        if (view->Handle() == handle) return documents.FindBySerial(serial) ? view.get() : nullptr;
    return nullptr;
}

double DistanceToOutline(const model::PathData& path, model::Point point, model::Point* nearest,
                         int32_t* segment) {
    std::vector<model::Point> points;
    std::vector<int32_t> pieceStart;
    Flatten(path, points, pieceStart);
    if (points.empty()) return std::numeric_limits<double>::infinity();
    double best = Distance(points[0], point);
    model::Point bestPoint = points[0];
    int32_t bestSegment = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const model::Point candidate = NearestOnPiece(points[k], points[k + 1], point);
        const double d = Distance(candidate, point);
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

void SnapIndex::Rebuild(const model::Document& document) {
    anchors_.clear();
    unordered_.clear();
    uint32_t order = 0;
    ForEachLeaf(document, StartOf(document, {}), [&](const model::Art& art) {
        const model::PathData* path = art.path();
        if (!path || !document.IsArtEditable(art.id())) return false;
        const bool selected = (art.attributes() & model::kArtSelected) != 0;
        for (const model::Segment& s : path->segments)
            (std::isnan(s.p.h) ? unordered_ : anchors_).push_back({s.p, order++, selected});
        return false;
    });
    std::sort(anchors_.begin(), anchors_.end(), [](const Anchor& a, const Anchor& b) {
        return a.p.h < b.p.h || (a.p.h == b.p.h && a.order < b.order);
    });
    documentSerial_ = document.serial();
    stamp_ = document.contentStamp();
    isolated_ = document.isolatedArt();
    built_ = true;
}

std::optional<model::Point> SnapIndex::Nearest(const model::Document& document, model::Point point,
                                               double tolerance, bool ignoreSelection) {
    // A distance is never below 0 nor a number compared with a tolerance that is none.
    if (!(tolerance >= 0)) return std::nullopt;
    if (!built_ || documentSerial_ != document.serial() || stamp_ != document.contentStamp() ||
        isolated_ != document.isolatedArt())
        Rebuild(document);
    // The walk takes an anchor at distance d <= best and lowers best to d: the last in order
    // of the nearest ones. Here the same one, from the anchors that can be within tolerance.
    std::optional<model::Point> found;
    double best = tolerance;
    uint32_t bestOrder = 0;
    auto consider = [&](const Anchor& anchor) {
        if (ignoreSelection && anchor.selected) return;
        const double d = Distance(anchor.p, point);
        if (!(d <= best)) return;
        if (found && d == best && anchor.order < bestOrder) return;
        best = d;
        bestOrder = anchor.order;
        found = anchor.p;
    };
    // A distance within tolerance needs a horizontal difference within it; the slack covers
    // the rounding of the subtraction, so no anchor the walk would take is left out.
    const double slack = (std::fabs(point.h) + tolerance) * 1e-9;
    const double low = point.h - tolerance - slack;
    const double high = point.h + tolerance + slack;
    if (std::isnan(low) || std::isnan(high)) {
        for (const Anchor& anchor : anchors_) consider(anchor);
    } else {
        auto first = std::lower_bound(anchors_.begin(), anchors_.end(), low,
                                      [](const Anchor& a, double h) { return a.p.h < h; });
        for (auto it = first; it != anchors_.end() && it->p.h <= high; ++it) consider(*it);
    }
    for (const Anchor& anchor : unordered_) consider(anchor);
    return found;
}

model::Point SnapPoint(const model::Document& document, const ViewRecord& view,
                       const SnapSettings& settings, SnapKinds kinds, model::Point point,
                       bool ignoreSelection, SnapIndex* index) {
    if (kinds.points && settings.toPoints && index) {
        const double tolerance = settings.pointTolerance / view.zoom;
        if (std::optional<model::Point> found =
                index->Nearest(document, point, tolerance, ignoreSelection))
            return *found;
    } else if (kinds.points && settings.toPoints) {
        const double tolerance = settings.pointTolerance / view.zoom;
        double best = tolerance;
        std::optional<model::Point> found;
        ForEachLeaf(document, StartOf(document, {}), [&](const model::Art& art) {
            const model::PathData* path = art.path();
            if (!path || !document.IsArtEditable(art.id())) return false;
            if (ignoreSelection && (art.attributes() & model::kArtSelected)) return false;
            for (const model::Segment& s : path->segments) {
                const double d = Distance(s.p, point);
                if (d <= best) {
                    best = d;
                    found = s.p;
                }
            }
            return false;
        });
        if (found) return *found;
    }
    if (kinds.grid && settings.toGrid && settings.gridSpacing > 0) {
        const double g = settings.gridSpacing;
        return {std::round(point.h / g) * g, std::round(point.v / g) * g};
    }
    return point;
}

HitResult HitTestDocument(const model::Document& document, model::ArtId within, model::Point point,
                          double tolerance, int32_t request) {
    if (request == kAllHitRequest)
        request = kSegmentHitRequest | kStrokeHitRequest | kTextHitRequest;
    HitResult result;
    const model::Art* root = StartOf(document, within);
    if (within && !root) return result;
    ForEachLeaf(document, root, [&](const model::Art& art) {
        if (!document.IsArtEditable(art.id())) return false;
        if (const model::PathData* path = art.path()) {
            if (request & kSegmentHitRequest) {
                for (size_t i = 0; i < path->segments.size(); ++i) {
                    if (Distance(path->segments[i].p, point) <= tolerance) {
                        result = {art.id(), kSegmentHitType, static_cast<int32_t>(i),
                                  path->segments[i].p};
                        return true;
                    }
                }
            }
            if (request & kStrokeHitRequest) {
                model::Point nearest;
                int32_t segment = -1;
                if (DistanceToOutline(*path, point, &nearest, &segment) <= tolerance) {
                    result = {art.id(), kStrokeHitType, segment, nearest};
                    return true;
                }
            }
            if ((request & kFillHitRequest) && path->style.fillOn && path->segments.size() > 2) {
                std::vector<model::Point> polygon;
                std::vector<int32_t> pieceStart;
                Flatten(*path, polygon, pieceStart);
                if (Inside(polygon, point)) {
                    result = {art.id(), kFillHitType, -1, point};
                    return true;
                }
            }
            return false;
        }
        if (art.text() && (request & kTextHitRequest)) {
            model::Result<model::Rect> bounds = document.ArtBounds(art.id(), {});
            if (!bounds.ok()) return false;
            model::Rect r = bounds.value();
            r = {r.left - tolerance, r.top + tolerance, r.right + tolerance, r.bottom - tolerance};
            if (model::Contains(r, point)) {
                result = {art.id(), kTextHitType, -1, point};
                return true;
            }
        }
        return false;
    });
    return result;
}

}  // namespace host
