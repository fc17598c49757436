// Edits of an art's own state: name, attributes, centre point, path geometry and style, text.
#include <bit>
#include <cmath>
#include <cstdint>

#include "Document.h"

namespace host::model {
namespace {

// Beyond this a segment count is a caller's bug, not a drawing.
constexpr size_t kMaxSegments = size_t{1} << 24;

bool IsLeaf(const Art& art) { return art.kind() == ArtKind::kPath || art.kind() == ArtKind::kText; }

// Bit for bit, so that a zero's sign counts as a change.
bool SameAnchors(const PathData* a, const PathData* b) {
    // Two nulls are the same; a null against a path, or unequal segment counts, is a change.
    if (!a || !b || a->segments.size() != b->segments.size()) return a == b;
    for (size_t i = 0; i < a->segments.size(); ++i) {
        const Point p = a->segments[i].p, q = b->segments[i].p;
        if (std::bit_cast<uint64_t>(p.h) != std::bit_cast<uint64_t>(q.h) ||
            std::bit_cast<uint64_t>(p.v) != std::bit_cast<uint64_t>(q.v))
            return false;
    }
    return true;
}

}  // namespace

// Runs `edit` on a live art and journals the state from before it. A failing edit returns before
// anything is recorded or noted, so an edit must make its checks before it changes the art. One
// that touches the content must pass kContent, or the record leaves the old content out and undo
// cannot bring it back.
template <class Edit>
Status Document::EditArt(ArtId id, EditScope scope, Edit&& edit) {
    Art* art = MutableArt(id);
    if (!art) return Status::kBadHandle;
    ArtState before;
    if (recording_) before = art->State(scope == EditScope::kContent ? &contents_ : nullptr);
    if (const Status s = edit(*art); s != Status::kOk) return s;
    if (recording_) Record(journal::ArtChanged{art, std::move(before)});
    NotePictureChanged(art);
    Changed();
    return Status::kOk;
}

// The one place where an edit flips a leaf's stored selection bit, so that the bit, the counts and
// the journal stay in step. A leaf already in the wanted state returns early; otherwise its
// ancestors would count it twice.
void Document::SetLeafSelected(Art* art, bool selected) {
    const bool was = (art->attributes_ & kArtSelected) != 0;
    if (was == selected) return;
    if (recording_) Record(journal::ArtChanged{art, art->State(nullptr)});
    art->attributes_ ^= kArtSelected;
    // Starts at the leaf itself: its own count goes from 0 to 1 or back, and each ancestor's
    // changes by the same one.
    AdjustCounts(art, 0, selected ? 1 : -1);
    SelectionChanged();
}

// Puts a recorded state back. The counts are not part of ArtState, so a changed selection bit has
// to be carried up the tree here.
void Document::RestoreState(Art* art, ArtState state) {
    const bool was = (art->attributes_ & kArtSelected) != 0;
    const bool selected = (state.attributes & kArtSelected) != 0;
    // Compared before SetState, which moves the new content over the old. A record without content
    // leaves the anchors as they are.
    const bool anchorsChange =
        state.content && !SameAnchors(art->path(), std::get_if<PathData>(state.content.get()));
    art->SetState(std::move(state));
    if (anchorsChange) NotePathChanged(art);
    if (IsLeaf(*art) && was != selected) {
        AdjustCounts(art, 0, selected ? 1 : -1);
        SelectionChanged();
    }
}

// A name equal to the present one still counts as an edit and is recorded.
Status Document::SetArtName(ArtId id, std::u16string name) {
    return EditArt(id, EditScope::kOwnState, [&](Art& art) {
        art.detail_->name = std::move(name);
        return Status::kOk;
    });
}

// Handles the mask in two parts: the stored bits change in one edit of this art, the selection
// bits through the leaves at or below it.
Status Document::SetArtAttributes(ArtId id, uint32_t mask, uint32_t value) {
    Art* art = MutableArt(id);
    if (!art) return Status::kBadHandle;
    if (const uint32_t stored = mask & ~kArtSelectionBits; stored != 0) {
        // Only masked bits change: stored bits 5 with mask 6 and value 2 give (5 & ~6) | (2 & 6) =
        // 3, so locked is set, hidden is cleared and selected stays.
        const uint32_t bits = (art->attributes_ & ~stored) | (value & stored);
        if (bits != art->attributes_) {
            EditArt(id, EditScope::kOwnState, [&](Art& a) {
                a.attributes_ = bits;
                return Status::kOk;
            });
        }
    }
    if (mask & kArtSelectionBits) {
        // Either selection bit selects, but only if the mask has it too: mask 1 with value 8
        // deselects.
        const bool selected = (value & mask & kArtSelectionBits) != 0;
        if (IsLeaf(*art)) {
            SetLeafSelected(art, selected);
        } else {
            // A group stores no selection of its own, so the leaves inside are set one by one,
            // each with its own record. Selecting changes no links, so the walk stays valid; an
            // empty group is left unchanged.
            for (const Art* a = art; a; a = NextInSubtree(a, art))
                if (IsLeaf(*a)) SetLeafSelected(const_cast<Art*>(a), selected);
        }
    }
    return Status::kOk;
}

Status Document::SetShowCenter(ArtId id, bool show) {
    return EditArt(id, EditScope::kOwnState, [&](Art& art) {
        art.showCenter_ = show;
        return Status::kOk;
    });
}

// Growing adds value-initialised segments at the end; shrinking drops them from the end.
Status Document::SetSegmentCount(ArtId id, size_t count) {
    const Status status = EditArt(id, EditScope::kContent, [&](Art& art) {
        auto* path = std::get_if<PathData>(&art.detail_->content);
        if (!path) return Status::kWrongArtKind;
        if (count > kMaxSegments) return Status::kBadParameter;
        path->segments.resize(count);
        return Status::kOk;
    });
    // EditArt notes only the picture change; changes of a path's anchors are kept in a list of
    // their own.
    if (status == Status::kOk) NotePathChanged(MutableArt(id));
    return status;
}

Status Document::SetSegments(ArtId id, size_t first, std::span<const Segment> segments) {
    const Status status = EditArt(id, EditScope::kContent, [&](Art& art) {
        auto* path = std::get_if<PathData>(&art.detail_->content);
        if (!path) return Status::kWrongArtKind;
        // Subtracting avoids the overflow that first + size could have. With 10 segments and first
        // 8, two segments fit and three are refused; the path never grows here.
        if (first > path->segments.size() || segments.size() > path->segments.size() - first)
            return Status::kBadParameter;
        std::copy(segments.begin(), segments.end(),
                  path->segments.begin() + static_cast<std::ptrdiff_t>(first));
        return Status::kOk;
    });
    if (status == Status::kOk) NotePathChanged(MutableArt(id));
    return status;
}

// Closing moves no anchor, so no path change is noted, only the picture change.
Status Document::SetPathClosed(ArtId id, bool closed) {
    return EditArt(id, EditScope::kContent, [&](Art& art) {
        auto* path = std::get_if<PathData>(&art.detail_->content);
        if (!path) return Status::kWrongArtKind;
        path->closed = closed;
        return Status::kOk;
    });
}

Status Document::SetPathStyle(ArtId id, const PathStyle& style) {
    return EditArt(id, EditScope::kContent, [&](Art& art) {
        auto* path = std::get_if<PathData>(&art.detail_->content);
        if (!path) return Status::kWrongArtKind;
        // Written as a negation so that NaN, which fails every comparison, is refused as well;
        // isfinite then refuses infinity. Zero is accepted.
        if (!(style.strokeWidth >= 0) || !std::isfinite(style.strokeWidth))
            return Status::kBadParameter;
        path->style = style;
        return Status::kOk;
    });
}

Status Document::SetTextAnchor(ArtId id, Point anchor) {
    return EditArt(id, EditScope::kContent, [&](Art& art) {
        auto* text = std::get_if<TextData>(&art.detail_->content);
        if (!text) return Status::kWrongArtKind;
        text->anchor = anchor;
        return Status::kOk;
    });
}

Status Document::ClearText(ArtId id) {
    return EditArt(id, EditScope::kContent, [&](Art& art) {
        auto* text = std::get_if<TextData>(&art.detail_->content);
        if (!text) return Status::kWrongArtKind;
        text->Clear();
        return Status::kOk;
    });
}

// TextData judges the position; its status decides whether EditArt records the edit.
Status Document::InsertText(ArtId id, size_t position, std::u16string_view inserted) {
    return EditArt(id, EditScope::kContent, [&](Art& art) {
        auto* text = std::get_if<TextData>(&art.detail_->content);
        if (!text) return Status::kWrongArtKind;
        return text->Insert(position, inserted);
    });
}

Status Document::RemoveText(ArtId id, size_t begin, size_t end) {
    return EditArt(id, EditScope::kContent, [&](Art& art) {
        auto* text = std::get_if<TextData>(&art.detail_->content);
        if (!text) return Status::kWrongArtKind;
        return text->Erase(begin, end);
    });
}

Status Document::ApplyCharacterFeatures(ArtId id, size_t begin, size_t end,
                                        const FeatureChange& change) {
    return EditArt(id, EditScope::kContent, [&](Art& art) {
        auto* text = std::get_if<TextData>(&art.detail_->content);
        if (!text) return Status::kWrongArtKind;
        // Only the features present in the change are checked, and before Apply, so that a bad
        // size or an empty font name leaves the text as it was.
        if (change.size && !IsAcceptedFontSize(*change.size)) return Status::kBadParameter;
        if (change.fontName && change.fontName->empty()) return Status::kBadParameter;
        return text->Apply(begin, end, change);
    });
}

}  // namespace host::model
