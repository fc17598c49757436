// Document views, cursor snapping and hit testing: how the host relates window pixels to
// artwork and what lies under the pointer. Pure functions over the document model plus the
// per-document view records; the suites and the user actions both use them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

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

// The anchor points that snapping can reach in one state of a document: those of every
// editable path, in document order, inside the isolated group in isolation mode. Made on first
// use and kept while the document's content stamp and isolation stay the same, so the pointer
// moves of a drag, each of which undoes the previous step before it snaps, do not walk the
// whole document again. It answers exactly what the walk answers.
class SnapIndex {
  public:
    // The nearest reachable anchor within tolerance (the later in document order of two at the
    // same distance), skipping selected paths when asked; nothing when none is that near.
    std::optional<model::Point> Nearest(const model::Document& document, model::Point point,
                                        double tolerance, bool ignoreSelection);

  private:
    struct Anchor {
        model::Point p;
        uint32_t order;  // position in the walk: document order, then segment order
        bool selected;   // the path's selection when the index was made
    };
    void Rebuild(const model::Document& document);

    uint32_t documentSerial_ = 0;
    uint64_t stamp_ = 0;
    model::ArtId isolated_;
    bool built_ = false;
    std::vector<Anchor> anchors_;    // sorted by horizontal position, then order
    std::vector<Anchor> unordered_;  // anchors whose horizontal position is not a number
};

// The snapped artwork point: the nearest allowed anchor point within the tolerance, else the
// grid point when allowed, else the point itself. With an index, the anchors come from it;
// without, from a walk of the document. Both give the same point.
model::Point SnapPoint(const model::Document& document, const ViewRecord& view,
                       const SnapSettings& settings, SnapKinds kinds, model::Point point,
                       bool ignoreSelection, SnapIndex* index = nullptr);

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
