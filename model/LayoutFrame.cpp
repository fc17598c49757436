// A frame's identity in its group's art dictionary, the binding of a record to a group, and
// the frame's summary text.
#include "model/LayoutFrame.h"

#include "hostcall/Errors.h"
#include "hostcall/HostRefs.h"
#include "hostcall/HostText.h"
#include "hostcall/SuitePointers.h"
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
    AIBoolean has = 1;
    ai::Check(sAIArt()->HasDictionary(art, &has));
    if (!has) return dictionary;
    ai::Check(sAIArt()->GetDictionary(art, dictionary.Out()));
    return dictionary;
}

AIDictKey KeyOf(const char* text) {
    AIDictKey key = nullptr;
    ai::Check(sAIDictionary()->Key(text, &key));
    return key;
}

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
    AIBoolean has = 1;
    ai::Check(sAIArt()->HasDictionary(art, &has));
    if (!has) return {};
    return FrameIdOfArtWithDictionary(art, key);
}

std::string FrameIdOfArtWithDictionary(AIArtHandle art, AIDictKey key) {
    DictionaryRef dictionary;
    ai::Check(sAIArt()->GetDictionary(art, dictionary.Out()));
    if (!dictionary) return {};
    const char* value = nullptr;
    const AIErr error = sAIDictionary()->GetStringEntry(dictionary.Get(), key, &value);
    if (IsAbsentEntry(error)) return {};
    ai::Check(error);
    return value ? std::string(value) : std::string();
}

void LayoutFrame::AttachToGroup(AIArtHandle group) {
    Clear();
    groupArt = group;
    AIArtHandle* const members[] = {&pointArt, &rectangleArt, &diagonalArt1, &diagonalArt2,
                                    &labelArt};
    AIArtHandle previous = nullptr;
    for (AIArtHandle* member : members) {
        AIArtHandle next = nullptr;
        AIErr error = previous ? sAIArt()->GetArtSibling(previous, &next)
                               : sAIArt()->GetArtFirstChild(group, &next);
        if (error != kNoErr || !next) return;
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
    ai::Check(sAIArt()->GetDictionary(groupArt, dictionary.Out()));
    ai::Check(sAIDictionary()->SetStringEntry(dictionary.Get(), key, id.c_str()));
}

void LayoutFrame::SetFrameId(const std::string& id) {
    // The entry is what makes the group a frame: when it cannot be written, label and name
    // keep showing the ID the document still holds.
    WriteIdEntry(id);
    ReplaceLabelText(labelArt, id);
    ai::Check(sAIArt()->SetArtName(groupArt, UnicodeText::FromPlatform(id).Get()));
}

int32_t LayoutFrame::GetFrameType() const {
    const AIDictKey key = KeyOf(kFrameTypeKey);
    DictionaryRef dictionary = ExistingDictionary(groupArt);
    if (!dictionary) return kNoFrameType;
    int32_t stored = 0;
    const AIErr error = sAIDictionary()->GetIntegerEntry(dictionary.Get(), key, &stored);
    if (IsAbsentEntry(error)) return kNoFrameType;
    ai::Check(error);
    return stored;
}

void LayoutFrame::SetFrameType(int32_t type) {
    const AIDictKey key = KeyOf(kFrameTypeKey);
    DictionaryRef dictionary;
    ai::Check(sAIArt()->GetDictionary(groupArt, dictionary.Out()));
    ai::Check(sAIDictionary()->SetIntegerEntry(dictionary.Get(), key, type));
}

std::optional<FrameDisplayRect> LayoutFrame::DisplayRect() const {
    AIRealRect bounds{};
    if (!rectangleArt ||
        sAIArt()->GetArtTransformBounds(rectangleArt, nullptr, kNoStrokeBounds, &bounds) != kNoErr)
        return std::nullopt;
    return DisplayRectOf(bounds);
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
