// Cursor snapping: the user's snapping switches, the index of the anchor points that snapping
// can reach, and the snapped point itself.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Views.h"
#include "model/Document.h"

namespace host {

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

}  // namespace host
