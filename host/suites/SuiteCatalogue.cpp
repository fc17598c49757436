// The host's catalogue: every suite it serves, by name and version. A suite that no family of
// this host implements is served as a table whose every slot answers kCantHappenErr, so that
// acquiring it works and is counted.
#include "AIArtSuite.h"
#include "AICSXSExtensionSuite.h"
#include "AIContextSuite.h"
#include "AIDictionarySuite.h"
#include "AIDocumentSuite.h"
#include "AIFilePathSuite.h"
#include "AIFoldersSuite.h"
#include "AIFontSuite.h"
#include "AIHitTestSuite.h"
#include "AIIsolationModeSuite.h"
#include "AILayerSuite.h"
#include "AIMatchingArtSuite.h"
#include "AIMdMemorySuite.h"
#include "AIMenuSuite.h"
#include "AINotifierSuite.h"
#include "AIPathStyleSuite.h"
#include "AIPathSuite.h"
#include "AIPreferenceSuite.h"
#include "AIStringFormatUtilsSuite.h"
#include "AITextFrameSuite.h"
#include "AITimerSuite.h"
#include "AIToolSuite.h"
#include "AIUndoSuite.h"
#include "AIUnicodeStringSuite.h"
#include "AIUserSuite.h"
#include "ATECharFeaturesSuite.h"
#include "ATEFontSuite.h"
#include "ATETextRangeSuite.h"
#include "AcquiredSuites.h"
#include "SPAccessSuite.h"
#include "SPBlocksSuite.h"
#include "SPPluginsSuite.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

// A row pairs the name and version under which a suite is served and carries no table of its own.
// RegisterCatalogueRemainder puts each pair to the registry and adds the shared empty table where
// nothing is registered under it, so implemented suites keep the tables of their families.
struct CatalogueEntry {
    // The row keeps only the pointer and neither copies nor frees the text, so a new row should
    // name a constant from a suite header, not a temporary string.
    const char* name;
    // Goes to Find and Add together with the name. A row must use the same constant the suite's
    // family registers with, or the lookup would ask for a different version.
    int32_t version;
};

// Lists implemented suites too: kAITextFrameSuite has a row although RegisterTextServices adds a
// real table for it. Such a row comes into play only when the family has not registered. The order
// of the rows settles only the order in which missing suites are added.
const CatalogueEntry kCatalogue[] = {
    {kSPAccessSuite, kSPAccessSuiteVersion},
    {kSPPluginsSuite, kSPPluginsSuiteVersion},
    {kAINotifierSuite, kAINotifierSuiteVersion},
    {kAIContextSuite, kAIContextSuiteVersion},
    {kAIUserSuite, kAIUserSuiteVersion},
    {kAIFilePathSuite, kAIFilePathSuiteVersion},
    {kAIFoldersSuite, kAIFoldersSuiteVersion},
    {kAIFilterSuite, kAIFilterSuiteVersion},
    {kAIArtSuite, kAIArtSuiteVersion},
    {kAIDocumentSuite, kAIDocumentSuiteVersion},
    {kAIFileFormatSuite, kAIFileFormatSuiteVersion},
    {kAIMatchingArtSuite, kAIMatchingArtSuiteVersion},
    {kAIMdMemorySuite, kAIMdMemorySuiteVersion},
    {kAIMenuSuite, kAIMenuSuiteVersion},
    {kAIDictionarySuite, kAIDictionarySuiteVersion},
    {kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion},
    {kAIPathSuite, kAIPathSuiteVersion},
    {kAIPathStyleSuite, kAIPathStyleSuiteVersion},
    {kAIPreferenceSuite, kAIPreferenceSuiteVersion},
    {kAIToolSuite, kAIToolSuiteVersion},
    {kAILayerSuite, kAILayerSuiteVersion},
    {kAITimerSuite, kAITimerSuiteVersion},
    {kAIRuntimeSuite, kAIRuntimeSuiteVersion},
    {kAIUndoSuite, kAIUndoSuiteVersion},
    {kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion},
    {kSPBlocksSuite, kSPBlocksSuiteVersion},
    {kAITextFrameSuite, kAITextFrameSuiteVersion},
    {kAIFontSuite, kAIFontSuiteVersion},
    {kAIDataFilterSuite, kAIDataFilterSuiteVersion},
    {kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion},
    {kAIUserInterfaceThemeSuite, kAIUserInterfaceThemeSuiteVersion},
    {kAIHitTestSuite, kAIHitTestSuiteVersion},
    {kAIIsolationModeSuite, kAIIsolationModeSuiteVersion},
    {kATEApplicationPaintSuite, kATEApplicationPaintSuiteVersion},
    {kATECompFontSuite, kATECompFontSuiteVersion},
    {kATECompFontClassSuite, kATECompFontClassSuiteVersion},
    {kATECompFontClassSetSuite, kATECompFontClassSetSuiteVersion},
    {kATECompFontComponentSuite, kATECompFontComponentSuiteVersion},
    {kATECompFontSetSuite, kATECompFontSetSuiteVersion},
    {kATEGlyphRunSuite, kATEGlyphRunSuiteVersion},
    {kATEGlyphRunsIteratorSuite, kATEGlyphRunsIteratorSuiteVersion},
    {kATEMojiKumiSuite, kATEMojiKumiSuiteVersion},
    {kATEMojiKumiSetSuite, kATEMojiKumiSetSuiteVersion},
    {kATETextFrameSuite, kATETextFrameSuiteVersion},
    {kATETextFramesIteratorSuite, kATETextFramesIteratorSuiteVersion},
    {kATETextLineSuite, kATETextLineSuiteVersion},
    {kATETextLinesIteratorSuite, kATETextLinesIteratorSuiteVersion},
    {kATETextResourcesSuite, kATETextResourcesSuiteVersion},
    {kATEApplicationTextResourcesSuite, kATEApplicationTextResourcesSuiteVersion},
    {kATEDocumentTextResourcesSuite, kATEDocumentTextResourcesSuiteVersion},
    {kATEVersionInfoSuite, kATEVersionInfoSuiteVersion},
    {kATEArrayApplicationPaintRefSuite, kATEArrayApplicationPaintRefSuiteVersion},
    {kATEArrayRealSuite, kATEArrayRealSuiteVersion},
    {kATEArrayBoolSuite, kATEArrayBoolSuiteVersion},
    {kATEArrayIntegerSuite, kATEArrayIntegerSuiteVersion},
    {kATEArrayLineCapTypeSuite, kATEArrayLineCapTypeSuiteVersion},
    {kATEArrayFigureStyleSuite, kATEArrayFigureStyleSuiteVersion},
    {kATEArrayLineJoinTypeSuite, kATEArrayLineJoinTypeSuiteVersion},
    {kATEArrayWariChuJustificationSuite, kATEArrayWariChuJustificationSuiteVersion},
    {kATEArrayStyleRunAlignmentSuite, kATEArrayStyleRunAlignmentSuiteVersion},
    {kATEArrayAutoKernTypeSuite, kATEArrayAutoKernTypeSuiteVersion},
    {kATEArrayBaselineDirectionSuite, kATEArrayBaselineDirectionSuiteVersion},
    {kATEArrayLanguageSuite, kATEArrayLanguageSuiteVersion},
    {kATEArrayFontCapsOptionSuite, kATEArrayFontCapsOptionSuiteVersion},
    {kATEArrayFontBaselineOptionSuite, kATEArrayFontBaselineOptionSuiteVersion},
    {kATEArrayFontOpenTypePositionOptionSuite, kATEArrayFontOpenTypePositionOptionSuiteVersion},
    {kATEArrayUnderlinePositionSuite, kATEArrayUnderlinePositionSuiteVersion},
    {kATEArrayStrikethroughPositionSuite, kATEArrayStrikethroughPositionSuiteVersion},
    {kATEArrayParagraphJustificationSuite, kATEArrayParagraphJustificationSuiteVersion},
    {kATEArrayArrayRealSuite, kATEArrayArrayRealSuiteVersion},
    {kATEArrayBurasagariTypeSuite, kATEArrayBurasagariTypeSuiteVersion},
    {kATEArrayPreferredKinsokuOrderSuite, kATEArrayPreferredKinsokuOrderSuiteVersion},
    {kATEArrayKinsokuRefSuite, kATEArrayKinsokuRefSuiteVersion},
    {kATEArrayMojiKumiRefSuite, kATEArrayMojiKumiRefSuiteVersion},
    {kATEArrayMojiKumiSetRefSuite, kATEArrayMojiKumiSetRefSuiteVersion},
    {kATEArrayTabStopsRefSuite, kATEArrayTabStopsRefSuiteVersion},
    {kATEArrayLeadingTypeSuite, kATEArrayLeadingTypeSuiteVersion},
    {kATEArrayFontRefSuite, kATEArrayFontRefSuiteVersion},
    {kATEArrayGlyphIDSuite, kATEArrayGlyphIDSuiteVersion},
    {kATEArrayRealPointSuite, kATEArrayRealPointSuiteVersion},
    {kATEArrayRealMatrixSuite, kATEArrayRealMatrixSuiteVersion},
    {kATEArrayParagraphDirectionSuite, kATEArrayParagraphDirectionSuiteVersion},
    {kATEArrayJustificationMethodSuite, kATEArrayJustificationMethodSuiteVersion},
    {kATEArrayKashidaWidthSuite, kATEArrayKashidaWidthSuiteVersion},
    {kATEArrayKashidasSuite, kATEArrayKashidasSuiteVersion},
    {kATEArrayDirOverrideSuite, kATEArrayDirOverrideSuiteVersion},
    {kATEArrayDigitSetSuite, kATEArrayDigitSetSuiteVersion},
    {kATEArrayDiacVPosSuite, kATEArrayDiacVPosSuiteVersion},
    {kATECharFeaturesSuite, kATECharFeaturesSuiteVersion},
    {kATECharInspectorSuite, kATECharInspectorSuiteVersion},
    {kATECharStyleSuite, kATECharStyleSuiteVersion},
    {kATECharStylesSuite, kATECharStylesSuiteVersion},
    {kATECharStylesIteratorSuite, kATECharStylesIteratorSuiteVersion},
    {kATEFindSuite, kATEFindSuiteVersion},
    {kATEFontSuite, kATEFontSuiteVersion},
    {kATEGlyphSuite, kATEGlyphSuiteVersion},
    {kATEGlyphsSuite, kATEGlyphsSuiteVersion},
    {kATEGlyphsIteratorSuite, kATEGlyphsIteratorSuiteVersion},
    {kATEKinsokuSuite, kATEKinsokuSuiteVersion},
    {kATEKinsokuSetSuite, kATEKinsokuSetSuiteVersion},
    {kATEParaFeaturesSuite, kATEParaFeaturesSuiteVersion},
    {kATEParagraphSuite, kATEParagraphSuiteVersion},
    {kATEParagraphsIteratorSuite, kATEParagraphsIteratorSuiteVersion},
    {kATEParaInspectorSuite, kATEParaInspectorSuiteVersion},
    {kATEParaStyleSuite, kATEParaStyleSuiteVersion},
    {kATEParaStylesSuite, kATEParaStylesSuiteVersion},
    {kATEParaStylesIteratorSuite, kATEParaStylesIteratorSuiteVersion},
    {kATESpellSuite, kATESpellSuiteVersion},
    {kATEStoriesSuite, kATEStoriesSuiteVersion},
    {kATEStorySuite, kATEStorySuiteVersion},
    {kATETabStopSuite, kATETabStopSuiteVersion},
    {kATETabStopsSuite, kATETabStopsSuiteVersion},
    {kATETabStopsIteratorSuite, kATETabStopsIteratorSuiteVersion},
    {kATETextRangeSuite, kATETextRangeSuiteVersion},
    {kATETextRangesSuite, kATETextRangesSuiteVersion},
    {kATETextRangesIteratorSuite, kATETextRangesIteratorSuiteVersion},
    {kATETextRunsIteratorSuite, kATETextRunsIteratorSuiteVersion},
    {kATEWordsIteratorSuite, kATEWordsIteratorSuiteVersion},
    {kATEArrayLineSuite, kATEArrayLineSuiteVersion},
    {kATEArrayComposerEngineSuite, kATEArrayComposerEngineSuiteVersion},
    {kAICSXSExtensionSuite, kAICSXSExtensionSuiteVersion},
};

// Answers without SUITE_CALL, so it needs no current HostApp and consults no injected fault. It
// writes nothing: a plug-in's out-parameters keep what they held before the call, and only the
// result code tells of the failure.
AIErr AIAPI Unimplemented() { return kCantHappenErr; }

using Slot = AIErr(AIAPI*)();
// Large enough for any suite of the catalogue.
struct EmptyTable {
    // A suite's struct is a run of function pointers, so a suite with three functions, as
    // AITextFrameSuite has, would use slots 0 to 2, and one with eight, as AIUserSuite has, slots
    // 0 to 7. A suite with more than 128 functions would be read beyond the array, so raise the
    // number before listing one.
    Slot slots[128];
    // A loop fills the array because an initialiser naming Unimplemented once would leave the
    // other 127 slots null, and a plug-in calling one of those would get no result code.
    EmptyTable() {
        // Taken by reference so that the assignment reaches the array; with a copy the slots would
        // stay uninitialised.
        for (Slot& slot : slots) slot = Unimplemented;
    }
};

}  // namespace

// Call this after the families have registered. Run earlier, it would find the implemented suites
// missing and put the empty table under their names and versions.
void RegisterCatalogueRemainder(SuiteRegistry& registry) {
    // The registry receives this object's address, so it must outlive the call: being static, it
    // is built on the first call and lasts until the program ends. One table can serve all the
    // missing suites because its slots are alike and nothing here writes to it after construction.
    static const EmptyTable kEmpty;
    for (const CatalogueEntry& entry : kCatalogue) {
        // Find needs a place for the table it finds, but the pointer is not used afterwards; the
        // returned code alone decides.
        const void* existing = nullptr;
        // Success, or any error other than kSuiteNotFoundErr, leaves the registry as it was for
        // this row. After RegisterUserServices, for example, the row for kAIUserSuite is found and
        // skipped, so kUserSuite stays in place, while a suite that no family added gets kEmpty.
        if (registry.Find(entry.name, entry.version, &existing) == kSuiteNotFoundErr)
            registry.Add(entry.name, entry.version, &kEmpty);
    }
}

}  // namespace host
