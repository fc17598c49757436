#include "model/FrameCollection.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "hostcall/ArtCalls.h"
#include "hostcall/DictionaryCalls.h"
#include "hostcall/DocumentCalls.h"
#include "hostcall/Errors.h"
#include "hostcall/HostText.h"
#include "hostcall/LayerCalls.h"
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
    LayerCalls::GetTitle(layer, title.Out()).Check();
    return title.ToPlatform();
}

bool IsFrameLayerTitle(const std::string& title) { return title == kFrameLayerTitle; }

// The counter the document's non-recorded dictionary holds, when it holds a usable one; a
// dictionary or entry the host cannot give is no counter.
std::optional<int32_t> NonRecordedCounter(AIDictKey key) {
    DictionaryRef dictionary;
    if (!DocumentCalls::GetNonRecordedDictionary(dictionary.Out()).Ok() || !dictionary)
        return std::nullopt;
    const HostResult<int32_t> value = DictionaryCalls::IntegerEntry(dictionary.Get(), key);
    if (!value.Ok() || value.Value() < 1) return std::nullopt;
    return value.Value();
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
        if (collection->frameLayer_) {
            collection->SetLayerTemplate(false);
            // Without its first art the insertion point stays where it was.
            const HostResult<AIArtHandle> first =
                ArtCalls::FirstArtOfLayer(collection->frameLayer_);
            if (first.Ok() && first.Value()) FrameInsertionArt = first.Value();
        } else {
            FrameInsertionArt = nullptr;
        }
        AIDictionaryRef dictionary = nullptr;
        if (DocumentCalls::GetDictionary(&dictionary).Ok())
            *collection->documentDictionary_.Out() = dictionary;
    } catch (const ai::Error&) {
        // A collection that knows less still lists the frames the rebuild finds.
    }
    return collection;
}

FrameCollection::~FrameCollection() { Close(); }

void FrameCollection::Close() {
    frames_.clear();
    documentDictionary_.Reset();
}

int32_t FrameCollection::NextFrameId() {
    if (!documentDictionary_) throw ai::Error(kNotFoundErr);
    const AIDictKey key = DictionaryCalls::Key(kNextFrameIdKey).Value();
    const HostResult<int32_t> entry = DictionaryCalls::IntegerEntry(documentDictionary_.Get(), key);
    const AIErr read = entry.Code();
    int32_t value = entry.ValueOr(0);
    const bool counterExisted = read != kNoSuchKeyErr;
    if (!counterExisted) {
        value = std::max(AboveEveryFrameId(), NonRecordedCounter(key).value_or(1));
    } else if (read == kWrongEntryTypeErr || (read == kNoErr && value < 1)) {
        // A damaged counter restarts above every number already in use.
        value = AboveEveryFrameId();
    } else {
        entry.Status().Check();
    }
    // The counter holds the next number: the largest one can never be handed out.
    if (value == std::numeric_limits<int32_t>::max()) throw ai::Error(kNoFrameNumberLeftErr);
    DictionaryCalls::SetIntegerEntry(documentDictionary_.Get(), key, value + 1).Check();
    lastTaken_ = TakenNumber{value, counterExisted};
    return value;
}

void FrameCollection::GiveBackFrameId(int32_t id) noexcept {
    if (!lastTaken_ || lastTaken_->id != id || !documentDictionary_) return;
    const TakenNumber taken = *lastTaken_;
    lastTaken_.reset();
    const HostResult<AIDictKey> key = DictionaryCalls::Key(kNextFrameIdKey);
    if (!key.Ok()) return;
    if (taken.counterExisted)
        DictionaryCalls::SetIntegerEntry(documentDictionary_.Get(), key.Value(), taken.id)
            .Ignore(kCounterStays);
    else
        DictionaryCalls::DeleteEntry(documentDictionary_.Get(), key.Value()).Ignore(kCounterStays);
}

const LayoutFrame* FrameCollection::FrameContaining(AIArtHandle art) const {
    for (const LayoutFrame& frame : frames_)
        if (frame.Contains(art)) return &frame;
    return nullptr;
}

LayoutFrame* FrameCollection::Add(const LayoutFrame& frame) {
    try {
        if (!frameLayer_) EnsureFrameLayer();
        frames_.push_back(frame);
        return &frames_.back();
    } catch (...) {
        // The caller learns of it from the null answer and keeps its own copy.
        return nullptr;
    }
}

bool FrameCollection::SetLayerHidden(bool hidden) {
    if (!frameLayer_) return false;
    // A visibility that cannot be read counts as visible and is left alone.
    const HostResult<bool> visible = LayerCalls::Visible(frameLayer_);
    if (visible.Ok() && visible.Value() != !hidden)
        LayerCalls::SetVisible(frameLayer_, !hidden).Ignore(kLayerStateStays);
    return !visible.ValueOr(true);
}

bool FrameCollection::SetLayerEditable(bool editable) {
    if (!frameLayer_) return true;
    // A lock that cannot be read counts as editable and is left alone.
    const HostResult<bool> was = LayerCalls::Editable(frameLayer_);
    if (was.Ok() && was.Value() != editable)
        LayerCalls::SetEditable(frameLayer_, editable).Ignore(kLayerStateStays);
    return was.ValueOr(true);
}

bool FrameCollection::UnlockLayer() {
    // A lock that cannot be read is left alone.
    if (!frameLayer_ || LayerCalls::Editable(frameLayer_).ValueOr(true)) return false;
    return LayerCalls::SetEditable(frameLayer_, true).Ok();
}

bool FrameCollection::ShowLayer() {
    // A visibility that cannot be read is left alone.
    if (!frameLayer_ || LayerCalls::Visible(frameLayer_).ValueOr(true)) return false;
    return LayerCalls::SetVisible(frameLayer_, true).Ok();
}

void FrameCollection::SetLayerTemplate(bool flag) {
    if (!frameLayer_) return;
    // A layer whose printing cannot be set is not made a template either.
    if (LayerCalls::SetPrinted(frameLayer_, flag).Ok())
        LayerCalls::SetTemplate(frameLayer_, flag).Ignore(kLayerStateStays);
}

bool FrameCollection::IsLayerVisible() const {
    // A visibility that cannot be read counts as visible.
    return !frameLayer_ || LayerCalls::Visible(frameLayer_).ValueOr(true);
}

void FrameCollection::FindFrameLayer() {
    frameLayer_ = nullptr;
    frameLayerUnknown_ = true;
    try {
        AILayerHandle layer = LayerCalls::First().Value();
        while (layer) {
            if (IsFrameLayerTitle(PlatformTitleOf(layer))) {
                frameLayer_ = layer;
                frameLayerUnknown_ = false;
                return;
            }
            layer = LayerCalls::Next(layer).Value();
        }
        frameLayerUnknown_ = false;
    } catch (const ai::Error&) {
        // A layer that cannot be read ends the search without a result.
    }
}

void FrameCollection::EnsureFrameLayer() {
    if (frameLayer_) return;
    // A search that failed may have missed the document's frame layer: a second one would split
    // the frames between two layers, so none is made until a search says there is none.
    if (frameLayerUnknown_) {
        FindFrameLayer();
        if (frameLayer_ || frameLayerUnknown_) return;
    }
    // Layers cannot be made while a group is isolated; when the host cannot say, the next Add
    // asks again rather than losing the record.
    if (IsolationCalls::IsIsolated().ValueOr(true)) return;
    const HostResult<AILayerHandle> inserted = LayerCalls::Insert(nullptr, kLayerPlaceAboveAll);
    if (!inserted.Ok() || !inserted.Value()) return;
    AILayerHandle layer = inserted.Value();
    AIErr titled = kNoErr;
    try {
        titled = LayerCalls::SetTitle(layer, UnicodeText::FromUtf8(kFrameLayerTitle).Get()).Code();
    } catch (const ai::Error& error) {
        titled = error.Code();
    }
    if (titled != kNoErr) {
        // An untitled layer is not found again, so the next one would be made beside it.
        LayerCalls::Delete(layer).Ignore("a layer the host keeps is left as it is");
        return;
    }
    frameLayer_ = layer;
    SetLayerTemplate(true);
}

void ResetInsertionPoint() {
    AILayerHandle layer = LayerCalls::First().Value();
    // A layer whose successor cannot be read ends the search as the last one would.
    while (layer && IsFrameLayerTitle(PlatformTitleOf(layer)))
        layer = LayerCalls::Next(layer).ValueOr(nullptr);
    if (!layer) throw ai::Error(kNotFoundErr);
    const AIArtHandle first = ArtCalls::FirstArtOfLayer(layer).Value();
    if (!first) throw ai::Error(kNotFoundErr);
    ArtCalls::SetInsertionPoint(first).Check();
}

bool SelectionHasFrame() {
    SelectedArt selection;
    selection.Query();
    return selection.HasFrame();
}

bool SelectedArt::Query() {
    const AIMatchingArtSpec selected{kAnyArt, kArtSelected, kArtSelected};
    setMade_ = false;
    try {
        arts_.CheckedQuery({&selected, 1});
        known_ = true;
    } catch (const ai::Error&) {
        known_ = false;
    }
    return known_;
}

bool SelectedArt::Contains(AIArtHandle art) {
    if (!setMade_) {
        set_.Assign(arts_.Arts());
        setMade_ = true;
    }
    return set_.Contains(art);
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
    setMade_ = false;
    return found;
}
