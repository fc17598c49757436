// Document views, cursor snapping and hit testing: how the host relates window pixels to
// artwork and what lies under the pointer. Pure functions over the document model plus the
// per-document view records; the suites and the user actions both use them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "AITypes.h"
#include "model/Document.h"
#include "model/DocumentList.h"

namespace host {

// One window on a document. Window pixels grow right and down from the top-left corner;
// artwork points grow right and up.
struct ViewRecord {
    uint32_t documentSerial = 0;
    double zoom = 1.0;                  // window pixels per artwork point
    model::Point origin{-50.0, 850.0};  // artwork point at the window's top-left corner

    model::Point ToWindow(model::Point artwork) const {
        return {(artwork.h - origin.h) * zoom, (origin.v - artwork.v) * zoom};
    }
    model::Point ToArtwork(model::Point window) const {
        return {origin.h + window.h / zoom, origin.v - window.v / zoom};
    }
    AIDocumentViewHandle Handle() { return reinterpret_cast<AIDocumentViewHandle>(this); }
};

// The user's snapping switches (the View menu's "Snap to Point" and "Snap to Grid").
struct SnapSettings {
    bool toPoints = true;
    bool toGrid = false;
    double gridSpacing = 10.0;    // artwork points between grid lines, from the origin
    double pointTolerance = 4.0;  // window pixels
};

// Which kinds of snapping a caller allows (the letters of a snap control string).
struct SnapKinds {
    bool points = false;
    bool grid = false;
};

class DocumentViews {
  public:
    // The view of the document, made on first use.
    ViewRecord& ViewOf(const model::Document& document);
    // The record behind a handle while its document is open; null otherwise.
    ViewRecord* Find(AIDocumentViewHandle handle, const model::DocumentList& documents) const;

  private:
    std::map<uint32_t, std::unique_ptr<ViewRecord>> views_;
};

// The snapped artwork point: the nearest allowed anchor point within the tolerance, else the
// grid point when allowed, else the point itself.
model::Point SnapPoint(const model::Document& document, const ViewRecord& view,
                       const SnapSettings& settings, SnapKinds kinds, model::Point point,
                       bool ignoreSelection);

struct HitResult {
    model::ArtId art;  // null when nothing was hit
    int32_t type = 0;  // kNothingHitType etc. of AIHitTestSuite.h
    int32_t segment = -1;
    model::Point point;  // nearest point of what was hit
};

// The front-most visible, unlocked path or text under the point, inside `within` when set and
// inside the isolated group in isolation mode. Paths are hit by their anchors and outline
// within the tolerance (and inside, when kFillHitRequest asks), texts by their bounds.
HitResult HitTestDocument(const model::Document& document, model::ArtId within, model::Point point,
                          double tolerance, int32_t request);

// Distance from a point to a path's outline, curves flattened; the nearest point and the index
// of the segment's first anchor come back through the pointers when given.
double DistanceToOutline(const model::PathData& path, model::Point point,
                         model::Point* nearest = nullptr, int32_t* segment = nullptr);

}  // namespace host
