// AI Text Frame Suite, ATE TextRange Suite and ATE CharFeatures Suite: horizontal point text,
// ranges over its UTF-16 content and the font and size of its characters.
#include <algorithm>
#include <cmath>
#include <string>

#include "AIArtSuite.h"
#include "AITextFrameSuite.h"
#include "ATECharFeaturesSuite.h"
#include "ATETextRangeSuite.h"
#include "ReleaseMarks.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"
#include "TextObjects.h"

namespace host {

// Changing a limit in only one of the two headers stops the build, so the sizes declared to
// plug-ins cannot drift from those of the model that SetFontSize consults.
static_assert(model::kMinFontSize == kATEMinFontSize && model::kMaxFontSize == kATEMaxFontSize,
              "the text engine's declared font sizes are the ones its model takes");

namespace {

// A live range with the text it covers; the bounds are clamped to the text as it is now.
struct RangeTarget {
    // Refers to the object behind the handle, not to a copy, so Remove and InsertAfter move the
    // plug-in's own range when they assign to it.
    HostTextRange& range;
    model::Document& document;
    // Refers to the text inside the document. The functions that edit the text do not read it
    // again after the edit.
    const model::TextData& text;
};

// Common entry of the range functions that need the text. The text is looked up by its id in the
// current document on each call, so a range whose text is gone, or is not in that document,
// answers kBadHandleErr even though its own handle is still open.
RangeTarget ResolveRange(HostApp& app, ATETextRangeRef handle) {
    HostTextRange& range = *Resolve<HostTextRange>(app, LedgerKind::kTextRange, handle);
    model::Document& document = CurrentDocument(app);
    const model::Art* art = document.FindArt(range.text);
    if (!art || !art->text()) Fail(kBadHandleErr);
    const size_t size = art->text()->content().size();
    // End is clamped before begin, so that begin <= end <= size holds afterwards. With a text cut
    // to 6 units a range 4..10 becomes 4..6; cut to 2 units, it becomes 2..2. The result is stored
    // in the range, so it does not widen again when the text grows.
    range.end = std::min(range.end, size);
    range.begin = std::min(range.begin, range.end);
    return {range, document, *art->text()};
}

// Here the plug-in passed an art handle itself, so art of another kind answers kBadArtTypeErr, not
// the kBadHandleErr that ResolveRange gives for a range without its text.
const model::TextData& TextOf(HostApp& app, AIArtHandle art) {
    const model::TextData* text = ResolveArt(app, art).text();
    if (!text) Fail(kBadArtTypeErr);
    return *text;
}

#define FRAME_CALL(function, ...) SUITE_CALL(kAITextFrameSuite, function, __VA_ARGS__)

AIErr AIAPI NewPointText(int16_t placement, AIArtHandle prep, int32_t orientation,
                         AIRealPoint anchor, AIArtHandle* newText) {
    FRAME_CALL("NewPointText", [&](HostApp& app) -> AIErr {
        RequireArguments(newText);
        // The model draws horizontal text only.
        if (orientation != kHorizontalTextOrientation) return kBadParameterErr;
        // Must precede the cast below, which relies on model::Placement numbering its values as
        // the suite's constants do.
        if (placement < kPlaceAbove || placement > kPlaceAboveAll) return kBadParameterErr;
        const auto where = static_cast<model::Placement>(placement);
        model::Document& document = CurrentDocument(app);
        // Comes before the creation, so that a refused placement leaves no new text behind.
        RequireUnlockedPlacement(document, where, ArtIdOf(prep));
        *newText =
            ArtHandle(Check(document.NewPointText(where, ArtIdOf(prep), {anchor.h, anchor.v})));
        return kNoErr;
    });
}

// The range covers the whole text as it is now, 0 to size. Each call makes a separate range, and
// text added later through another range does not extend this one.
AIErr AIAPI GetATETextRange(AIArtHandle text, ATETextRangeRef* range) {
    FRAME_CALL("GetATETextRange", [&](HostApp& app) -> AIErr {
        RequireArguments(range);
        const size_t size = TextOf(app, text).content().size();
        // Allocated only after TextOf has accepted the handle. The plug-in owns the range from
        // here on and gives it back through RangeRelease.
        auto* object = new HostTextRange{ArtIdOf(text), 0, size};
        *range = IssueHandle<ATETextRangeRef>(app, LedgerKind::kTextRange, object, "text range");
        return kNoErr;
    });
}

AIErr AIAPI GetPointTextAnchor(AIArtHandle text, AIRealPoint* anchor) {
    FRAME_CALL("GetPointTextAnchor", [&](HostApp& app) -> AIErr {
        RequireArguments(anchor);
        const model::Point p = TextOf(app, text).anchor;
        *anchor = AIRealPoint{p.h, p.v};
        return kNoErr;
    });
}

const AITextFrameSuite kTextFrameSuite = {NewPointText, GetATETextRange, GetPointTextAnchor};

#define RANGE_CALL(function, ...) SUITE_CALL(kATETextRangeSuite, function, __VA_ARGS__)

const ReleaseMark kRangeReleaseReleases{kATETextRangeSuite, "Release", {LedgerKind::kTextRange}};
// Uses Resolve rather than ResolveRange, so a range can still be released when its text has been
// deleted. The handle is closed before the object is freed, so the ledger does not list a dead
// object, and a second release fails in Resolve instead of deleting twice.
ATEErr AIAPI RangeRelease(ATETextRangeRef range) {
    RANGE_CALL("Release", [&](HostApp& app) -> AIErr {
        HostTextRange* object = Resolve<HostTextRange>(app, LedgerKind::kTextRange, range);
        CloseHandle(app, LedgerKind::kTextRange, range);
        delete object;
        return kNoErr;
    });
}

ATEErr AIAPI GetSize(ATETextRangeRef range, int32_t* size) {
    RANGE_CALL("GetSize", [&](HostApp& app) -> AIErr {
        RequireArguments(size);
        const RangeTarget target = ResolveRange(app, range);
        *size = static_cast<int32_t>(target.range.end - target.range.begin);
        return kNoErr;
    });
}

ATEErr AIAPI Remove(ATETextRangeRef range) {
    RANGE_CALL("Remove", [&](HostApp& app) -> AIErr {
        const RangeTarget target = ResolveRange(app, range);
        RequireUnlocked(target.document, target.range.text);
        Check(target.document.RemoveText(target.range.text, target.range.begin, target.range.end));
        // The range collapses to the place of the removed text: 2..5 becomes 2..2. Other ranges
        // over the same text are not moved, only clamped when they are next used.
        target.range.end = target.range.begin;
        return kNoErr;
    });
}

// Inserts at the end of the range and widens it over the new units: three units added to 2..5 go
// in at 5 and leave 2..8. Repeated calls therefore append in order.
ATEErr AIAPI InsertAfter(ATETextRangeRef range, const uint16_t* text, int32_t length) {
    RANGE_CALL("InsertAfter", [&](HostApp& app) -> AIErr {
        // A null text is accepted with length 0, since the copying loop then reads nothing.
        if (length < 0 || (length > 0 && !text)) return kBadParameterErr;
        const RangeTarget target = ResolveRange(app, range);
        std::u16string units(static_cast<size_t>(length), u'\0');
        for (int32_t i = 0; i < length; ++i)
            units[static_cast<size_t>(i)] = static_cast<char16_t>(text[i]);
        RequireUnlocked(target.document, target.range.text);
        Check(target.document.InsertText(target.range.text, target.range.end, units));
        // Reached only when the insertion succeeded, so a refused one leaves the range as it was.
        target.range.end += units.size();
        return kNoErr;
    });
}

// The length reported is that of the whole range, not of the part copied: 10 units with a capacity
// of 4 copy 4 and report 10. A plug-in can thus ask with capacity 0 and a null buffer, then call
// again with enough room. No terminating zero is written.
ATEErr AIAPI GetContents(ATETextRangeRef range, uint16_t* text, int32_t capacity, int32_t* length) {
    RANGE_CALL("GetContents", [&](HostApp& app) -> AIErr {
        RequireArguments(length);
        if (capacity < 0 || (capacity > 0 && !text)) return kBadParameterErr;
        const RangeTarget target = ResolveRange(app, range);
        const size_t size = target.range.end - target.range.begin;
        const size_t copied = std::min(size, static_cast<size_t>(capacity));
        const std::u16string& content = target.text.content();
        for (size_t i = 0; i < copied; ++i) text[i] = content[target.range.begin + i];
        *length = static_cast<int32_t>(size);
        return kNoErr;
    });
}

ATEErr AIAPI SetLocalCharFeatures(ATETextRangeRef range, ATECharFeaturesRef features) {
    RANGE_CALL("SetLocalCharFeatures", [&](HostApp& app) -> AIErr {
        const HostCharFeatures& set = ResolveCharFeatures(app, features);
        const RangeTarget target = ResolveRange(app, range);
        model::FeatureChange change;
        // The model's change takes a font name, not a key. Keys enter a feature set only from a
        // successful Find, in SetFont's lookup or in GetUniformCharFeatures, so the entry is
        // expected to exist.
        if (set.font) change.fontName = model::InstalledFonts().Info(*set.font)->postScriptName;
        if (set.size) change.size = *set.size;
        // A set with nothing assigned succeeds without touching the document, but both handles
        // have been checked by then.
        if (!change.fontName && !change.size) return kNoErr;
        Check(target.document.ApplyCharacterFeatures(target.range.text, target.range.begin,
                                                     target.range.end, change));
        return kNoErr;
    });
}

// Compares the runs under the range with the features at its start and leaves unassigned whatever
// differs. If a range spans two runs of 12 points in different fonts, the result has size 12 and
// no font. The plug-in must release the new set.
ATEErr AIAPI GetUniformCharFeatures(ATETextRangeRef range, ATECharFeaturesRef* features) {
    RANGE_CALL("GetUniformCharFeatures", [&](HostApp& app) -> AIErr {
        RequireArguments(features);
        const RangeTarget target = ResolveRange(app, range);
        const size_t begin = target.range.begin;
        const size_t end = target.range.end;
        // An empty range shares what a character typed at its place would take.
        const model::CharacterFeatures& first = target.text.FeaturesAt(begin);
        bool sameFont = true;
        bool sameSize = true;
        size_t start = 0;
        for (const model::TextRun& run : target.text.runs()) {
            const size_t runEnd = start + run.length;
            // Both spans are half-open, so a run that merely touches the range is left out: run
            // 0..3 does not count for range 3..5, as 3 > 3 is false. An empty range between two
            // runs matches neither and keeps both features of its start.
            if (run.length > 0 && start < end && runEnd > begin) {
                sameFont = sameFont && run.features.fontName == first.fontName;
                sameSize = sameSize && run.features.size == first.size;
            }
            start = runEnd;
        }
        HostCharFeatures uniform;
        if (sameFont) uniform.font = Check(model::InstalledFonts().Find(first.fontName, true));
        if (sameSize) uniform.size = static_cast<float>(first.size);
        *features = NewCharFeatures(app, uniform);
        return kNoErr;
    });
}

// The table is filled by position. RangeRelease and Remove have the same signature, so swapping
// them would compile and make a release delete text.
const ATETextRangeSuite kTextRangeSuite = {RangeRelease,          GetSize,     Remove,
                                           InsertAfter,           GetContents, SetLocalCharFeatures,
                                           GetUniformCharFeatures};

#define FEATURES_CALL(function, ...) SUITE_CALL(kATECharFeaturesSuite, function, __VA_ARGS__)

ATEErr AIAPI Initialize(ATECharFeaturesRef* features) {
    FEATURES_CALL("Initialize", [&](HostApp& app) -> AIErr {
        RequireArguments(features);
        *features = NewCharFeatures(app, {});
        return kNoErr;
    });
}

const ReleaseMark kFeaturesReleaseReleases{
    kATECharFeaturesSuite, "Release", {LedgerKind::kCharFeatures}};
ATEErr AIAPI FeaturesRelease(ATECharFeaturesRef features) {
    FEATURES_CALL("Release", [&](HostApp& app) -> AIErr {
        HostCharFeatures* object = &ResolveCharFeatures(app, features);
        CloseHandle(app, LedgerKind::kCharFeatures, features);
        delete object;
        return kNoErr;
    });
}

ATEErr AIAPI SetFont(ATECharFeaturesRef features, ATEFontRef font) {
    FEATURES_CALL("SetFont", [&](HostApp& app) -> AIErr {
        HostCharFeatures& set = ResolveCharFeatures(app, features);
        // Stores the font's key, not the reference, so the plug-in may release its font reference
        // after this call.
        set.font = ResolveAteFont(app, font);
        return kNoErr;
    });
}

// Each call that finds a font opens another counted font reference, which the plug-in has to
// release. Without a font the answer is null and nothing is opened.
ATEErr AIAPI GetFont(ATECharFeaturesRef features, AIBoolean* isAssigned, ATEFontRef* font) {
    FEATURES_CALL("GetFont", [&](HostApp& app) -> AIErr {
        RequireArguments(isAssigned, font);
        const HostCharFeatures& set = ResolveCharFeatures(app, features);
        *isAssigned = set.font.has_value();
        *font = set.font ? NewAteFontRef(app, *set.font) : nullptr;
        return kNoErr;
    });
}

ATEErr AIAPI SetFontSize(ATECharFeaturesRef features, float size) {
    FEATURES_CALL("SetFontSize", [&](HostApp& app) -> AIErr {
        HostCharFeatures& set = ResolveCharFeatures(app, features);
        // Tested before the assignment, so a refused size keeps the one set earlier.
        if (!model::IsAcceptedFontSize(size)) return kBadParameterErr;
        set.size = size;
        return kNoErr;
    });
}

ATEErr AIAPI GetFontSize(ATECharFeaturesRef features, AIBoolean* isAssigned, float* size) {
    FEATURES_CALL("GetFontSize", [&](HostApp& app) -> AIErr {
        RequireArguments(isAssigned, size);
        const HostCharFeatures& set = ResolveCharFeatures(app, features);
        *isAssigned = set.size.has_value();
        *size = set.size.value_or(0.0f);
        return kNoErr;
    });
}

const ATECharFeaturesSuite kCharFeaturesSuite = {Initialize, FeaturesRelease, SetFont,
                                                 GetFont,    SetFontSize,     GetFontSize};

}  // namespace

// Names and versions match the rows of kCatalogue, which keeps RegisterCatalogueRemainder from
// treating these suites as missing.
void RegisterTextServices(SuiteRegistry& registry) {
    registry.Add(kAITextFrameSuite, kAITextFrameSuiteVersion, &kTextFrameSuite);
    registry.Add(kATETextRangeSuite, kATETextRangeSuiteVersion, &kTextRangeSuite);
    registry.Add(kATECharFeaturesSuite, kATECharFeaturesSuiteVersion, &kCharFeaturesSuite);
}

}  // namespace host
