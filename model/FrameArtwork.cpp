// A frame's artwork: building the group and its members, rebuilding it for new bounds, and
// selecting it.
#include "model/FrameArtwork.h"

#include <array>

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

AIArtHandle NewPath(AIArtHandle group) {
    if (group) return ArtCalls::NewArt(kPathArt, kPlaceInsideOnBottom, group).Value();
    return ArtCalls::NewArt(kPathArt, kPlaceAboveAll, nullptr).Value();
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

AIArtHandle CreatePointMark(AIArtHandle group, AIRealPoint corner) {
    const AIArtHandle path = ArtCalls::NewArt(kPathArt, kPlaceInsideOnBottom, group).Value();
    WriteClosedSegments(path, std::array{StraightSegment(corner.h, corner.v)});
    return path;
}

AIArtHandle CreateRectanglePath(AIArtHandle group, const AIRealRect& r) {
    AIArtHandle path = NewPath(group);
    WriteClosedSegments(
        path, std::array{StraightSegment(r.left, r.bottom), StraightSegment(r.right, r.bottom),
                         StraightSegment(r.right, r.top), StraightSegment(r.left, r.top)});
    ApplyFrameStrokeStyle(path, true);
    ArtCalls::SetShowCenter(path, true).Check();
    return path;
}

AIArtHandle CreateDiagonalPath(AIArtHandle group, const AIRealRect& r, Diagonal which) {
    AIArtHandle path = NewPath(group);
    if (which == Diagonal::kFirst)
        WriteClosedSegments(
            path, std::array{StraightSegment(r.left, r.bottom), StraightSegment(r.right, r.top)});
    else
        WriteClosedSegments(
            path, std::array{StraightSegment(r.right, r.bottom), StraightSegment(r.left, r.top)});
    ApplyFrameStrokeStyle(path, false);
    return path;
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
        labelArt =
            CreateLabel(AIRealPoint{r.left + look.offsetX, r.top - kLabelDropBelowTop}, id, look);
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
    const AIArtHandle text = TextFrameCalls::NewPointText(kPlaceInsideOnBottom, groupArt,
                                                          kHorizontalTextOrientation, anchor)
                                 .Value();
    TextRangeRef range;
    TextFrameCalls::GetTextRange(text, range.Out()).Check();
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
    return text;
}

void LayoutFrame::SetBounds(const AIRealRect& r) {
    // Bounds that cannot be read are taken as different: the frame is rebuilt.
    if (rectangleArt) {
        const HostResult<AIRealRect> current = ArtCalls::Bounds(rectangleArt, kNoStrokeBounds);
        if (current.Ok() && current.Value().left == r.left && current.Value().top == r.top &&
            current.Value().right == r.right && current.Value().bottom == r.bottom)
            return;
    }

    // Read before anything changes: a value that cannot be read stops the edit.
    const int32_t type = GetFrameType();
    const std::string id = GetFrameId();
    // The old frame stays whole until its replacement is: built, named and typed, on top of the
    // old one's container, so it stays on its layer whatever the insertion point says.
    const AIArtHandle container = ArtCalls::Parent(groupArt).Value();
    LayoutFrame rebuilt;
    rebuilt.Build(r, id, type, container);
    try {
        ArtCalls::DisposeArt(groupArt).Check();
    } catch (...) {
        rebuilt.RemoveArtwork();
        throw;
    }
    *this = rebuilt;
}

void LayoutFrame::Select() const {
    DocumentCalls::Sync().Ignore("the selection is set on what the host has");
    for (AIArtHandle art : {pointArt, diagonalArt1, diagonalArt2, rectangleArt, labelArt})
        if (art)
            ArtCalls::SetUserAttributes(art, kArtSelected, kArtSelected)
                .Ignore("a member left unselected is still the frame's; the user selects again");
}
