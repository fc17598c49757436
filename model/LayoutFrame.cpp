// A frame's identity in its group's art dictionary, the binding of a record to a group, and
// the frame's summary text.
#include "LayoutFrame.h"

#include "Errors.h"
#include "FrameArtwork.h"
#include "FrameKeys.h"
#include "FrameText.h"
#include "HostRefs.h"
#include "HostText.h"
#include "SuitePointers.h"

using namespace zorlat;

namespace {

// The art's dictionary, or nothing when it has none: asking first spares the host from making
// an empty dictionary for every art a scan reads.
DictionaryRef ExistingDictionary(AIArtHandle art) {
    DictionaryRef dictionary;
    if (!art) return dictionary;
    AIBoolean has = 1;
    if (sAIArt()->HasDictionary(art, &has) == kNoErr && !has) return dictionary;
    AIDictionaryRef ref = nullptr;
    if (sAIArt()->GetDictionary(art, &ref) == kNoErr) *dictionary.Out() = ref;
    return dictionary;
}

bool KeyOf(const char* text, AIDictKey* key) { return sAIDictionary()->Key(text, key) == kNoErr; }

}  // namespace

FrameDisplayRect DisplayRectOf(const AIRealRect& b) {
    const AIReal minX = b.left > b.right ? b.right : b.left;
    const AIReal maxX = b.left > b.right ? b.left : b.right;
    const AIReal minY = b.top > b.bottom ? b.bottom : b.top;
    const AIReal maxY = b.top > b.bottom ? b.top : b.bottom;
    return {minX, maxY, maxX - minX, maxY - minY};
}

bool FrameIdKey(AIDictKey* key) { return KeyOf(kFrameIdKey, key); }

std::string FrameIdOfArt(AIArtHandle art) {
    AIDictKey key = nullptr;
    if (!FrameIdKey(&key)) return {};
    return FrameIdOfArt(art, key);
}

std::string FrameIdOfArt(AIArtHandle art, AIDictKey key) {
    DictionaryRef dictionary = ExistingDictionary(art);
    if (!dictionary) return {};
    const char* value = nullptr;
    if (sAIDictionary()->GetStringEntry(dictionary.Get(), key, &value) != kNoErr || !value)
        return {};
    return value;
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

void LayoutFrame::SetFrameId(const std::string& id) {
    AIDictKey key = nullptr;
    if (groupArt && KeyOf(kFrameIdKey, &key)) {
        DictionaryRef dictionary;
        if (sAIArt()->GetDictionary(groupArt, dictionary.Out()) == kNoErr)
            sAIDictionary()->SetStringEntry(dictionary.Get(), key, id.c_str());
    }
    ReplaceLabelText(labelArt, id);
    ai::Check(sAIArt()->SetArtName(groupArt, UnicodeText::FromPlatform(id).Get()));
}

int32_t LayoutFrame::GetFrameType() const {
    int32_t type = -1;
    AIDictKey key = nullptr;
    if (!KeyOf(kFrameTypeKey, &key)) return type;
    DictionaryRef dictionary = ExistingDictionary(groupArt);
    int32_t stored = 0;
    if (dictionary && sAIDictionary()->GetIntegerEntry(dictionary.Get(), key, &stored) == kNoErr)
        type = stored;
    return type;
}

void LayoutFrame::SetFrameType(int32_t type) {
    AIDictKey key = nullptr;
    if (!groupArt || !KeyOf(kFrameTypeKey, &key)) return;
    DictionaryRef dictionary;
    if (sAIArt()->GetDictionary(groupArt, dictionary.Out()) == kNoErr)
        sAIDictionary()->SetIntegerEntry(dictionary.Get(), key, type);
}

std::optional<FrameDisplayRect> LayoutFrame::DisplayRect() const {
    AIRealRect bounds{};
    if (!rectangleArt ||
        sAIArt()->GetArtTransformBounds(rectangleArt, nullptr, kNoStrokeBounds, &bounds) != kNoErr)
        return std::nullopt;
    return DisplayRectOf(bounds);
}

std::string LayoutFrame::GetSummaryText() const { return GetSummaryText(GetFrameId()); }

std::string LayoutFrame::GetSummaryText(std::string_view frameId) const {
    // Room for the ID and four short numbers, so the line is built in one block.
    constexpr size_t kUsualLength = 48;
    std::string text;
    text.reserve(frameId.size() + kUsualLength);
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
    return text;
}
