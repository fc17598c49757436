/*
 * Turns a document into messages for the pages: the whole SVG, or only the arts to remove and
 * insert since the last message. Update falls back on Restart whenever a partial message will not
 * do. While SVG is written, Drawn notes arts with their containers, and OnPages reads those notes
 * to tell what the pages hold. The notes, the picture number and the count of changes read must
 * stay in step.
 */
#include "ServedPicture.h"

#include <algorithm>
#include <cmath>

namespace host::serve {

using nlohmann::json;

namespace {

uint64_t KeyOf(const model::Art* art) { return art ? art->id().value : 0; }

bool Finite(const model::Rect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
           std::isfinite(r.bottom);
}

json KeyText(uint64_t key) {
    return key ? json(program::PictureKey(model::ArtId{key})) : json(nullptr);
}

}  // namespace

void ServedPicture::Drawn(const model::Art& art) {
    struct Drawn entry;
    entry.container = art.parent() ? KeyOf(art.parent()) : 0;
    if (entry.container) {
        // Its container was drawn just before what it holds.
        const auto found = drawn_.find(entry.container);
        // Drawing numbers start at 1, so 0 matches no drawing and OnPages answers false for this
        // entry.
        entry.containerDrawing = found == drawn_.end() ? 0 : found->second.drawing;
    }
    entry.drawing = ++drawings_;
    drawn_.insert_or_assign(KeyOf(&art), entry);
}

// Climbs the containers, checking that each is still the drawing its content was noted under. If a
// group noted as drawing 5 is erased or redrawn as 9, contents still noted under 5 stop counting,
// without being erased one by one.
bool ServedPicture::OnPages(uint64_t key) const {
    auto found = drawn_.find(key);
    while (found != drawn_.end()) {
        if (found->second.container == 0) return true;
        const auto container = drawn_.find(found->second.container);
        if (container == drawn_.end() ||
            container->second.drawing != found->second.containerDrawing)
            return false;
        found = container;
    }
    return false;
}

uint64_t ServedPicture::DrawnInFront(const model::Art& art) const {
    for (const model::Art* sibling = art.previousSibling(); sibling;
         sibling = sibling->previousSibling())
        if (OnPages(KeyOf(sibling))) return KeyOf(sibling);
    return 0;
}

json ServedPicture::Head() const {
    auto [svg, ground] = program::PictureHead(area_);
    return json::array({std::move(svg), std::move(ground)});
}

json ServedPicture::Restart(const model::Document* document) {
    // Cleared together with the counter: a leftover note could otherwise match a reused drawing
    // number.
    drawn_.clear();
    drawings_ = 0;
    ++number_;
    if (!document) {
        serial_ = 0;
        area_.reset();
        return {{"t", "picture"}, {"n", number_}, {"svg", ""}};
    }
    serial_ = document->serial();
    layersRevision_ = document->layersRevision();
    const model::Document::PictureChanges changes = document->pictureChanges();
    changesRead_ = changes.first + changes.arts.size();
    area_ = program::PictureArt(*document);
    return {
        {"t", "picture"}, {"n", number_}, {"svg", program::KeyedDocumentToSvg(*document, *this)}};
}

// Call only when Update has taken in all changes: Restart marks them as read while the number
// stays the same, so pages already holding that number would miss them.
json ServedPicture::Whole(const model::Document* document) {
    // The pages hold what the document draws now; a fresh drawing of it is the same picture.
    --number_;
    return Restart(document);
}

json ServedPicture::Update(const model::Document* document, bool growOnly) {
    if (!document || document->serial() != serial_ || document->layersRevision() != layersRevision_)
        return Restart(document);
    const model::Document::PictureChanges changes = document->pictureChanges();
    // Behind the kept changes, or holding many arts no longer drawn: start afresh.
    if (changes.first > changesRead_ || drawn_.size() > 2 * document->artCount() + 1024)
        return Restart(document);
    std::vector<uint64_t> changed;
    changed.reserve(changes.first + changes.arts.size() - changesRead_);
    // Positions count from the document's first change: with first 100, 20 kept and 110 read, this
    // starts at index 10.
    for (size_t i = changesRead_ - changes.first; i < changes.arts.size(); ++i)
        changed.push_back(changes.arts[i].value);
    changesRead_ = changes.first + changes.arts.size();
    // Repeats are dropped so that the limit below counts arts: with 100 arts, more than 66 changed
    // ones restart the picture.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    // When most of the picture changed, the whole of it is quicker to take in.
    if (changed.size() > document->artCount() / 2 + 16) return Restart(document);

    json remove = json::array();
    for (uint64_t key : changed) {
        if (!OnPages(key)) continue;
        remove.push_back(KeyText(key));
        // Contents of an erased container fail OnPages from here on, so they get no removal of
        // their own.
        drawn_.erase(key);
    }
    json insert = json::array();
    std::optional<model::Rect> added;
    for (uint64_t key : changed) {
        const model::Art* art = document->FindArt(model::ArtId{key});
        // Gone, drawn already with a container, or inside one that is not drawn.
        if (!art || OnPages(key)) continue;
        if (!art->parent()) return Restart(document);
        // Keys run in id order, not by depth; an art reached before its changed container is left
        // to the container's drawing.
        if (!OnPages(KeyOf(art->parent()))) continue;
        std::string svg = program::KeyedArtToSvg(*art, *this);
        if (svg.empty()) continue;
        insert.push_back({{"parent", KeyText(KeyOf(art->parent()))},
                          {"before", KeyText(DrawnInFront(*art))},
                          {"svg", std::move(svg)}});
        if (growOnly)
            if (model::Result<model::Rect> bounds = document->ArtBounds(art->id(), {true, true});
                bounds.ok() && Finite(bounds.value()))
                added = added ? model::Union(*added, bounds.value()) : bounds.value();
    }
    // With growOnly the area only widens by the inserted arts, so removals never shrink it;
    // otherwise it is measured afresh.
    if (!growOnly)
        area_ = program::PictureArt(*document);
    else if (added)
        area_ = area_ ? model::Union(*area_, *added) : *added;
    ++number_;
    return {{"t", "picture-changes"}, {"from", number_ - 1},         {"n", number_},
            {"head", Head()},         {"remove", std::move(remove)}, {"insert", std::move(insert)}};
}

}  // namespace host::serve
