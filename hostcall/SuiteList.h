// Every suite the plug-in acquires, once: its table (Base: what the plug-in frame needs; Own:
// what the plug-in needs; Late: what the host offers only once it has started), its slot, and
// the name and version constants of hostapi/. The slots, the three suite tables and their
// counts are all made from this list.
//   X(table, slot, name, version)
#pragma once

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

// clang-format off
#define ZORLAT_ACQUIRED_SUITES(X) \
    X(Base, kSPAccessSlot, kSPAccessSuite, kSPAccessSuiteVersion) \
    X(Base, kSPPluginsSlot, kSPPluginsSuite, kSPPluginsSuiteVersion) \
    X(Base, kAINotifierSlot, kAINotifierSuite, kAINotifierSuiteVersion) \
    X(Base, kAIContextSlot, kAIContextSuite, kAIContextSuiteVersion) \
    X(Base, kAIUserSlot, kAIUserSuite, kAIUserSuiteVersion) \
    X(Base, kAIFilePathSlot, kAIFilePathSuite, kAIFilePathSuiteVersion) \
    X(Base, kAIFoldersSlot, kAIFoldersSuite, kAIFoldersSuiteVersion) \
    X(Own, kAIFilterSlot, kAIFilterSuite, kAIFilterSuiteVersion) \
    X(Own, kAIArtSlot, kAIArtSuite, kAIArtSuiteVersion) \
    X(Own, kAIDocumentSlot, kAIDocumentSuite, kAIDocumentSuiteVersion) \
    X(Own, kAIFileFormatSlot, kAIFileFormatSuite, kAIFileFormatSuiteVersion) \
    X(Own, kAIMatchingArtSlot, kAIMatchingArtSuite, kAIMatchingArtSuiteVersion) \
    X(Own, kAIMdMemorySlot, kAIMdMemorySuite, kAIMdMemorySuiteVersion) \
    X(Own, kAIMenuSlot, kAIMenuSuite, kAIMenuSuiteVersion) \
    X(Own, kAIDictionarySlot, kAIDictionarySuite, kAIDictionarySuiteVersion) \
    X(Own, kAIDictionaryIteratorSlot, kAIDictionaryIteratorSuite, kAIDictionaryIteratorSuiteVersion) \
    X(Own, kAIPathSlot, kAIPathSuite, kAIPathSuiteVersion) \
    X(Own, kAIPathStyleSlot, kAIPathStyleSuite, kAIPathStyleSuiteVersion) \
    X(Own, kAIPreferenceSlot, kAIPreferenceSuite, kAIPreferenceSuiteVersion) \
    X(Own, kAIToolSlot, kAIToolSuite, kAIToolSuiteVersion) \
    X(Own, kAILayerSlot, kAILayerSuite, kAILayerSuiteVersion) \
    X(Own, kAITimerSlot, kAITimerSuite, kAITimerSuiteVersion) \
    X(Own, kAIRuntimeSlot, kAIRuntimeSuite, kAIRuntimeSuiteVersion) \
    X(Own, kAIUndoSlot, kAIUndoSuite, kAIUndoSuiteVersion) \
    X(Own, kAIUnicodeStringSlot, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion) \
    X(Own, kSPBlocksSlot, kSPBlocksSuite, kSPBlocksSuiteVersion) \
    X(Own, kAITextFrameSlot, kAITextFrameSuite, kAITextFrameSuiteVersion) \
    X(Own, kAIFontSlot, kAIFontSuite, kAIFontSuiteVersion) \
    X(Own, kAIDataFilterSlot, kAIDataFilterSuite, kAIDataFilterSuiteVersion) \
    X(Own, kAIStringFormatUtilsSlot, kAIStringFormatUtilsSuite, kAIStringFormatUtilsSuiteVersion) \
    X(Own, kAIUserInterfaceThemeSlot, kAIUserInterfaceThemeSuite, kAIUserInterfaceThemeSuiteVersion) \
    X(Own, kAIHitTestSlot, kAIHitTestSuite, kAIHitTestSuiteVersion) \
    X(Own, kAIIsolationModeSlot, kAIIsolationModeSuite, kAIIsolationModeSuiteVersion) \
    X(Own, kATEApplicationPaintSlot, kATEApplicationPaintSuite, kATEApplicationPaintSuiteVersion) \
    X(Own, kATECompFontSlot, kATECompFontSuite, kATECompFontSuiteVersion) \
    X(Own, kATECompFontClassSlot, kATECompFontClassSuite, kATECompFontClassSuiteVersion) \
    X(Own, kATECompFontClassSetSlot, kATECompFontClassSetSuite, kATECompFontClassSetSuiteVersion) \
    X(Own, kATECompFontComponentSlot, kATECompFontComponentSuite, kATECompFontComponentSuiteVersion) \
    X(Own, kATECompFontSetSlot, kATECompFontSetSuite, kATECompFontSetSuiteVersion) \
    X(Own, kATEGlyphRunSlot, kATEGlyphRunSuite, kATEGlyphRunSuiteVersion) \
    X(Own, kATEGlyphRunsIteratorSlot, kATEGlyphRunsIteratorSuite, kATEGlyphRunsIteratorSuiteVersion) \
    X(Own, kATEMojiKumiSlot, kATEMojiKumiSuite, kATEMojiKumiSuiteVersion) \
    X(Own, kATEMojiKumiSetSlot, kATEMojiKumiSetSuite, kATEMojiKumiSetSuiteVersion) \
    X(Own, kATETextFrameSlot, kATETextFrameSuite, kATETextFrameSuiteVersion) \
    X(Own, kATETextFramesIteratorSlot, kATETextFramesIteratorSuite, kATETextFramesIteratorSuiteVersion) \
    X(Own, kATETextLineSlot, kATETextLineSuite, kATETextLineSuiteVersion) \
    X(Own, kATETextLinesIteratorSlot, kATETextLinesIteratorSuite, kATETextLinesIteratorSuiteVersion) \
    X(Own, kATETextResourcesSlot, kATETextResourcesSuite, kATETextResourcesSuiteVersion) \
    X(Own, kATEApplicationTextResourcesSlot, kATEApplicationTextResourcesSuite, kATEApplicationTextResourcesSuiteVersion) \
    X(Own, kATEDocumentTextResourcesSlot, kATEDocumentTextResourcesSuite, kATEDocumentTextResourcesSuiteVersion) \
    X(Own, kATEVersionInfoSlot, kATEVersionInfoSuite, kATEVersionInfoSuiteVersion) \
    X(Own, kATEArrayApplicationPaintRefSlot, kATEArrayApplicationPaintRefSuite, kATEArrayApplicationPaintRefSuiteVersion) \
    X(Own, kATEArrayRealSlot, kATEArrayRealSuite, kATEArrayRealSuiteVersion) \
    X(Own, kATEArrayBoolSlot, kATEArrayBoolSuite, kATEArrayBoolSuiteVersion) \
    X(Own, kATEArrayIntegerSlot, kATEArrayIntegerSuite, kATEArrayIntegerSuiteVersion) \
    X(Own, kATEArrayLineCapTypeSlot, kATEArrayLineCapTypeSuite, kATEArrayLineCapTypeSuiteVersion) \
    X(Own, kATEArrayFigureStyleSlot, kATEArrayFigureStyleSuite, kATEArrayFigureStyleSuiteVersion) \
    X(Own, kATEArrayLineJoinTypeSlot, kATEArrayLineJoinTypeSuite, kATEArrayLineJoinTypeSuiteVersion) \
    X(Own, kATEArrayWariChuJustificationSlot, kATEArrayWariChuJustificationSuite, kATEArrayWariChuJustificationSuiteVersion) \
    X(Own, kATEArrayStyleRunAlignmentSlot, kATEArrayStyleRunAlignmentSuite, kATEArrayStyleRunAlignmentSuiteVersion) \
    X(Own, kATEArrayAutoKernTypeSlot, kATEArrayAutoKernTypeSuite, kATEArrayAutoKernTypeSuiteVersion) \
    X(Own, kATEArrayBaselineDirectionSlot, kATEArrayBaselineDirectionSuite, kATEArrayBaselineDirectionSuiteVersion) \
    X(Own, kATEArrayLanguageSlot, kATEArrayLanguageSuite, kATEArrayLanguageSuiteVersion) \
    X(Own, kATEArrayFontCapsOptionSlot, kATEArrayFontCapsOptionSuite, kATEArrayFontCapsOptionSuiteVersion) \
    X(Own, kATEArrayFontBaselineOptionSlot, kATEArrayFontBaselineOptionSuite, kATEArrayFontBaselineOptionSuiteVersion) \
    X(Own, kATEArrayFontOpenTypePositionOptionSlot, kATEArrayFontOpenTypePositionOptionSuite, kATEArrayFontOpenTypePositionOptionSuiteVersion) \
    X(Own, kATEArrayUnderlinePositionSlot, kATEArrayUnderlinePositionSuite, kATEArrayUnderlinePositionSuiteVersion) \
    X(Own, kATEArrayStrikethroughPositionSlot, kATEArrayStrikethroughPositionSuite, kATEArrayStrikethroughPositionSuiteVersion) \
    X(Own, kATEArrayParagraphJustificationSlot, kATEArrayParagraphJustificationSuite, kATEArrayParagraphJustificationSuiteVersion) \
    X(Own, kATEArrayArrayRealSlot, kATEArrayArrayRealSuite, kATEArrayArrayRealSuiteVersion) \
    X(Own, kATEArrayBurasagariTypeSlot, kATEArrayBurasagariTypeSuite, kATEArrayBurasagariTypeSuiteVersion) \
    X(Own, kATEArrayPreferredKinsokuOrderSlot, kATEArrayPreferredKinsokuOrderSuite, kATEArrayPreferredKinsokuOrderSuiteVersion) \
    X(Own, kATEArrayKinsokuRefSlot, kATEArrayKinsokuRefSuite, kATEArrayKinsokuRefSuiteVersion) \
    X(Own, kATEArrayMojiKumiRefSlot, kATEArrayMojiKumiRefSuite, kATEArrayMojiKumiRefSuiteVersion) \
    X(Own, kATEArrayMojiKumiSetRefSlot, kATEArrayMojiKumiSetRefSuite, kATEArrayMojiKumiSetRefSuiteVersion) \
    X(Own, kATEArrayTabStopsRefSlot, kATEArrayTabStopsRefSuite, kATEArrayTabStopsRefSuiteVersion) \
    X(Own, kATEArrayLeadingTypeSlot, kATEArrayLeadingTypeSuite, kATEArrayLeadingTypeSuiteVersion) \
    X(Own, kATEArrayFontRefSlot, kATEArrayFontRefSuite, kATEArrayFontRefSuiteVersion) \
    X(Own, kATEArrayGlyphIDSlot, kATEArrayGlyphIDSuite, kATEArrayGlyphIDSuiteVersion) \
    X(Own, kATEArrayRealPointSlot, kATEArrayRealPointSuite, kATEArrayRealPointSuiteVersion) \
    X(Own, kATEArrayRealMatrixSlot, kATEArrayRealMatrixSuite, kATEArrayRealMatrixSuiteVersion) \
    X(Own, kATEArrayParagraphDirectionSlot, kATEArrayParagraphDirectionSuite, kATEArrayParagraphDirectionSuiteVersion) \
    X(Own, kATEArrayJustificationMethodSlot, kATEArrayJustificationMethodSuite, kATEArrayJustificationMethodSuiteVersion) \
    X(Own, kATEArrayKashidaWidthSlot, kATEArrayKashidaWidthSuite, kATEArrayKashidaWidthSuiteVersion) \
    X(Own, kATEArrayKashidasSlot, kATEArrayKashidasSuite, kATEArrayKashidasSuiteVersion) \
    X(Own, kATEArrayDirOverrideSlot, kATEArrayDirOverrideSuite, kATEArrayDirOverrideSuiteVersion) \
    X(Own, kATEArrayDigitSetSlot, kATEArrayDigitSetSuite, kATEArrayDigitSetSuiteVersion) \
    X(Own, kATEArrayDiacVPosSlot, kATEArrayDiacVPosSuite, kATEArrayDiacVPosSuiteVersion) \
    X(Own, kATECharFeaturesSlot, kATECharFeaturesSuite, kATECharFeaturesSuiteVersion) \
    X(Own, kATECharInspectorSlot, kATECharInspectorSuite, kATECharInspectorSuiteVersion) \
    X(Own, kATECharStyleSlot, kATECharStyleSuite, kATECharStyleSuiteVersion) \
    X(Own, kATECharStylesSlot, kATECharStylesSuite, kATECharStylesSuiteVersion) \
    X(Own, kATECharStylesIteratorSlot, kATECharStylesIteratorSuite, kATECharStylesIteratorSuiteVersion) \
    X(Own, kATEFindSlot, kATEFindSuite, kATEFindSuiteVersion) \
    X(Own, kATEFontSlot, kATEFontSuite, kATEFontSuiteVersion) \
    X(Own, kATEGlyphSlot, kATEGlyphSuite, kATEGlyphSuiteVersion) \
    X(Own, kATEGlyphsSlot, kATEGlyphsSuite, kATEGlyphsSuiteVersion) \
    X(Own, kATEGlyphsIteratorSlot, kATEGlyphsIteratorSuite, kATEGlyphsIteratorSuiteVersion) \
    X(Own, kATEKinsokuSlot, kATEKinsokuSuite, kATEKinsokuSuiteVersion) \
    X(Own, kATEKinsokuSetSlot, kATEKinsokuSetSuite, kATEKinsokuSetSuiteVersion) \
    X(Own, kATEParaFeaturesSlot, kATEParaFeaturesSuite, kATEParaFeaturesSuiteVersion) \
    X(Own, kATEParagraphSlot, kATEParagraphSuite, kATEParagraphSuiteVersion) \
    X(Own, kATEParagraphsIteratorSlot, kATEParagraphsIteratorSuite, kATEParagraphsIteratorSuiteVersion) \
    X(Own, kATEParaInspectorSlot, kATEParaInspectorSuite, kATEParaInspectorSuiteVersion) \
    X(Own, kATEParaStyleSlot, kATEParaStyleSuite, kATEParaStyleSuiteVersion) \
    X(Own, kATEParaStylesSlot, kATEParaStylesSuite, kATEParaStylesSuiteVersion) \
    X(Own, kATEParaStylesIteratorSlot, kATEParaStylesIteratorSuite, kATEParaStylesIteratorSuiteVersion) \
    X(Own, kATESpellSlot, kATESpellSuite, kATESpellSuiteVersion) \
    X(Own, kATEStoriesSlot, kATEStoriesSuite, kATEStoriesSuiteVersion) \
    X(Own, kATEStorySlot, kATEStorySuite, kATEStorySuiteVersion) \
    X(Own, kATETabStopSlot, kATETabStopSuite, kATETabStopSuiteVersion) \
    X(Own, kATETabStopsSlot, kATETabStopsSuite, kATETabStopsSuiteVersion) \
    X(Own, kATETabStopsIteratorSlot, kATETabStopsIteratorSuite, kATETabStopsIteratorSuiteVersion) \
    X(Own, kATETextRangeSlot, kATETextRangeSuite, kATETextRangeSuiteVersion) \
    X(Own, kATETextRangesSlot, kATETextRangesSuite, kATETextRangesSuiteVersion) \
    X(Own, kATETextRangesIteratorSlot, kATETextRangesIteratorSuite, kATETextRangesIteratorSuiteVersion) \
    X(Own, kATETextRunsIteratorSlot, kATETextRunsIteratorSuite, kATETextRunsIteratorSuiteVersion) \
    X(Own, kATEWordsIteratorSlot, kATEWordsIteratorSuite, kATEWordsIteratorSuiteVersion) \
    X(Own, kATEArrayLineSlot, kATEArrayLineSuite, kATEArrayLineSuiteVersion) \
    X(Own, kATEArrayComposerEngineSlot, kATEArrayComposerEngineSuite, kATEArrayComposerEngineSuiteVersion) \
    X(Late, kAICSXSExtensionSlot, kAICSXSExtensionSuite, kAICSXSExtensionSuiteVersion)
// clang-format on
