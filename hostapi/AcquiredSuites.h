#ifndef HOSTAPI_ACQUIREDSUITES_H
#define HOSTAPI_ACQUIREDSUITES_H

/* Names and versions of the host's suites that a plug-in may acquire without calling: the text
   engine's and the application's other tables, whose functions this interface does not declare.
   A plug-in that holds them keeps the host's text engine and filters loaded for its lifetime. */

#define kAIFilterSuite "AI Filter Suite"
#define kAIFilterSuiteVersion 4
#define kAIFileFormatSuite "AI File Format Suite"
#define kAIFileFormatSuiteVersion 14
#define kAIDictionaryIteratorSuite "AI Dictionary Iterator Suite"
#define kAIDictionaryIteratorSuiteVersion 4
#define kAIRuntimeSuite "AI Runtime Suite"
#define kAIRuntimeSuiteVersion 12
#define kAIDataFilterSuite "AI Data Filter Suite"
#define kAIDataFilterSuiteVersion 8
#define kAIUserInterfaceThemeSuite "AI User Interface Theme Suite"
#define kAIUserInterfaceThemeSuiteVersion 2
#define kATEApplicationPaintSuite "ATE ApplicationPaint Suite"
#define kATEApplicationPaintSuiteVersion 1
#define kATECompFontSuite "ATE CompFont Suite"
#define kATECompFontSuiteVersion 1
#define kATECompFontClassSuite "ATE CompFontClass Suite"
#define kATECompFontClassSuiteVersion 1
#define kATECompFontClassSetSuite "ATE CompFontClassSet Suite"
#define kATECompFontClassSetSuiteVersion 1
#define kATECompFontComponentSuite "ATE CompFontComponent Suite"
#define kATECompFontComponentSuiteVersion 1
#define kATECompFontSetSuite "ATE CompFontSet Suite"
#define kATECompFontSetSuiteVersion 1
#define kATEGlyphRunSuite "ATE GlyphRun Suite"
#define kATEGlyphRunSuiteVersion 1
#define kATEGlyphRunsIteratorSuite "ATE GlyphRunsIterator Suite"
#define kATEGlyphRunsIteratorSuiteVersion 1
#define kATEMojiKumiSuite "ATE MojiKumi Suite"
#define kATEMojiKumiSuiteVersion 1
#define kATEMojiKumiSetSuite "ATE MojiKumiSet Suite"
#define kATEMojiKumiSetSuiteVersion 1
#define kATETextFrameSuite "ATE TextFrame Suite"
#define kATETextFrameSuiteVersion 101
#define kATETextFramesIteratorSuite "ATE TextFramesIterator Suite"
#define kATETextFramesIteratorSuiteVersion 1
#define kATETextLineSuite "ATE TextLine Suite"
#define kATETextLineSuiteVersion 2
#define kATETextLinesIteratorSuite "ATE TextLinesIterator Suite"
#define kATETextLinesIteratorSuiteVersion 1
#define kATETextResourcesSuite "ATE TextResources Suite"
#define kATETextResourcesSuiteVersion 1
#define kATEApplicationTextResourcesSuite "ATE ApplicationTextResources Suite"
#define kATEApplicationTextResourcesSuiteVersion 1
#define kATEDocumentTextResourcesSuite "ATE DocumentTextResources Suite"
#define kATEDocumentTextResourcesSuiteVersion 101
#define kATEVersionInfoSuite "ATE VersionInfo Suite"
#define kATEVersionInfoSuiteVersion 1
#define kATEArrayApplicationPaintRefSuite "ATE ArrayApplicationPaintRef Suite"
#define kATEArrayApplicationPaintRefSuiteVersion 1
#define kATEArrayRealSuite "ATE ArrayReal Suite"
#define kATEArrayRealSuiteVersion 1
#define kATEArrayBoolSuite "ATE ArrayBool Suite"
#define kATEArrayBoolSuiteVersion 1
#define kATEArrayIntegerSuite "ATE ArrayInteger Suite"
#define kATEArrayIntegerSuiteVersion 1
#define kATEArrayLineCapTypeSuite "ATE ArrayLineCapType Suite"
#define kATEArrayLineCapTypeSuiteVersion 1
#define kATEArrayFigureStyleSuite "ATE ArrayFigureStyle Suite"
#define kATEArrayFigureStyleSuiteVersion 1
#define kATEArrayLineJoinTypeSuite "ATE ArrayLineJoinType Suite"
#define kATEArrayLineJoinTypeSuiteVersion 1
#define kATEArrayWariChuJustificationSuite "ATE ArrayWariChuJustification Suite"
#define kATEArrayWariChuJustificationSuiteVersion 1
#define kATEArrayStyleRunAlignmentSuite "ATE ArrayStyleRunAlignment Suite"
#define kATEArrayStyleRunAlignmentSuiteVersion 1
#define kATEArrayAutoKernTypeSuite "ATE ArrayAutoKernType Suite"
#define kATEArrayAutoKernTypeSuiteVersion 1
#define kATEArrayBaselineDirectionSuite "ATE ArrayBaselineDirection Suite"
#define kATEArrayBaselineDirectionSuiteVersion 1
#define kATEArrayLanguageSuite "ATE ArrayLanguage Suite"
#define kATEArrayLanguageSuiteVersion 1
#define kATEArrayFontCapsOptionSuite "ATE ArrayFontCapsOption Suite"
#define kATEArrayFontCapsOptionSuiteVersion 1
#define kATEArrayFontBaselineOptionSuite "ATE ArrayFontBaselineOption Suite"
#define kATEArrayFontBaselineOptionSuiteVersion 1
#define kATEArrayFontOpenTypePositionOptionSuite "ATE ArrayFontOpenTypePositionOption Suite"
#define kATEArrayFontOpenTypePositionOptionSuiteVersion 1
#define kATEArrayUnderlinePositionSuite "ATE ArrayUnderlinePosition Suite"
#define kATEArrayUnderlinePositionSuiteVersion 1
#define kATEArrayStrikethroughPositionSuite "ATE ArrayStrikethroughPosition Suite"
#define kATEArrayStrikethroughPositionSuiteVersion 1
#define kATEArrayParagraphJustificationSuite "ATE ArrayParagraphJustification Suite"
#define kATEArrayParagraphJustificationSuiteVersion 1
#define kATEArrayArrayRealSuite "ATE ArrayArrayReal Suite"
#define kATEArrayArrayRealSuiteVersion 1
#define kATEArrayBurasagariTypeSuite "ATE ArrayBurasagariType Suite"
#define kATEArrayBurasagariTypeSuiteVersion 1
#define kATEArrayPreferredKinsokuOrderSuite "ATE ArrayPreferredKinsokuOrder Suite"
#define kATEArrayPreferredKinsokuOrderSuiteVersion 1
#define kATEArrayKinsokuRefSuite "ATE ArrayKinsokuRef Suite"
#define kATEArrayKinsokuRefSuiteVersion 1
#define kATEArrayMojiKumiRefSuite "ATE ArrayMojiKumiRef Suite"
#define kATEArrayMojiKumiRefSuiteVersion 1
#define kATEArrayMojiKumiSetRefSuite "ATE ArrayMojiKumiSetRef Suite"
#define kATEArrayMojiKumiSetRefSuiteVersion 1
#define kATEArrayTabStopsRefSuite "ATE ArrayTabStopsRef Suite"
#define kATEArrayTabStopsRefSuiteVersion 1
#define kATEArrayLeadingTypeSuite "ATE ArrayLeadingType Suite"
#define kATEArrayLeadingTypeSuiteVersion 1
#define kATEArrayFontRefSuite "ATE ArrayFontRef Suite"
#define kATEArrayFontRefSuiteVersion 1
#define kATEArrayGlyphIDSuite "ATE ArrayGlyphID Suite"
#define kATEArrayGlyphIDSuiteVersion 1
#define kATEArrayRealPointSuite "ATE ArrayRealPoint Suite"
#define kATEArrayRealPointSuiteVersion 1
#define kATEArrayRealMatrixSuite "ATE ArrayRealMatrix Suite"
#define kATEArrayRealMatrixSuiteVersion 1
#define kATEArrayParagraphDirectionSuite "ATE ArrayParagraphDirection Suite"
#define kATEArrayParagraphDirectionSuiteVersion 1
#define kATEArrayJustificationMethodSuite "ATE ArrayJustificationMethod Suite"
#define kATEArrayJustificationMethodSuiteVersion 1
#define kATEArrayKashidaWidthSuite "ATE ArrayKashidaWidth Suite"
#define kATEArrayKashidaWidthSuiteVersion 1
#define kATEArrayKashidasSuite "ATE ArrayKashidas Suite"
#define kATEArrayKashidasSuiteVersion 1
#define kATEArrayDirOverrideSuite "ATE ArrayDirOverride Suite"
#define kATEArrayDirOverrideSuiteVersion 1
#define kATEArrayDigitSetSuite "ATE ArrayDigitSet Suite"
#define kATEArrayDigitSetSuiteVersion 1
#define kATEArrayDiacVPosSuite "ATE ArrayDiacVPos Suite"
#define kATEArrayDiacVPosSuiteVersion 1
#define kATECharInspectorSuite "ATE CharInspector Suite"
#define kATECharInspectorSuiteVersion 102
#define kATECharStyleSuite "ATE CharStyle Suite"
#define kATECharStyleSuiteVersion 1
#define kATECharStylesSuite "ATE CharStyles Suite"
#define kATECharStylesSuiteVersion 1
#define kATECharStylesIteratorSuite "ATE CharStylesIterator Suite"
#define kATECharStylesIteratorSuiteVersion 1
#define kATEFindSuite "ATE Find Suite"
#define kATEFindSuiteVersion 101
#define kATEGlyphSuite "ATE Glyph Suite"
#define kATEGlyphSuiteVersion 1
#define kATEGlyphsSuite "ATE Glyphs Suite"
#define kATEGlyphsSuiteVersion 1
#define kATEGlyphsIteratorSuite "ATE GlyphsIterator Suite"
#define kATEGlyphsIteratorSuiteVersion 1
#define kATEKinsokuSuite "ATE Kinsoku Suite"
#define kATEKinsokuSuiteVersion 1
#define kATEKinsokuSetSuite "ATE KinsokuSet Suite"
#define kATEKinsokuSetSuiteVersion 1
#define kATEParaFeaturesSuite "ATE ParaFeatures Suite"
#define kATEParaFeaturesSuiteVersion 101
#define kATEParagraphSuite "ATE Paragraph Suite"
#define kATEParagraphSuiteVersion 1
#define kATEParagraphsIteratorSuite "ATE ParagraphsIterator Suite"
#define kATEParagraphsIteratorSuiteVersion 1
#define kATEParaInspectorSuite "ATE ParaInspector Suite"
#define kATEParaInspectorSuiteVersion 101
#define kATEParaStyleSuite "ATE ParaStyle Suite"
#define kATEParaStyleSuiteVersion 1
#define kATEParaStylesSuite "ATE ParaStyles Suite"
#define kATEParaStylesSuiteVersion 1
#define kATEParaStylesIteratorSuite "ATE ParaStylesIterator Suite"
#define kATEParaStylesIteratorSuiteVersion 1
#define kATESpellSuite "ATE Spell Suite"
#define kATESpellSuiteVersion 101
#define kATEStoriesSuite "ATE Stories Suite"
#define kATEStoriesSuiteVersion 1
#define kATEStorySuite "ATE Story Suite"
#define kATEStorySuiteVersion 1
#define kATETabStopSuite "ATE TabStop Suite"
#define kATETabStopSuiteVersion 1
#define kATETabStopsSuite "ATE TabStops Suite"
#define kATETabStopsSuiteVersion 1
#define kATETabStopsIteratorSuite "ATE TabStopsIterator Suite"
#define kATETabStopsIteratorSuiteVersion 1
#define kATETextRangesSuite "ATE TextRanges Suite"
#define kATETextRangesSuiteVersion 1
#define kATETextRangesIteratorSuite "ATE TextRangesIterator Suite"
#define kATETextRangesIteratorSuiteVersion 1
#define kATETextRunsIteratorSuite "ATE TextRunsIterator Suite"
#define kATETextRunsIteratorSuiteVersion 1
#define kATEWordsIteratorSuite "ATE WordsIterator Suite"
#define kATEWordsIteratorSuiteVersion 1
#define kATEArrayLineSuite "ATE ArrayLine Suite"
#define kATEArrayLineSuiteVersion 1
#define kATEArrayComposerEngineSuite "ATE ArrayComposerEngine Suite"
#define kATEArrayComposerEngineSuiteVersion 1

#endif
