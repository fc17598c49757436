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

// The anchor points of every path in a document, in a grid of square cells about twice the
// snapping tolerance wide, so that a snap looks at the few cells around the pointer whatever the
// document's size. It follows the document's path changes one path at a time (an edit, an undo,
// a disposal touches only the paths it names) and is made from the whole document only for
// another document, after more changes than the document keeps, or for another zoom. Whether a
// path can be snapped to (editable, inside the isolated group, selected) is asked of the
// document when a point is near, so hiding, locking, selecting and layer flags change nothing
// here. It answers exactly what the walk answers.
class SnapIndex {
  public:
    // The nearest reachable anchor within tolerance (the later in document order of two at the
    // same distance), skipping selected paths when asked; nothing when none is that near.
    std::optional<model::Point> Nearest(const model::Document& document, model::Point point,
                                        double tolerance, bool ignoreSelection);

    // How often the index was made again from all its anchors: for another document, after
    // more changes than the document keeps, or for another zoom.
    uint64_t wholeRebuilds() const { return wholeRebuilds_; }

  private:
    static constexpr uint32_t kNone = UINT32_MAX;
    // One anchor; chained to the next of its cell (or of the free list) and of its path.
    struct Anchor {
        model::Point p;
        model::ArtId art;  // null while on the free list
        uint32_t segment;
        uint32_t next;
        uint32_t nextOfPath;
    };
    struct Cell {
        int64_t h;
        int64_t v;
        bool operator==(const Cell&) const = default;
    };
    struct CellSlot {
        Cell cell;
        uint32_t first = kNone;  // kNone: an empty slot
    };
    struct PathSlot {
        model::ArtId art;
        uint32_t first = kNone;
    };

    void Follow(const model::Document& document, double tolerance);
    void Rebuild(const model::Document& document, double cellSize);
    void Regrid(double cellSize);
    void AddPath(const model::Art& art);
    void RemovePath(model::ArtId art);
    std::optional<Cell> CellOf(model::Point p) const;
    size_t SlotOf(const Cell& cell) const;  // where the cell is, or the empty slot it would take
    void Place(uint32_t anchor);
    void Unplace(uint32_t anchor);
    void GrowCells();
    void EraseCell(size_t slot);

    uint32_t documentSerial_ = 0;
    bool built_ = false;
    uint64_t read_ = 0;    // the number of the next path change to read
    double cellSize_ = 0;  // artwork points
    uint64_t wholeRebuilds_ = 0;
    // Flat storage, so that following a change allocates nothing in the steady state.
    std::vector<Anchor> anchors_;
    uint32_t freeAnchor_ = kNone;
    std::vector<CellSlot> cells_;  // open addressing, a power of two long
    size_t usedCells_ = 0;
    uint32_t uncelled_ = kNone;    // anchors too far out or not finite, looked at every time
    std::vector<PathSlot> paths_;  // by the art's slot index
    std::vector<Anchor> ties_;     // scratch: the reachable anchors at the best distance
};

// The snapped artwork point: the nearest allowed anchor point within the tolerance, else the
// grid point when allowed, else the point itself. With an index, the anchors come from it;
// without, from a walk of the document. Both give the same point.
model::Point SnapPoint(const model::Document& document, const ViewRecord& view,
                       const SnapSettings& settings, SnapKinds kinds, model::Point point,
                       bool ignoreSelection, SnapIndex* index = nullptr);

}  // namespace host
