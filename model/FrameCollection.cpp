#include "FrameCollection.h"

#include <string>

#include "Errors.h"
#include "FrameArtwork.h"
#include "FrameKeys.h"
#include "HostText.h"
#include "SuitePointers.h"

using namespace zorlat;

namespace {

std::string PlatformTitleOf(AILayerHandle layer) {
    UnicodeText title;
    ai::Check(sAILayer()->GetLayerTitle(layer, title.Out()));
    return title.ToPlatform();
}

bool IsFrameLayerTitle(const std::string& title) { return title == kFrameLayerTitle; }

}  // namespace

std::unique_ptr<FrameCollection> FrameCollection::Open() {
    auto collection = std::make_unique<FrameCollection>();
    try {
        collection->FindFrameLayer();
        if (collection->frameLayer) {
            collection->SetLayerTemplate(false);
            AIArtHandle first = nullptr;
            if (sAIArt()->GetFirstArtOfLayer(collection->frameLayer, &first) == kNoErr && first)
                FrameInsertionArt = first;
        } else {
            FrameInsertionArt = nullptr;
        }
        AIDictionaryRef dictionary = nullptr;
        if (sAIDocument()->GetDictionary(&dictionary) == kNoErr)
            *collection->documentDictionary.Out() = dictionary;
    } catch (...) {
        // A collection that knows less still lists the frames the rebuild finds.
    }
    return collection;
}

FrameCollection::~FrameCollection() { Close(); }

void FrameCollection::Close() {
    frames.clear();
    documentDictionary.Reset();
}

int32_t FrameCollection::NextFrameId() {
    int32_t value = 1;
    AIDictKey key = nullptr;
    if (!documentDictionary || sAIDictionary()->Key(kNextFrameIdKey, &key) != kNoErr) return value;
    int32_t stored = 0;
    if (sAIDictionary()->GetIntegerEntry(documentDictionary.Get(), key, &stored) == kNoErr)
        value = stored;
    // Unsigned arithmetic: the counter wraps at the end of its range instead of overflowing.
    const auto next = static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
    sAIDictionary()->SetIntegerEntry(documentDictionary.Get(), key, next);
    return value;
}

LayoutFrame* FrameCollection::Add(std::unique_ptr<LayoutFrame> frame) {
    try {
        if (!frameLayer) EnsureFrameLayer();
        frames.push_back(std::move(frame));
        return frames.back().get();
    } catch (...) {
        // The record dies with `frame`; the caller learns of it from the null answer.
        return nullptr;
    }
}

bool FrameCollection::SetLayerHidden(bool hidden) {
    if (!frameLayer) return false;
    AIBoolean visible = 1;
    try {
        ai::Check(sAILayer()->GetLayerVisible(frameLayer, &visible));
        if ((visible != 0) != !hidden) ai::Check(sAILayer()->SetLayerVisible(frameLayer, !hidden));
    } catch (...) {
    }
    return visible == 0;
}

bool FrameCollection::SetLayerEditable(bool editable) {
    if (!frameLayer) return true;
    AIBoolean was = 1;
    try {
        ai::Check(sAILayer()->GetLayerEditable(frameLayer, &was));
        if ((was != 0) != editable) ai::Check(sAILayer()->SetLayerEditable(frameLayer, editable));
    } catch (...) {
    }
    return was != 0;
}

void FrameCollection::SetLayerTemplate(bool flag) {
    if (!frameLayer) return;
    try {
        ai::Check(sAILayer()->SetLayerPrinted(frameLayer, flag));
        ai::Check(sAILayer()->SetLayerIsTemplate(frameLayer, flag));
    } catch (...) {
    }
}

bool FrameCollection::IsLayerVisible() const {
    AIBoolean visible = 1;
    if (frameLayer && sAILayer()->GetLayerVisible(frameLayer, &visible) != kNoErr) visible = 1;
    return visible != 0;
}

void FrameCollection::FindFrameLayer() {
    frameLayer = nullptr;
    try {
        AILayerHandle layer = nullptr;
        ai::Check(sAILayer()->GetFirstLayer(&layer));
        while (layer) {
            if (IsFrameLayerTitle(PlatformTitleOf(layer))) {
                frameLayer = layer;
                return;
            }
            ai::Check(sAILayer()->GetNextLayer(layer, &layer));
        }
    } catch (...) {
        // A layer that cannot be read ends the search without a result.
    }
}

void FrameCollection::EnsureFrameLayer() {
    if (frameLayer) return;
    // Layers cannot be made while a group is isolated; when the host cannot say, the next Add
    // asks again rather than losing the record.
    AIBoolean isolated = 1;
    if (sAIIsolationMode()->IsInIsolationMode(&isolated) != kNoErr || isolated) return;
    AILayerHandle layer = nullptr;
    if (sAILayer()->InsertLayer(nullptr, kLayerPlaceAboveAll, &layer) != kNoErr || !layer) return;
    frameLayer = layer;
    try {
        sAILayer()->SetLayerTitle(frameLayer, UnicodeText::FromUtf8(kFrameLayerTitle).Get());
    } catch (const ai::Error&) {
        // An untitled layer still takes this collection's frames; the next Open will not find it.
    }
    SetLayerTemplate(true);
}

void ResetInsertionPoint() {
    AILayerHandle layer = nullptr;
    ai::Check(sAILayer()->GetFirstLayer(&layer));
    while (layer && IsFrameLayerTitle(PlatformTitleOf(layer))) {
        AILayerHandle next = nullptr;
        if (sAILayer()->GetNextLayer(layer, &next) != kNoErr) next = nullptr;
        layer = next;
    }
    if (!layer) throw ai::Error(kNotFoundErr);
    AIArtHandle first = nullptr;
    ai::Check(sAIArt()->GetFirstArtOfLayer(layer, &first));
    if (!first) throw ai::Error(kNotFoundErr);
    ai::Check(sAIArt()->SetInsertionPoint(first));
}

bool SelectionHasFrame() {
    const AIMatchingArtSpec selected{kAnyArt, kArtSelected, kArtSelected};
    MatchingArtList arts;
    if (!arts.Query({&selected, 1})) return false;
    bool found = false;
    for (AIArtHandle art : arts.Arts()) {
        if (!FrameIdOfArt(art).empty()) {
            found = true;
            break;
        }
    }
    arts.Dispose();
    return found;
}
