/*
 * Finds the first leaf of a document walk that a point touches; the walk ends when the callback
 * answers true. A path is tried by anchors, then outline, then interior, so an anchor wins over
 * the stroke running through it. A text is tried by its bounds, widened by the tolerance.
 */
#include "HitTest.h"

#include <vector>

#include "AIHitTestSuite.h"
#include "ArtWalk.h"
#include "Outline.h"

namespace host {

HitResult HitTestDocument(const model::Document& document, model::ArtId within, model::Point point,
                          double tolerance, int32_t request) {
    // Only this exact value is expanded, and fill is left out: a point inside a filled path counts
    // only when kFillHitRequest is given.
    if (request == kAllHitRequest)
        request = kSegmentHitRequest | kStrokeHitRequest | kTextHitRequest;
    HitResult result;
    const model::Art* root = WalkStart(document, within);
    // A null root is accepted only when no `within` was given. An ID that yields no start ends in
    // an empty result instead of a search of the whole document.
    if (within && !root) return result;
    ForEachLeaf(document, root, [&](const model::Art& art) {
        if (!document.IsArtEditable(art.id())) return false;
        if (const model::PathData* path = art.path()) {
            if (request & kSegmentHitRequest) {
                for (size_t i = 0; i < path->segments.size(); ++i) {
                    // Takes the first anchor in range, not the nearest: with tolerance 5 and
                    // anchors at distances 4 and 1, the one at 4 is reported.
                    if (PointDistance(path->segments[i].p, point) <= tolerance) {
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
            // Two anchors or fewer enclose nothing here. The tolerance plays no part, and no
            // single segment is hit, hence -1.
            if ((request & kFillHitRequest) && path->style.fillOn && path->segments.size() > 2) {
                std::vector<model::Point> polygon;
                std::vector<int32_t> pieceStart;
                FlattenOutline(*path, polygon, pieceStart);
                if (InsideOutline(polygon, point)) {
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
            // Top is the larger y, so growing the box adds to it: top 100 and bottom 80 with
            // tolerance 2 become 102 and 78.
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
