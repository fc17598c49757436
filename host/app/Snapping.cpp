#include "Snapping.h"

#include <algorithm>
#include <cmath>

#include "ArtWalk.h"
#include "Outline.h"

namespace host {

void SnapIndex::Rebuild(const model::Document& document) {
    anchors_.clear();
    unordered_.clear();
    uint32_t order = 0;
    ForEachLeaf(document, WalkStart(document, {}), [&](const model::Art& art) {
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
        const double d = PointDistance(anchor.p, point);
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
        ForEachLeaf(document, WalkStart(document, {}), [&](const model::Art& art) {
            const model::PathData* path = art.path();
            if (!path || !document.IsArtEditable(art.id())) return false;
            if (ignoreSelection && (art.attributes() & model::kArtSelected)) return false;
            for (const model::Segment& s : path->segments) {
                const double d = PointDistance(s.p, point);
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

}  // namespace host
