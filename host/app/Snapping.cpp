#include "Snapping.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "ArtWalk.h"
#include "Outline.h"

namespace host {

namespace {

// Cells are about twice the tolerance wide, so a snap looks at two by two of them; never
// narrower than this, so that the cells of a document's coordinates stay countable.
constexpr double kFinestTolerance = 1.0 / 1024;
// Beyond this a cell number does not fit; such anchors are looked at on every snap.
constexpr double kCellLimit = 4611686018427387904.0;  // 2^62
// A snap that would look at more cells than this on a side looks at every anchor instead.
constexpr int64_t kMostCellsASide = 4;

double CellSizeFor(double tolerance) { return 2 * std::max(tolerance, kFinestTolerance); }

bool SameBits(model::Point a, model::Point b) {
    return std::bit_cast<uint64_t>(a.h) == std::bit_cast<uint64_t>(b.h) &&
           std::bit_cast<uint64_t>(a.v) == std::bit_cast<uint64_t>(b.v);
}

size_t Depth(const model::Art* art) {
    size_t depth = 0;
    for (; art->parent(); art = art->parent()) ++depth;
    return depth;
}

// Document order of two different arts, neither inside the other: top-level layers first to
// last, then children in order. Siblings are compared by walking out from one of them both ways,
// which costs the distance between them (or to the nearer end), not the document's size.
bool ComesBefore(const model::Document& document, const model::Art* a, const model::Art* b) {
    size_t depthA = Depth(a), depthB = Depth(b);
    for (; depthA > depthB; --depthA) a = a->parent();
    for (; depthB > depthA; --depthB) b = b->parent();
    if (a == b) return false;
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    if (!a->parent()) {
        for (const model::Layer* layer = document.firstLayer(); layer; layer = layer->next()) {
            if (layer->group() == a) return true;
            if (layer->group() == b) return false;
        }
        return false;
    }
    for (const model::Art *after = a->nextSibling(), *before = a->previousSibling();;) {
        if (after == b) return true;
        if (before == b || !after) return false;
        if (!before) return true;
        after = after->nextSibling();
        before = before->previousSibling();
    }
}

}  // namespace

namespace {

size_t HashOf(int64_t h, int64_t v) {
    const uint64_t mixed = static_cast<uint64_t>(h) * 0x9E3779B97F4A7C15ULL ^
                           (static_cast<uint64_t>(v) + 0x632BE59BD9B4E019ULL);
    return static_cast<size_t>(mixed ^ (mixed >> 29));
}

uint32_t SlotIndexOf(model::ArtId art) { return model::UnpackHandle(art.value)->index; }

}  // namespace

std::optional<SnapIndex::Cell> SnapIndex::CellOf(model::Point p) const {
    const double h = std::floor(p.h / cellSize_);
    const double v = std::floor(p.v / cellSize_);
    if (!(std::fabs(h) < kCellLimit && std::fabs(v) < kCellLimit)) return std::nullopt;
    return Cell{static_cast<int64_t>(h), static_cast<int64_t>(v)};
}

size_t SnapIndex::SlotOf(const Cell& cell) const {
    const size_t mask = cells_.size() - 1;
    size_t slot = HashOf(cell.h, cell.v) & mask;
    while (cells_[slot].first != kNone && !(cells_[slot].cell == cell)) slot = (slot + 1) & mask;
    return slot;
}

void SnapIndex::GrowCells() {
    std::vector<CellSlot> old(std::max<size_t>(64, cells_.size() * 2));
    old.swap(cells_);
    for (const CellSlot& slot : old)
        if (slot.first != kNone) cells_[SlotOf(slot.cell)] = slot;
}

void SnapIndex::EraseCell(size_t slot) {
    // Backward shift: later slots of the same probe run move up, so no marker is left behind.
    const size_t mask = cells_.size() - 1;
    for (size_t next = (slot + 1) & mask; cells_[next].first != kNone; next = (next + 1) & mask) {
        const size_t home = HashOf(cells_[next].cell.h, cells_[next].cell.v) & mask;
        if (((next - home) & mask) >= ((next - slot) & mask)) {
            cells_[slot] = cells_[next];
            slot = next;
        }
    }
    cells_[slot].first = kNone;
    --usedCells_;
}

void SnapIndex::Place(uint32_t anchor) {
    const std::optional<Cell> cell = CellOf(anchors_[anchor].p);
    if (!cell) {
        anchors_[anchor].next = uncelled_;
        uncelled_ = anchor;
        return;
    }
    if (2 * (usedCells_ + 1) > cells_.size()) GrowCells();
    CellSlot& slot = cells_[SlotOf(*cell)];
    if (slot.first == kNone) {
        slot.cell = *cell;
        ++usedCells_;
    }
    anchors_[anchor].next = slot.first;
    slot.first = anchor;
}

void SnapIndex::Unplace(uint32_t anchor) {
    const std::optional<Cell> cell = CellOf(anchors_[anchor].p);
    const size_t slot = cell ? SlotOf(*cell) : 0;
    uint32_t* link = cell ? &cells_[slot].first : &uncelled_;
    while (*link != kNone && *link != anchor) link = &anchors_[*link].next;
    if (*link == kNone) return;
    *link = anchors_[anchor].next;
    if (cell && cells_[slot].first == kNone) EraseCell(slot);
}

void SnapIndex::AddPath(const model::Art& art) {
    const model::PathData* path = art.path();
    if (!path || path->segments.empty()) return;
    const uint32_t index = SlotIndexOf(art.id());
    if (index >= paths_.size()) paths_.resize(std::max<size_t>(index + 1, paths_.size() * 2));
    if (paths_[index].first != kNone) RemovePath(paths_[index].art);
    paths_[index].art = art.id();
    for (uint32_t i = static_cast<uint32_t>(path->segments.size()); i-- > 0;) {
        uint32_t anchor = freeAnchor_;
        if (anchor != kNone) {
            freeAnchor_ = anchors_[anchor].next;
        } else {
            anchor = static_cast<uint32_t>(anchors_.size());
            anchors_.emplace_back();
        }
        anchors_[anchor] = {path->segments[i].p, art.id(), i, kNone, paths_[index].first};
        paths_[index].first = anchor;
        Place(anchor);
    }
}

void SnapIndex::RemovePath(model::ArtId art) {
    const uint32_t index = SlotIndexOf(art);
    if (index >= paths_.size() || paths_[index].art != art) return;
    for (uint32_t anchor = paths_[index].first; anchor != kNone;) {
        const uint32_t next = anchors_[anchor].nextOfPath;
        Unplace(anchor);
        anchors_[anchor].art = {};
        anchors_[anchor].next = freeAnchor_;
        freeAnchor_ = anchor;
        anchor = next;
    }
    paths_[index] = {};
}

void SnapIndex::Regrid(double cellSize) {
    cellSize_ = cellSize;
    std::fill(cells_.begin(), cells_.end(), CellSlot{});
    usedCells_ = 0;
    uncelled_ = kNone;
    for (uint32_t anchor = 0; anchor < anchors_.size(); ++anchor)
        if (anchors_[anchor].art) Place(anchor);
    ++wholeRebuilds_;
}

void SnapIndex::Rebuild(const model::Document& document, double cellSize) {
    anchors_.clear();
    freeAnchor_ = kNone;
    paths_.clear();
    cellSize_ = cellSize;
    std::fill(cells_.begin(), cells_.end(), CellSlot{});
    usedCells_ = 0;
    uncelled_ = kNone;
    for (const model::Layer* layer = document.firstLayer(); layer; layer = layer->next())
        for (const model::Art* art = layer->group(); art;
             art = model::NextInSubtree(art, layer->group()))
            AddPath(*art);
    documentSerial_ = document.serial();
    const model::Document::PathChanges changes = document.pathChanges();
    read_ = changes.first + changes.paths.size();
    built_ = true;
    ++wholeRebuilds_;
}

void SnapIndex::Follow(const model::Document& document, double tolerance) {
    const double cellSize = std::isfinite(tolerance) ? CellSizeFor(tolerance)
                            : built_                 ? cellSize_
                                                     : CellSizeFor(0);
    const model::Document::PathChanges changes = document.pathChanges();
    if (!built_ || documentSerial_ != document.serial() || read_ < changes.first) {
        Rebuild(document, cellSize);
        return;
    }
    for (uint64_t n = read_ - changes.first; n < changes.paths.size(); ++n) {
        const model::ArtId art = changes.paths[n];
        RemovePath(art);
        if (const model::Art* now = document.FindArt(art)) AddPath(*now);
    }
    read_ = changes.first + changes.paths.size();
    // Another zoom: the cells are made again from the anchors already known.
    if (cellSize_ < cellSize || cellSize_ > 4 * cellSize) Regrid(cellSize);
}

std::optional<model::Point> SnapIndex::Nearest(const model::Document& document, model::Point point,
                                               double tolerance, bool ignoreSelection) {
    // A distance is never below 0 nor a number compared with a tolerance that is none.
    if (!(tolerance >= 0)) return std::nullopt;
    Follow(document, tolerance);
    // The walk takes an anchor at distance d <= best and lowers best to d: the last in order
    // of the nearest ones. Here the nearest reachable ones are gathered, then the last taken.
    const model::Art* root = WalkStart(document, {});
    double best = tolerance;
    ties_.clear();
    auto consider = [&](const Anchor& anchor) {
        const double d = PointDistance(anchor.p, point);
        if (!(d <= best)) return;
        const model::Art* art = document.FindArt(anchor.art);
        if (!art || (root && !model::IsInside(art, root))) return;
        if (ignoreSelection && (art->attributes() & model::kArtSelected)) return;
        if (!document.IsArtEditable(anchor.art)) return;
        if (ties_.empty() || d < best) {
            best = d;
            ties_.clear();
        }
        ties_.push_back(anchor);
    };
    // A distance within tolerance needs both differences within it; the slack covers the
    // rounding of the subtractions, so no anchor the walk would take is left out.
    const double slackH = (std::fabs(point.h) + tolerance) * 1e-9;
    const double slackV = (std::fabs(point.v) + tolerance) * 1e-9;
    const std::optional<Cell> low =
        CellOf({point.h - tolerance - slackH, point.v - tolerance - slackV});
    const std::optional<Cell> high =
        CellOf({point.h + tolerance + slackH, point.v + tolerance + slackV});
    auto considerChain = [&](uint32_t anchor) {
        for (; anchor != kNone; anchor = anchors_[anchor].next) consider(anchors_[anchor]);
    };
    if (low && high && high->h - low->h < kMostCellsASide && high->v - low->v < kMostCellsASide) {
        for (int64_t h = low->h; h <= high->h; ++h)
            for (int64_t v = low->v; v <= high->v; ++v)
                if (!cells_.empty()) considerChain(cells_[SlotOf(Cell{h, v})].first);
    } else {
        for (const CellSlot& slot : cells_) considerChain(slot.first);
    }
    considerChain(uncelled_);
    if (ties_.empty()) return std::nullopt;
    // Most ties are one point shared by several paths (a corner and a diagonal's end), which
    // answer the same; only different points need their document order.
    const Anchor& first = ties_.front();
    if (std::all_of(ties_.begin(), ties_.end(),
                    [&](const Anchor& tie) { return SameBits(tie.p, first.p); }))
        return first.p;
    const Anchor* last = &first;
    for (const Anchor& tie : ties_) {
        const bool later = tie.art == last->art ? tie.segment > last->segment
                                                : ComesBefore(document, document.FindArt(last->art),
                                                              document.FindArt(tie.art));
        if (later) last = &tie;
    }
    return last->p;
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
