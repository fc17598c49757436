// A frame's artwork: building the group and its members, rebuilding it for new bounds, and
// selecting it.
#include "model/FrameArtwork.h"

#include <array>
#include <initializer_list>

#include "hostcall/ArtCalls.h"
#include "hostcall/DocumentCalls.h"
#include "hostcall/Errors.h"
#include "hostcall/HostRefs.h"
#include "hostcall/HostText.h"
#include "hostcall/PathCalls.h"
#include "hostcall/TextCalls.h"
#include "model/LayoutFrame.h"
#include "prefs/LayoutPreferences.h"

using namespace zorlat;

AIArtHandle FrameInsertionArt = nullptr;

namespace {

constexpr char kDeselectionIsACourtesy[] = "deselection is a courtesy; nothing depends on it";

// The label's baseline sits this far below the frame's top edge, whatever the preferences say.
constexpr AIReal kLabelDropBelowTop = 10.0;
// Font look-up: any technology, the default script, the host's substitute for a missing font.
constexpr int32_t kFontScript = 0;

AIPathSegment StraightSegment(AIReal h, AIReal v) {
    const AIRealPoint p{h, v};
    return AIPathSegment{p, p, p, 1};
}

// Where a new member goes: a host placement and the art it is relative to.
struct Place {
    int16_t placement;
    AIArtHandle reference;
};

// Last child of group, or above all when there is no group (the tool's drag feedback).
Place LastChildOf(AIArtHandle group) {
    return group ? Place{kPlaceInsideOnBottom, group} : Place{kPlaceAboveAll, nullptr};
}

// Art made at place and then filled in; disposed again when filling it fails, so that a member
// is made whole or not at all.
template <typename Fill>
AIArtHandle Made(AIArtHandle art, Fill fill) {
    try {
        fill(art);
    } catch (...) {
        ArtCalls::DisposeArt(art).Ignore("the failure being thrown is the one to report");
        throw;
    }
    return art;
}

AIArtHandle NewPathAt(Place place) {
    return ArtCalls::NewArt(kPathArt, place.placement, place.reference).Value();
}

template <size_t N>
void WriteClosedSegments(AIArtHandle path, const std::array<AIPathSegment, N>& segments) {
    PathCalls::SetSegmentCount(path, static_cast<int16_t>(N)).Check();
    PathCalls::SetSegments(path, 0, static_cast<int16_t>(N), segments.data()).Check();
    PathCalls::SetClosed(path, true).Check();
}

// A solid, hairline, 100 % black process-colour stroke; fill only when asked to turn it off.
void ApplyFrameStrokeStyle(AIArtHandle path, bool fillOff) {
    AIPathStyle style = PathStyleCalls::Style(path).Value();
    if (fillOff) style.fillPaint = 0;
    style.strokePaint = 1;
    style.stroke.color.kind = kFourColor;
    style.stroke.color.c.f = AIFourColorStyle{0.0, 0.0, 0.0, 100.0};
    style.stroke.width = 0.0;
    style.stroke.dash.length = 0;
    PathStyleCalls::SetStyle(path, style).Check();
}

std::u16string Utf16OfPlatform(const std::string& text) {
    return UnicodeText::FromPlatform(text).ToUtf16();
}

// The range grows over what is inserted into it, so it then covers the whole new text.
void ReplaceRangeText(ATETextRangeRef range, const std::string& id) {
    const std::u16string units = Utf16OfPlatform(id);
    TextRangeCalls::Remove(range).Check();
    TextRangeCalls::InsertAfter(range, reinterpret_cast<const uint16_t*>(units.data()),
                                static_cast<int32_t>(units.size()))
        .Check();
}

}  // namespace

LabelLook CurrentLabelLook() {
    if (const LayoutPreferences* preferences = gCurrentPreferences)
        return {preferences->subLocationX, preferences->subFontName, preferences->subFontSize};
    return {LayoutPreferences::kDefaultSubLocationX, LayoutPreferences::kDefaultSubFontName,
            LayoutPreferences::kDefaultSubFontSize};
}

AIArtHandle CreateFrameGroup(const std::string& id, AIArtHandle container) {
    AIArtHandle group = nullptr;
    if (container)
        group = ArtCalls::NewArt(kGroupArt, kPlaceInsideOnTop, container).Value();
    else if (FrameInsertionArt)
        group = ArtCalls::NewArt(kGroupArt, kPlaceInsideOnTop, FrameInsertionArt).Value();
    else
        group = ArtCalls::NewArt(kGroupArt, kPlaceAboveAll, nullptr).Value();
    try {
        ArtCalls::SetName(group, UnicodeText::FromPlatform(id).Get()).Check();
    } catch (...) {
        // Nobody else holds the group yet.
        ArtCalls::DisposeArt(group).Ignore("the failure being thrown is the one to report");
        throw;
    }
    return group;
}

namespace {

AIArtHandle PointMarkAt(Place place, AIRealPoint corner) {
    return Made(NewPathAt(place), [&](AIArtHandle path) {
        WriteClosedSegments(path, std::array{StraightSegment(corner.h, corner.v)});
    });
}

AIArtHandle RectangleAt(Place place, const AIRealRect& r) {
    return Made(NewPathAt(place), [&](AIArtHandle path) {
        WriteClosedSegments(
            path, std::array{StraightSegment(r.left, r.bottom), StraightSegment(r.right, r.bottom),
                             StraightSegment(r.right, r.top), StraightSegment(r.left, r.top)});
        ApplyFrameStrokeStyle(path, true);
        ArtCalls::SetShowCenter(path, true).Check();
    });
}

AIArtHandle DiagonalAt(Place place, const AIRealRect& r, Diagonal which) {
    return Made(NewPathAt(place), [&](AIArtHandle path) {
        if (which == Diagonal::kFirst)
            WriteClosedSegments(path, std::array{StraightSegment(r.left, r.bottom),
                                                 StraightSegment(r.right, r.top)});
        else
            WriteClosedSegments(path, std::array{StraightSegment(r.right, r.bottom),
                                                 StraightSegment(r.left, r.top)});
        ApplyFrameStrokeStyle(path, false);
    });
}

AIArtHandle LabelAt(Place place, AIRealPoint anchor, const std::string& id, const LabelLook& look) {
    const AIArtHandle text = TextFrameCalls::NewPointText(place.placement, place.reference,
                                                          kHorizontalTextOrientation, anchor)
                                 .Value();
    return Made(text, [&](AIArtHandle label) {
        TextRangeRef range;
        TextFrameCalls::GetTextRange(label, range.Out()).Check();
        ReplaceRangeText(range.Get(), id);

        CharFeaturesRef features;
        CharFeaturesCalls::Initialize(features.Out()).Check();
        const AIFontKey fontKey =
            FontCalls::Find(look.fontName.c_str(), kAnyFontTechnology, kFontScript, true).Value();
        TextFontRef font;
        FontCalls::TextFont(fontKey, font.Out()).Check();
        CharFeaturesCalls::SetFont(features.Get(), font.Get()).Check();
        CharFeaturesCalls::SetFontSize(features.Get(), static_cast<float>(look.fontSize)).Check();
        TextRangeCalls::SetLocalCharFeatures(range.Get(), features.Get()).Check();
    });
}

AIRealPoint LabelAnchorFor(const AIRealRect& r, const LabelLook& look) {
    return AIRealPoint{r.left + look.offsetX, r.top - kLabelDropBelowTop};
}

// Disposes what the host will dispose of the given arts; the rest stays where it is.
void DisposeEach(std::initializer_list<AIArtHandle> arts, const char* reason) noexcept {
    for (AIArtHandle art : arts)
        if (art) ArtCalls::DisposeArt(art).Ignore(reason);
}

}  // namespace

AIArtHandle CreatePointMark(AIArtHandle group, AIRealPoint corner) {
    return PointMarkAt({kPlaceInsideOnBottom, group}, corner);
}

AIArtHandle CreateRectanglePath(AIArtHandle group, const AIRealRect& r) {
    return RectangleAt(LastChildOf(group), r);
}

AIArtHandle CreateDiagonalPath(AIArtHandle group, const AIRealRect& r, Diagonal which) {
    return DiagonalAt(LastChildOf(group), r, which);
}

void ReplaceLabelText(AIArtHandle label, const std::string& id) {
    TextRangeRef range;
    TextFrameCalls::GetTextRange(label, range.Out()).Check();
    ReplaceRangeText(range.Get(), id);
}

void DeselectAllArt() {
    DocumentCalls::Sync().Ignore("the query reads what the host has");
    const AIMatchingArtSpec selected{kAnyArt, kArtSelected, kArtSelected};
    MatchingArtList arts;
    if (!arts.Query({&selected, 1})) return;
    for (AIArtHandle art : arts.Arts())
        ArtCalls::SetUserAttributes(art, kArtSelected | kArtFullySelected, 0)
            .Ignore(kDeselectionIsACourtesy);
    arts.Reset();
}

void LayoutFrame::Build(const AIRealRect& r, const std::string& id, std::optional<int32_t> type,
                        AIArtHandle container) {
    try {
        groupArt = CreateFrameGroup(id, container);
        pointArt = CreatePointMark(groupArt, AIRealPoint{r.left, r.top});
        rectangleArt = CreateRectanglePath(groupArt, r);
        diagonalArt1 = CreateDiagonalPath(groupArt, r, Diagonal::kFirst);
        diagonalArt2 = CreateDiagonalPath(groupArt, r, Diagonal::kSecond);
        const LabelLook look = CurrentLabelLook();
        labelArt = CreateLabel(LabelAnchorFor(r, look), id, look);
        if (type) SetFrameType(*type);
        // Name and label show the ID already. The entry comes last, for it makes the group a
        // frame: a group whose removal the host refuses after a failure is never taken for one.
        WriteIdEntry(id);
    } catch (...) {
        RemoveArtwork();
        throw;
    }
}

void LayoutFrame::RemoveArtwork() noexcept {
    // Members go with their group. A group the host refuses to dispose carries no ID entry
    // when a build failed, so it is never taken for a frame.
    if (groupArt) ArtCalls::DisposeArt(groupArt).Ignore("art the host keeps stays in the document");
    Clear();
}

AIArtHandle LayoutFrame::CreateLabel(AIRealPoint anchor, const std::string& id,
                                     const LabelLook& look) {
    return LabelAt({kPlaceInsideOnBottom, groupArt}, anchor, id, look);
}

void LayoutFrame::SetBounds(const AIRealRect& r) {
    // Bounds that cannot be read are taken as different: the members are rebuilt.
    if (rectangleArt) {
        const HostResult<AIRealRect> current = ArtCalls::Bounds(rectangleArt, kNoStrokeBounds);
        if (current.Ok() && current.Value().left == r.left && current.Value().top == r.top &&
            current.Value().right == r.right && current.Value().bottom == r.bottom)
            return;
    }

    // Read before anything changes: an ID that cannot be read stops the edit.
    const std::string id = GetFrameId();
    // The group stays: its dictionary (the ID and type with whatever else other programs keep
    // there), its name, lock and visibility and any art the user put inside it belong to it.
    // Only the five members are replaced: the new ones are built right behind the old ones,
    // whole, before the old ones go, so that until then the group's first five children are
    // still the old frame, and whatever a failure leaves lies behind them.
    LayoutFrame fresh;
    fresh.groupArt = groupArt;
    try {
        const Place first =
            labelArt ? Place{kPlaceBelow, labelArt} : Place{kPlaceInsideOnBottom, groupArt};
        fresh.pointArt = PointMarkAt(first, AIRealPoint{r.left, r.top});
        fresh.rectangleArt = RectangleAt({kPlaceBelow, fresh.pointArt}, r);
        fresh.diagonalArt1 = DiagonalAt({kPlaceBelow, fresh.rectangleArt}, r, Diagonal::kFirst);
        fresh.diagonalArt2 = DiagonalAt({kPlaceBelow, fresh.diagonalArt1}, r, Diagonal::kSecond);
        const LabelLook look = CurrentLabelLook();
        fresh.labelArt =
            LabelAt({kPlaceBelow, fresh.diagonalArt2}, LabelAnchorFor(r, look), id, look);
    } catch (...) {
        DisposeEach({fresh.pointArt, fresh.rectangleArt, fresh.diagonalArt1, fresh.diagonalArt2},
                    "the failure being thrown is the one to report");
        throw;
    }
    // Asked twice: the edit stands once the new members are whole; an old member the host
    // still keeps stays in the group.
    for (AIArtHandle old : {pointArt, rectangleArt, diagonalArt1, diagonalArt2, labelArt}) {
        if (!old || ArtCalls::DisposeArt(old).Ok()) continue;
        ArtCalls::DisposeArt(old).Ignore("art the host keeps stays in the document");
    }
    *this = fresh;
}

void LayoutFrame::Select() const {
    DocumentCalls::Sync().Ignore("the selection is set on what the host has");
    for (AIArtHandle art : {pointArt, diagonalArt1, diagonalArt2, rectangleArt, labelArt})
        if (art)
            ArtCalls::SetUserAttributes(art, kArtSelected, kArtSelected)
                .Ignore("a member left unselected is still the frame's; the user selects again");
}
