// A frame's identity in its group's art dictionary, the binding of a record to a group, and
// the frame's summary text.
#include "model/LayoutFrame.h"

#include "hostcall/ArtCalls.h"
#include "hostcall/DictionaryCalls.h"
#include "hostcall/Errors.h"
#include "hostcall/HostRefs.h"
#include "hostcall/HostText.h"
#include "model/FrameArtwork.h"
#include "model/FrameKeys.h"
#include "model/FrameText.h"

using namespace zorlat;

namespace {

// The art's dictionary, or nothing when it has none: asking first spares the host from making
// an empty dictionary for every art a scan reads. Throws ai::Error when the host cannot tell.
DictionaryRef ExistingDictionary(AIArtHandle art) {
    DictionaryRef dictionary;
    if (!art) return dictionary;
    if (!ArtCalls::HasDictionary(art).Value()) return dictionary;
    ArtCalls::GetDictionary(art, dictionary.Out()).Check();
    return dictionary;
}

AIDictKey KeyOf(const char* text) { return DictionaryCalls::Key(text).Value(); }

// Whether an entry's read failed only because the entry is not there in the asked type, which
// is an answer about the document rather than a host failure.
bool IsAbsentEntry(AIErr error) { return error == kNoSuchKeyErr || error == kWrongEntryTypeErr; }

}  // namespace

FrameDisplayRect DisplayRectOf(const AIRealRect& b) {
    const AIReal minX = b.left > b.right ? b.right : b.left;
    const AIReal maxX = b.left > b.right ? b.left : b.right;
    const AIReal minY = b.top > b.bottom ? b.bottom : b.top;
    const AIReal maxY = b.top > b.bottom ? b.top : b.bottom;
    return {minX, maxY, maxX - minX, maxY - minY};
}

AIDictKey FrameIdKey() { return KeyOf(kFrameIdKey); }

std::string FrameIdOfArt(AIArtHandle art) {
    if (!art) return {};
    return FrameIdOfArt(art, FrameIdKey());
}

std::string FrameIdOfArt(AIArtHandle art, AIDictKey key) {
    if (!art) return {};
    if (!ArtCalls::HasDictionary(art).Value()) return {};
    return FrameIdOfArtWithDictionary(art, key);
}

std::string FrameIdOfArtWithDictionary(AIArtHandle art, AIDictKey key) {
    DictionaryRef dictionary;
    ArtCalls::GetDictionary(art, dictionary.Out()).Check();
    if (!dictionary) return {};
    const HostResult<const char*> entry = DictionaryCalls::StringEntry(dictionary.Get(), key);
    if (IsAbsentEntry(entry.Code())) return {};
    const char* value = entry.Value();
    return value ? std::string(value) : std::string();
}

void LayoutFrame::AttachToGroup(AIArtHandle group) {
    Clear();
    groupArt = group;
    AIArtHandle* const members[] = {&pointArt, &rectangleArt, &diagonalArt1, &diagonalArt2,
                                    &labelArt};
    AIArtHandle previous = nullptr;
    for (AIArtHandle* member : members) {
        // A member that cannot be read leaves the record short, which its users check.
        const AIArtHandle next =
            (previous ? ArtCalls::Sibling(previous) : ArtCalls::FirstChild(group)).ValueOr(nullptr);
        if (!next) return;
        *member = previous = next;
    }
}

void LayoutFrame::Clear() {
    groupArt = pointArt = diagonalArt1 = diagonalArt2 = labelArt = rectangleArt = nullptr;
}

bool LayoutFrame::Contains(AIArtHandle art) const {
    if (!art) return false;
    return art == groupArt || art == pointArt || art == diagonalArt1 || art == diagonalArt2 ||
           art == labelArt || art == rectangleArt;
}

std::string LayoutFrame::GetFrameId() const { return FrameIdOfArt(groupArt); }

void LayoutFrame::WriteIdEntry(const std::string& id) {
    const AIDictKey key = KeyOf(kFrameIdKey);
    DictionaryRef dictionary;
    ArtCalls::GetDictionary(groupArt, dictionary.Out()).Check();
    DictionaryCalls::SetStringEntry(dictionary.Get(), key, id.c_str()).Check();
}

void LayoutFrame::SetFrameId(const std::string& id) {
    // The entry is what makes the group a frame: when it cannot be written, label and name
    // keep showing the ID the document still holds.
    WriteIdEntry(id);
    ReplaceLabelText(labelArt, id);
    ArtCalls::SetName(groupArt, UnicodeText::FromPlatform(id).Get()).Check();
}

int32_t LayoutFrame::GetFrameType() const {
    const AIDictKey key = KeyOf(kFrameTypeKey);
    DictionaryRef dictionary = ExistingDictionary(groupArt);
    if (!dictionary) return kNoFrameType;
    const HostResult<int32_t> stored = DictionaryCalls::IntegerEntry(dictionary.Get(), key);
    if (IsAbsentEntry(stored.Code())) return kNoFrameType;
    return stored.Value();
}

void LayoutFrame::SetFrameType(int32_t type) {
    const AIDictKey key = KeyOf(kFrameTypeKey);
    DictionaryRef dictionary;
    ArtCalls::GetDictionary(groupArt, dictionary.Out()).Check();
    DictionaryCalls::SetIntegerEntry(dictionary.Get(), key, type).Check();
}

std::optional<FrameDisplayRect> LayoutFrame::DisplayRect() const {
    // A rectangle without readable bounds has no place to show.
    if (!rectangleArt) return std::nullopt;
    const HostResult<AIRealRect> bounds = ArtCalls::Bounds(rectangleArt, kNoStrokeBounds);
    if (!bounds.Ok()) return std::nullopt;
    return DisplayRectOf(bounds.Value());
}

std::string LayoutFrame::GetSummaryText() const {
    const std::string frameId = GetFrameId();
    // Room for the ID and four short numbers, so the line is built in one block.
    constexpr size_t kUsualLength = 48;
    std::string text;
    text.reserve(frameId.size() + kUsualLength);
    AppendSummaryText(text, frameId);
    return text;
}

void LayoutFrame::AppendSummaryText(std::string& text, std::string_view frameId) const {
    text += frameId;
    text += ':';
    if (std::optional<FrameDisplayRect> rect = DisplayRect()) {
        text += " (";
        AppendCoordinate(text, rect->x);
        text += ',';
        AppendCoordinate(text, rect->y);
        text += ") - (";
        AppendCoordinate(text, rect->width);
        text += ',';
        AppendCoordinate(text, rect->height);
        text += ')';
    }
}
