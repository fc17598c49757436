// A frame's artwork: building the group and its members, rebuilding it for new bounds, and
// selecting it.
#include "model/FrameArtwork.h"

#include <array>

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

AIArtHandle NewPath(AIArtHandle group) {
    AIArtHandle path = nullptr;
    if (group)
        ai::Check(sAIArt()->NewArt(kPathArt, kPlaceInsideOnBottom, group, &path));
    else
        ai::Check(sAIArt()->NewArt(kPathArt, kPlaceAboveAll, nullptr, &path));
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

AIArtHandle CreatePointMark(AIArtHandle group, AIRealPoint corner) {
    AIArtHandle path = nullptr;
    ai::Check(sAIArt()->NewArt(kPathArt, kPlaceInsideOnBottom, group, &path));
    WriteClosedSegments(path, std::array{StraightSegment(corner.h, corner.v)});
    return path;
}

AIArtHandle CreateRectanglePath(AIArtHandle group, const AIRealRect& r) {
    AIArtHandle path = NewPath(group);
    WriteClosedSegments(
        path, std::array{StraightSegment(r.left, r.bottom), StraightSegment(r.right, r.bottom),
                         StraightSegment(r.right, r.top), StraightSegment(r.left, r.top)});
    ApplyFrameStrokeStyle(path, true);
    ai::Check(sAIArt()->SetArtShowCenter(path, 1));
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
        const LabelLook look = CurrentLabelLook();
        labelArt = CreateLabel(AIRealPoint{r.left + look.offsetX, r.top - kLabelDropBelowTop}, id);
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
    const LabelLook look = CurrentLabelLook();
    AIArtHandle text = nullptr;
    ai::Check(sAITextFrame()->NewPointText(kPlaceInsideOnBottom, groupArt,
                                           kHorizontalTextOrientation, anchor, &text));
    TextRangeRef range;
    ai::Check(sAITextFrame()->GetATETextRange(text, range.Out()));
    ReplaceRangeText(range.Get(), id);

    CharFeaturesRef features;
    ATE::Check(sATECharFeatures()->Initialize(features.Out()));
    AIFontKey fontKey = nullptr;
    ai::Check(
        sAIFont()->FindFont(look.fontName.c_str(), kAnyFontTechnology, kFontScript, 1, &fontKey));
    TextFontRef font;
    ai::Check(sAIFont()->FontFromFontKey(fontKey, font.Out()));
    ATE::Check(sATECharFeatures()->SetFont(features.Get(), font.Get()));
    ATE::Check(sATECharFeatures()->SetFontSize(features.Get(), static_cast<float>(look.fontSize)));

    ATE::Check(sATETextRange()->SetLocalCharFeatures(range.Get(), features.Get()));
    return text;
}

void LayoutFrame::SetBounds(const AIRealRect& r) {
    AIRealRect current{};
    if (rectangleArt &&
        sAIArt()->GetArtTransformBounds(rectangleArt, nullptr, kNoStrokeBounds, &current) ==
            kNoErr &&
        current.left == r.left && current.top == r.top && current.right == r.right &&
        current.bottom == r.bottom)
        return;

    // Read before anything changes: a value that cannot be read stops the edit.
    const int32_t type = GetFrameType();
    const std::string id = GetFrameId();
    // The old frame stays whole until its replacement is: built, named and typed, on top of the
    // old one's container, so it stays on its layer whatever the insertion point says.
    AIArtHandle container = nullptr;
    ai::Check(sAIArt()->GetArtParent(groupArt, &container));
    LayoutFrame rebuilt;
    rebuilt.Build(r, id, type, container);
    try {
        ai::Check(sAIArt()->DisposeArt(groupArt));
    } catch (...) {
        rebuilt.RemoveArtwork();
        throw;
    }
    *this = rebuilt;
}

void LayoutFrame::Select() const {
    ai::BestEffort(sAIDocument()->SyncDocument(), "the selection is set on what the host has");
    for (AIArtHandle art : {pointArt, diagonalArt1, diagonalArt2, rectangleArt, labelArt})
        if (art) sAIArt()->SetArtUserAttr(art, kArtSelected, kArtSelected);
}
