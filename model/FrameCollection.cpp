#include "model/FrameCollection.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "hostcall/Errors.h"
#include "hostcall/HostText.h"
#include "hostcall/SuitePointers.h"
#include "model/FrameArtwork.h"
#include "model/FrameKeys.h"
#include "model/FrameNumbers.h"

using namespace zorlat;

namespace {

// The frame layer's lock, visibility and printing are conveniences around the user's work: a
// layer whose state the host will not read or change is used as it is.
constexpr char kLayerStateStays[] = "the frame layer keeps its state";
// Giving a number back only spares a gap in the numbering.
constexpr char kCounterStays[] = "a counter not wound back leaves a gap in the numbering";

std::string PlatformTitleOf(AILayerHandle layer) {
    UnicodeText title;
    ai::Check(sAILayer()->GetLayerTitle(layer, title.Out()));
    return title.ToPlatform();
}

bool IsFrameLayerTitle(const std::string& title) { return title == kFrameLayerTitle; }

// The counter the document's non-recorded dictionary holds, when it holds a usable one; a
// dictionary or entry the host cannot give is no counter.
std::optional<int32_t> NonRecordedCounter(AIDictKey key) {
    DictionaryRef dictionary;
    if (sAIDocument()->GetNonRecordedDictionary(dictionary.Out()) != kNoErr || !dictionary)
        return std::nullopt;
    int32_t value = 0;
    if (sAIDictionary()->GetIntegerEntry(dictionary.Get(), key, &value) != kNoErr || value < 1)
        return std::nullopt;
    return value;
}

// One above the highest numeric frame ID of the document, 1 without any.
int32_t AboveEveryFrameId() {
    const int32_t highest = HighestNumericFrameId();
    if (highest == std::numeric_limits<int32_t>::max()) throw ai::Error(kNoFrameNumberLeftErr);
    return highest + 1;
}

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
    } catch (const ai::Error&) {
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
    if (!documentDictionary) throw ai::Error(kNotFoundErr);
    AIDictKey key = nullptr;
    ai::Check(sAIDictionary()->Key(kNextFrameIdKey, &key));
    int32_t value = 0;
    const AIErr read = sAIDictionary()->GetIntegerEntry(documentDictionary.Get(), key, &value);
    const bool counterExisted = read != kNoSuchKeyErr;
    if (!counterExisted) {
        value = std::max(AboveEveryFrameId(), NonRecordedCounter(key).value_or(1));
    } else if (read == kWrongEntryTypeErr || (read == kNoErr && value < 1)) {
        // A damaged counter restarts above every number already in use.
        value = AboveEveryFrameId();
    } else {
        ai::Check(read);
    }
    // The counter holds the next number: the largest one can never be handed out.
    if (value == std::numeric_limits<int32_t>::max()) throw ai::Error(kNoFrameNumberLeftErr);
    ai::Check(sAIDictionary()->SetIntegerEntry(documentDictionary.Get(), key, value + 1));
    lastTaken_ = TakenNumber{value, counterExisted};
    return value;
}

void FrameCollection::GiveBackFrameId(int32_t id) noexcept {
    if (!lastTaken_ || lastTaken_->id != id || !documentDictionary) return;
    const TakenNumber taken = *lastTaken_;
    lastTaken_.reset();
    AIDictKey key = nullptr;
    if (sAIDictionary()->Key(kNextFrameIdKey, &key) != kNoErr) return;
    if (taken.counterExisted)
        ai::BestEffort(sAIDictionary()->SetIntegerEntry(documentDictionary.Get(), key, taken.id),
                       kCounterStays);
    else
        ai::BestEffort(sAIDictionary()->DeleteEntry(documentDictionary.Get(), key), kCounterStays);
}

LayoutFrame* FrameCollection::Add(const LayoutFrame& frame) {
    try {
        if (!frameLayer) EnsureFrameLayer();
        frames.push_back(frame);
        return &frames.back();
    } catch (...) {
        // The caller learns of it from the null answer and keeps its own copy.
        return nullptr;
    }
}

bool FrameCollection::SetLayerHidden(bool hidden) {
    if (!frameLayer) return false;
    AIBoolean visible = 1;
    if (ai::BestEffort(sAILayer()->GetLayerVisible(frameLayer, &visible), kLayerStateStays) ==
            kNoErr &&
        (visible != 0) != !hidden)
        ai::BestEffort(sAILayer()->SetLayerVisible(frameLayer, !hidden), kLayerStateStays);
    return visible == 0;
}

bool FrameCollection::SetLayerEditable(bool editable) {
    if (!frameLayer) return true;
    AIBoolean was = 1;
    if (ai::BestEffort(sAILayer()->GetLayerEditable(frameLayer, &was), kLayerStateStays) ==
            kNoErr &&
        (was != 0) != editable)
        ai::BestEffort(sAILayer()->SetLayerEditable(frameLayer, editable), kLayerStateStays);
    return was != 0;
}

bool FrameCollection::UnlockLayer() {
    if (!frameLayer) return false;
    AIBoolean editable = 1;
    if (ai::BestEffort(sAILayer()->GetLayerEditable(frameLayer, &editable), kLayerStateStays) !=
            kNoErr ||
        editable)
        return false;
    return ai::BestEffort(sAILayer()->SetLayerEditable(frameLayer, 1), kLayerStateStays) == kNoErr;
}

bool FrameCollection::ShowLayer() {
    if (!frameLayer) return false;
    AIBoolean visible = 1;
    if (ai::BestEffort(sAILayer()->GetLayerVisible(frameLayer, &visible), kLayerStateStays) !=
            kNoErr ||
        visible)
        return false;
    return ai::BestEffort(sAILayer()->SetLayerVisible(frameLayer, 1), kLayerStateStays) == kNoErr;
}

void FrameCollection::SetLayerTemplate(bool flag) {
    if (!frameLayer) return;
    if (ai::BestEffort(sAILayer()->SetLayerPrinted(frameLayer, flag), kLayerStateStays) == kNoErr)
        ai::BestEffort(sAILayer()->SetLayerIsTemplate(frameLayer, flag), kLayerStateStays);
}

bool FrameCollection::IsLayerVisible() const {
    AIBoolean visible = 1;
    if (frameLayer && sAILayer()->GetLayerVisible(frameLayer, &visible) != kNoErr) visible = 1;
    return visible != 0;
}

void FrameCollection::FindFrameLayer() {
    frameLayer = nullptr;
    frameLayerUnknown_ = true;
    try {
        AILayerHandle layer = nullptr;
        ai::Check(sAILayer()->GetFirstLayer(&layer));
        while (layer) {
            if (IsFrameLayerTitle(PlatformTitleOf(layer))) {
                frameLayer = layer;
                frameLayerUnknown_ = false;
                return;
            }
            ai::Check(sAILayer()->GetNextLayer(layer, &layer));
        }
        frameLayerUnknown_ = false;
    } catch (const ai::Error&) {
        // A layer that cannot be read ends the search without a result.
    }
}

void FrameCollection::EnsureFrameLayer() {
    if (frameLayer) return;
    // A search that failed may have missed the document's frame layer: a second one would split
    // the frames between two layers, so none is made until a search says there is none.
    if (frameLayerUnknown_) {
        FindFrameLayer();
        if (frameLayer || frameLayerUnknown_) return;
    }
    // Layers cannot be made while a group is isolated; when the host cannot say, the next Add
    // asks again rather than losing the record.
    AIBoolean isolated = 1;
    if (sAIIsolationMode()->IsInIsolationMode(&isolated) != kNoErr || isolated) return;
    AILayerHandle layer = nullptr;
    if (sAILayer()->InsertLayer(nullptr, kLayerPlaceAboveAll, &layer) != kNoErr || !layer) return;
    AIErr titled = kNoErr;
    try {
        titled = sAILayer()->SetLayerTitle(layer, UnicodeText::FromUtf8(kFrameLayerTitle).Get());
    } catch (const ai::Error& error) {
        titled = error.Code();
    }
    if (titled != kNoErr) {
        // An untitled layer is not found again, so the next one would be made beside it.
        ai::BestEffort(sAILayer()->DeleteLayer(layer), "a layer the host keeps is left as it is");
        return;
    }
    frameLayer = layer;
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
    SelectedArt selection;
    selection.Query();
    return selection.HasFrame();
}

bool SelectedArt::Query() {
    const AIMatchingArtSpec selected{kAnyArt, kArtSelected, kArtSelected};
    sorted_.clear();
    try {
        arts_.CheckedQuery({&selected, 1});
        known_ = true;
    } catch (const ai::Error&) {
        known_ = false;
    }
    return known_;
}

bool SelectedArt::Contains(AIArtHandle art) {
    const std::span<AIArtHandle const> arts = arts_.Arts();
    if (sorted_.size() != arts.size()) {
        sorted_.assign(arts.begin(), arts.end());
        std::sort(sorted_.begin(), sorted_.end(), std::less<>());
    }
    return std::binary_search(sorted_.begin(), sorted_.end(), art, std::less<>());
}

bool SelectedArt::HasFrame() {
    if (!known_) return false;
    bool found = false;
    const std::span<AIArtHandle const> arts = arts_.Arts();
    // One key for the whole scan: making a key is a host call of its own.
    const AIDictKey key = arts.empty() ? AIDictKey{} : FrameIdKey();
    for (AIArtHandle art : arts) {
        if (!FrameIdOfArt(art, key).empty()) {
            found = true;
            break;
        }
    }
    arts_.Dispose();
    return found;
}
