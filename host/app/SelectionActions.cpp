// What the selection tool does with the keyboard and a double click, as one user action each.
#include <algorithm>

#include "DocumentEditor.h"
#include "HitTest.h"
#include "HostApp.h"
#include "Interaction.h"
#include "Tools.h"
#include "UserActions.h"

namespace host {

// Climbs from the art until its parent is a layer group or the isolated art. For a path in group
// G, itself in group H on a layer, the answer is H; with H isolated it is G, and with G isolated
// the path itself. Art that is not found gives an empty id.
model::ArtId OuterArt(const model::Document& document, model::ArtId id) {
    const model::ArtId isolated =
        document.inIsolationMode() ? document.isolatedArt() : model::ArtId{};
    const model::Art* art = document.FindArt(id);
    while (art && art->parent() && art->parent()->kind() != model::ArtKind::kLayerGroup &&
           !(isolated && art->parent()->id() == isolated))
        art = art->parent();
    return art ? art->id() : model::ArtId{};
}

std::vector<model::ArtId> SelectedOuterArt(const model::Document& document) {
    std::vector<model::ArtId> outer;
    for (model::ArtId id : document.SelectedArt()) {
        const model::ArtId art = OuterArt(document, id);
        // Two selected paths of one group both lead to that group, which is listed once, so
        // DeleteSelection disposes it once.
        if (art && std::find(outer.begin(), outer.end(), art) == outer.end()) outer.push_back(art);
    }
    return outer;
}

bool UserActions::DeleteSelection() {
    model::Document& document = RequireDocument("delete the selection");
    // Gathered before the edit, so disposing art cannot disturb the list being walked. An empty
    // list returns before any edit is begun.
    const std::vector<model::ArtId> outer = SelectedOuterArt(document);
    if (outer.empty()) return false;
    EditDocument([&](model::Document& d) {
        for (model::ArtId art : outer) d.DisposeArt(art);
    });
    return true;
}

bool UserActions::IsolateGroupAt(model::Point where) {
    model::Document& document = RequireDocument("double-click");
    Interaction& interaction = app_.interaction();
    const ToolRecord* tool = interaction.tools().selected();
    if (!tool || tool->name != Toolbox::kSelectionTool) return false;
    // The hit tolerance is in pixels of the view.
    const double tolerance = interaction.hitTolerance() / interaction.views().ViewOf(document).zoom;
    // At zoom 2, a tolerance of 3 pixels becomes 1.5 here.
    const HitResult hit = HitTestDocument(document, {}, where, tolerance, 0);
    const model::ArtId outer = OuterArt(document, hit.art);
    const model::Art* art = document.FindArt(outer);
    if (!art || art->kind() != model::ArtKind::kGroup) return false;
    EditDocument([&](model::Document& d) { DocumentEditor(d).Isolate(outer); });
    return true;
}

}  // namespace host
