// A frame's artwork: building the group and its members, rebuilding it for new bounds, and
// selecting it.
#include "model/FrameArtwork.h"

#include <array>
#include <initializer_list>

#include "hostcall/Errors.h"
#include "hostcall/HostRefs.h"
#include "hostcall/HostText.h"
#include "hostcall/SuitePointers.h"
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
        ai::BestEffort(sAIArt()->DisposeArt(art), "the failure being thrown is the one to report");
        throw;
    }
    return art;
}

AIArtHandle NewPathAt(Place place) {
    AIArtHandle path = nullptr;
    ai::Check(sAIArt()->NewArt(kPathArt, place.placement, place.reference, &path));
    return path;
}

template <size_t N>
void WriteClosedSegments(AIArtHandle path, const std::array<AIPathSegment, N>& segments) {
    ai::Check(sAIPath()->SetPathSegmentCount(path, static_cast<int16_t>(N)));
    ai::Check(sAIPath()->SetPathSegments(path, 0, static_cast<int16_t>(N), segments.data()));
    ai::Check(sAIPath()->SetPathClosed(path, 1));
}

// A solid, hairline, 100 % black process-colour stroke; fill only when asked to turn it off.
void ApplyFrameStrokeStyle(AIArtHandle path, bool fillOff) {
    AIPathStyle style{};
    ai::Check(sAIPathStyle()->GetPathStyle(path, &style));
    if (fillOff) style.fillPaint = 0;
    style.strokePaint = 1;
    style.stroke.color.kind = kFourColor;
    style.stroke.color.c.f = AIFourColorStyle{0.0, 0.0, 0.0, 100.0};
    style.stroke.width = 0.0;
    style.stroke.dash.length = 0;
    ai::Check(sAIPathStyle()->SetPathStyle(path, &style));
}

std::u16string Utf16OfPlatform(const std::string& text) {
    return UnicodeText::FromPlatform(text).ToUtf16();
}

struct LabelLook {
    AIReal offsetX;
    std::string fontName;
    AIReal fontSize;
};

// The range grows over what is inserted into it, so it then covers the whole new text.
void ReplaceRangeText(ATETextRangeRef range, const std::string& id) {
    const std::u16string units = Utf16OfPlatform(id);
    ATE::Check(sATETextRange()->Remove(range));
    ATE::Check(sATETextRange()->InsertAfter(range, reinterpret_cast<const uint16_t*>(units.data()),
                                            static_cast<int32_t>(units.size())));
}

LabelLook CurrentLabelLook() {
    if (const LayoutPreferences* preferences = gCurrentPreferences)
        return {preferences->subLocationX, preferences->subFontName, preferences->subFontSize};
    return {LayoutPreferences::kDefaultSubLocationX, LayoutPreferences::kDefaultSubFontName,
            LayoutPreferences::kDefaultSubFontSize};
}

}  // namespace

AIArtHandle CreateFrameGroup(const std::string& id, AIArtHandle container) {
    AIArtHandle group = nullptr;
    if (container)
        ai::Check(sAIArt()->NewArt(kGroupArt, kPlaceInsideOnTop, container, &group));
    else if (FrameInsertionArt)
        ai::Check(sAIArt()->NewArt(kGroupArt, kPlaceInsideOnTop, FrameInsertionArt, &group));
    else
        ai::Check(sAIArt()->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &group));
    try {
        ai::Check(sAIArt()->SetArtName(group, UnicodeText::FromPlatform(id).Get()));
    } catch (...) {
        // Nobody else holds the group yet; the failure being thrown is the one to report.
        ai::BestEffort(sAIArt()->DisposeArt(group),
                       "the failure being thrown is the one to report");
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
        ai::Check(sAIArt()->SetArtShowCenter(path, 1));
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

AIArtHandle LabelAt(Place place, AIRealPoint anchor, const std::string& id) {
    const LabelLook look = CurrentLabelLook();
    AIArtHandle text = nullptr;
    ai::Check(sAITextFrame()->NewPointText(place.placement, place.reference,
                                           kHorizontalTextOrientation, anchor, &text));
    return Made(text, [&](AIArtHandle label) {
        TextRangeRef range;
        ai::Check(sAITextFrame()->GetATETextRange(label, range.Out()));
        ReplaceRangeText(range.Get(), id);

        CharFeaturesRef features;
        ATE::Check(sATECharFeatures()->Initialize(features.Out()));
        AIFontKey fontKey = nullptr;
        ai::Check(sAIFont()->FindFont(look.fontName.c_str(), kAnyFontTechnology, kFontScript, 1,
                                      &fontKey));
        TextFontRef font;
        ai::Check(sAIFont()->FontFromFontKey(fontKey, font.Out()));
        ATE::Check(sATECharFeatures()->SetFont(features.Get(), font.Get()));
        ATE::Check(
            sATECharFeatures()->SetFontSize(features.Get(), static_cast<float>(look.fontSize)));
        ATE::Check(sATETextRange()->SetLocalCharFeatures(range.Get(), features.Get()));
    });
}

AIRealPoint LabelAnchorFor(const AIRealRect& r) {
    return AIRealPoint{r.left + CurrentLabelLook().offsetX, r.top - kLabelDropBelowTop};
}

// Disposes what the host will dispose of the given arts; the rest stays where it is.
void DisposeEach(std::initializer_list<AIArtHandle> arts, const char* reason) noexcept {
    for (AIArtHandle art : arts)
        if (art) ai::BestEffort(sAIArt()->DisposeArt(art), reason);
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
    ai::Check(sAITextFrame()->GetATETextRange(label, range.Out()));
    ReplaceRangeText(range.Get(), id);
}

void DeselectAllArt() {
    try {
        ai::BestEffort(sAIDocument()->SyncDocument(), "the query reads what the host has");
        const AIMatchingArtSpec selected{kAnyArt, kArtSelected, kArtSelected};
        MatchingArtList arts;
        if (!arts.Query({&selected, 1})) return;
        for (AIArtHandle art : arts.Arts())
            ai::BestEffort(sAIArt()->SetArtUserAttr(art, kArtSelected | kArtFullySelected, 0),
                           kDeselectionIsACourtesy);
        arts.Reset();
    } catch (const ai::Error&) {
        // Deselection is a courtesy to the user; nothing depends on it having worked.
    }
}

void LayoutFrame::Build(const AIRealRect& r, const std::string& id, std::optional<int32_t> type,
                        AIArtHandle container) {
    try {
        groupArt = CreateFrameGroup(id, container);
        pointArt = CreatePointMark(groupArt, AIRealPoint{r.left, r.top});
        rectangleArt = CreateRectanglePath(groupArt, r);
        diagonalArt1 = CreateDiagonalPath(groupArt, r, Diagonal::kFirst);
        diagonalArt2 = CreateDiagonalPath(groupArt, r, Diagonal::kSecond);
        labelArt = CreateLabel(LabelAnchorFor(r), id);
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
    if (groupArt)
        ai::BestEffort(sAIArt()->DisposeArt(groupArt), "art the host keeps stays in the document");
    Clear();
}

AIArtHandle LayoutFrame::CreateLabel(AIRealPoint anchor, const std::string& id) {
    return LabelAt({kPlaceInsideOnBottom, groupArt}, anchor, id);
}

void LayoutFrame::SetBounds(const AIRealRect& r) {
    AIRealRect current{};
    if (rectangleArt &&
        sAIArt()->GetArtTransformBounds(rectangleArt, nullptr, kNoStrokeBounds, &current) ==
            kNoErr &&
        current.left == r.left && current.top == r.top && current.right == r.right &&
        current.bottom == r.bottom)
        return;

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
        fresh.labelArt = LabelAt({kPlaceBelow, fresh.diagonalArt2}, LabelAnchorFor(r), id);
    } catch (...) {
        DisposeEach({fresh.pointArt, fresh.rectangleArt, fresh.diagonalArt1, fresh.diagonalArt2},
                    "the failure being thrown is the one to report");
        throw;
    }
    // Asked twice: the edit stands once the new members are whole; an old member the host
    // still keeps stays in the group.
    for (AIArtHandle old : {pointArt, rectangleArt, diagonalArt1, diagonalArt2, labelArt}) {
        if (!old || sAIArt()->DisposeArt(old) == kNoErr) continue;
        ai::BestEffort(sAIArt()->DisposeArt(old), "art the host keeps stays in the document");
    }
    *this = fresh;
}

void LayoutFrame::Select() const {
    ai::BestEffort(sAIDocument()->SyncDocument(), "the selection is set on what the host has");
    for (AIArtHandle art : {pointArt, diagonalArt1, diagonalArt2, rectangleArt, labelArt})
        if (art) sAIArt()->SetArtUserAttr(art, kArtSelected, kArtSelected);
}
