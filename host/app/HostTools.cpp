/*
 * Turns a button press and its release with one of the host's own tools into edits of the
 * document. The press hit-tests, adjusts the selection and leaves the art it took in the
 * PointerPress. The release reads the start point and that art back, so it needs the same press;
 * it then either draws a rectangle or moves the art.
 */
#include "HostTools.h"

#include <algorithm>
#include <vector>

#include "ArtEdits.h"
#include "HitTest.h"

namespace host {

namespace {

// What the selection tool takes when it presses on art: the outermost art inside the layer.
model::ArtId TopLevelArt(const model::Document& document, model::ArtId id) {
    const model::Art* art = document.FindArt(id);
    // Climbs until the parent is a layer's group: a path inside a group on a layer gives that
    // group. Art without a parent is returned as it is, and an unknown id gives an empty one,
    // which the press treats as a miss.
    while (art && art->parent() && art->parent()->kind() != model::ArtKind::kLayerGroup)
        art = art->parent();
    return art ? art->id() : model::ArtId{};
}

void DrawRectangle(model::Document& document, model::Point start, model::Point where) {
    if (start.h == where.h || start.v == where.v) return;
    // Vertical coordinates grow upwards, so top takes the larger v. A drag from (10, 20) to (4,
    // 50) gives left 4, top 50, right 10, bottom 20, whichever corner it began at.
    model::Rect r{std::min(start.h, where.h), std::max(start.v, where.v),
                  std::max(start.h, where.h), std::min(start.v, where.v)};
    // On a locked or hidden layer or group the host draws nothing, as the real one shows its
    // no-entry cursor instead.
    if (!document.IsArtEditable(document.insertionPoint().art)) return;
    model::Result<model::ArtId> art = document.NewArtAtInsertionPoint(model::ArtKind::kPath);
    if (!art.ok()) return;
    const model::Point corners[] = {
        {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
    std::vector<model::Segment> segments;
    // Both control points sit on the anchor, which makes the sides straight.
    for (const model::Point& p : corners) segments.push_back({p, p, p, true});
    document.SetSegmentCount(art.value(), segments.size());
    document.SetSegments(art.value(), 0, segments);
    document.SetPathClosed(art.value(), true);
    ClearSelection(document);
    document.SetArtAttributes(art.value(), model::kArtSelected, model::kArtSelected);
}

}  // namespace

void PressHostTool(const ToolRecord& tool, model::Document& document, PointerPress& press,
                   double tolerance) {
    const bool selection = tool.name == Toolbox::kSelectionTool;
    if (!selection && tool.name != Toolbox::kDirectSelectionTool) return;
    HitResult hit = HitTestDocument(document, {}, press.start, tolerance, 0);
    model::ArtId target = selection ? TopLevelArt(document, hit.art) : hit.art;
    // Stored even when empty, so that the release after a miss has nothing to move.
    press.hitArt = target;
    if (!target) {
        ClearSelection(document);
        return;
    }
    const model::Art* art = document.FindArt(target);
    // Art that is already selected leaves the selection as it is; only a press on unselected art
    // replaces it.
    if (!(art->attributes() & model::kArtSelected)) {
        ClearSelection(document);
        document.SetArtAttributes(target, model::kArtSelected, model::kArtSelected);
    }
}

void ReleaseHostTool(const ToolRecord& tool, model::Document& document, const PointerPress& press,
                     model::Point where) {
    if (tool.name == Toolbox::kRectangleTool) {
        DrawRectangle(document, press.start, where);
        return;
    }
    if (press.hitArt && !(press.start == where)) {
        // The press keeps an id and not a pointer, so art that has gone since then is found
        // missing here and the move is skipped.
        const model::Art* art = document.FindArt(press.hitArt);
        if (art) MoveArtBy(document, *art, where.h - press.start.h, where.v - press.start.v);
    }
}

}  // namespace host
