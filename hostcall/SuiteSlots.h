// One slot per suite the plug-in acquires, in the order of its three suite tables.
#pragma once

namespace zorlat {

enum SuiteSlot : int {
    kSPAccessSlot,                            // "SP Access Suite" 3
    kSPPluginsSlot,                           // "SP Plug-ins Suite" 6
    kAINotifierSlot,                          // "AI Notifier Suite" 4
    kAIContextSlot,                           // "AI Context Suite" 9
    kAIUserSlot,                              // "AI User Suite" 16
    kAIFilePathSlot,                          // "AI File Path Suite" 6
    kAIFoldersSlot,                           // "AI Folders Suite" 5
    kAIFilterSlot,                            // "AI Filter Suite" 4
    kAIArtSlot,                               // "AI Art Suite" 20
    kAIDocumentSlot,                          // "AI Document Suite" 16
    kAIFileFormatSlot,                        // "AI File Format Suite" 14
    kAIMatchingArtSlot,                       // "AI Matching Art Suite" 7
    kAIMdMemorySlot,                          // "AI MdMemory Suite" 3
    kAIMenuSlot,                              // "AI Menu Suite" 11
    kAIDictionarySlot,                        // "AI Dictionary Suite" 9
    kAIDictionaryIteratorSlot,                // "AI Dictionary Iterator Suite" 4
    kAIPathSlot,                              // "AI Path Suite" 12
    kAIPathStyleSlot,                         // "AI Path Style Suite" 14
    kAIPreferenceSlot,                        // "AI Preference Suite" 7
    kAIToolSlot,                              // "AI Tool Suite" 18
    kAILayerSlot,                             // "AI Layer Suite" 13
    kAITimerSlot,                             // "AI Timer Suite" 5
    kAIRuntimeSlot,                           // "AI Runtime Suite" 12
    kAIUndoSlot,                              // "AI Undo Suite" 9
    kAIUnicodeStringSlot,                     // "AI Unicode String Suite" 8
    kSPBlocksSlot,                            // "SP Blocks Suite" 2
    kAITextFrameSlot,                         // "AI Text Frame Suite" 4
    kAIFontSlot,                              // "AI Font Suite" 6
    kAIDataFilterSlot,                        // "AI Data Filter Suite" 8
    kAIStringFormatUtilsSlot,                 // "AI String Format Utils Suite" 3
    kAIUserInterfaceThemeSlot,                // "AI User Interface Theme Suite" 2
    kAIHitTestSlot,                           // "AI Hit Test Suite" 7
    kAIIsolationModeSlot,                     // "AI Isolation Mode" 6
    kATEApplicationPaintSlot,                 // "ATE ApplicationPaint Suite" 1
    kATECompFontSlot,                         // "ATE CompFont Suite" 1
    kATECompFontClassSlot,                    // "ATE CompFontClass Suite" 1
    kATECompFontClassSetSlot,                 // "ATE CompFontClassSet Suite" 1
    kATECompFontComponentSlot,                // "ATE CompFontComponent Suite" 1
    kATECompFontSetSlot,                      // "ATE CompFontSet Suite" 1
    kATEGlyphRunSlot,                         // "ATE GlyphRun Suite" 1
    kATEGlyphRunsIteratorSlot,                // "ATE GlyphRunsIterator Suite" 1
    kATEMojiKumiSlot,                         // "ATE MojiKumi Suite" 1
    kATEMojiKumiSetSlot,                      // "ATE MojiKumiSet Suite" 1
    kATETextFrameSlot,                        // "ATE TextFrame Suite" 101
    kATETextFramesIteratorSlot,               // "ATE TextFramesIterator Suite" 1
    kATETextLineSlot,                         // "ATE TextLine Suite" 2
    kATETextLinesIteratorSlot,                // "ATE TextLinesIterator Suite" 1
    kATETextResourcesSlot,                    // "ATE TextResources Suite" 1
    kATEApplicationTextResourcesSlot,         // "ATE ApplicationTextResources Suite" 1
    kATEDocumentTextResourcesSlot,            // "ATE DocumentTextResources Suite" 101
    kATEVersionInfoSlot,                      // "ATE VersionInfo Suite" 1
    kATEArrayApplicationPaintRefSlot,         // "ATE ArrayApplicationPaintRef Suite" 1
    kATEArrayRealSlot,                        // "ATE ArrayReal Suite" 1
    kATEArrayBoolSlot,                        // "ATE ArrayBool Suite" 1
    kATEArrayIntegerSlot,                     // "ATE ArrayInteger Suite" 1
    kATEArrayLineCapTypeSlot,                 // "ATE ArrayLineCapType Suite" 1
    kATEArrayFigureStyleSlot,                 // "ATE ArrayFigureStyle Suite" 1
    kATEArrayLineJoinTypeSlot,                // "ATE ArrayLineJoinType Suite" 1
    kATEArrayWariChuJustificationSlot,        // "ATE ArrayWariChuJustification Suite" 1
    kATEArrayStyleRunAlignmentSlot,           // "ATE ArrayStyleRunAlignment Suite" 1
    kATEArrayAutoKernTypeSlot,                // "ATE ArrayAutoKernType Suite" 1
    kATEArrayBaselineDirectionSlot,           // "ATE ArrayBaselineDirection Suite" 1
    kATEArrayLanguageSlot,                    // "ATE ArrayLanguage Suite" 1
    kATEArrayFontCapsOptionSlot,              // "ATE ArrayFontCapsOption Suite" 1
    kATEArrayFontBaselineOptionSlot,          // "ATE ArrayFontBaselineOption Suite" 1
    kATEArrayFontOpenTypePositionOptionSlot,  // "ATE ArrayFontOpenTypePositionOption Suite" 1
    kATEArrayUnderlinePositionSlot,           // "ATE ArrayUnderlinePosition Suite" 1
    kATEArrayStrikethroughPositionSlot,       // "ATE ArrayStrikethroughPosition Suite" 1
    kATEArrayParagraphJustificationSlot,      // "ATE ArrayParagraphJustification Suite" 1
    kATEArrayArrayRealSlot,                   // "ATE ArrayArrayReal Suite" 1
    kATEArrayBurasagariTypeSlot,              // "ATE ArrayBurasagariType Suite" 1
    kATEArrayPreferredKinsokuOrderSlot,       // "ATE ArrayPreferredKinsokuOrder Suite" 1
    kATEArrayKinsokuRefSlot,                  // "ATE ArrayKinsokuRef Suite" 1
    kATEArrayMojiKumiRefSlot,                 // "ATE ArrayMojiKumiRef Suite" 1
    kATEArrayMojiKumiSetRefSlot,              // "ATE ArrayMojiKumiSetRef Suite" 1
    kATEArrayTabStopsRefSlot,                 // "ATE ArrayTabStopsRef Suite" 1
    kATEArrayLeadingTypeSlot,                 // "ATE ArrayLeadingType Suite" 1
    kATEArrayFontRefSlot,                     // "ATE ArrayFontRef Suite" 1
    kATEArrayGlyphIDSlot,                     // "ATE ArrayGlyphID Suite" 1
    kATEArrayRealPointSlot,                   // "ATE ArrayRealPoint Suite" 1
    kATEArrayRealMatrixSlot,                  // "ATE ArrayRealMatrix Suite" 1
    kATEArrayParagraphDirectionSlot,          // "ATE ArrayParagraphDirection Suite" 1
    kATEArrayJustificationMethodSlot,         // "ATE ArrayJustificationMethod Suite" 1
    kATEArrayKashidaWidthSlot,                // "ATE ArrayKashidaWidth Suite" 1
    kATEArrayKashidasSlot,                    // "ATE ArrayKashidas Suite" 1
    kATEArrayDirOverrideSlot,                 // "ATE ArrayDirOverride Suite" 1
    kATEArrayDigitSetSlot,                    // "ATE ArrayDigitSet Suite" 1
    kATEArrayDiacVPosSlot,                    // "ATE ArrayDiacVPos Suite" 1
    kATECharFeaturesSlot,                     // "ATE CharFeatures Suite" 102
    kATECharInspectorSlot,                    // "ATE CharInspector Suite" 102
    kATECharStyleSlot,                        // "ATE CharStyle Suite" 1
    kATECharStylesSlot,                       // "ATE CharStyles Suite" 1
    kATECharStylesIteratorSlot,               // "ATE CharStylesIterator Suite" 1
    kATEFindSlot,                             // "ATE Find Suite" 101
    kATEFontSlot,                             // "ATE Font Suite" 1
    kATEGlyphSlot,                            // "ATE Glyph Suite" 1
    kATEGlyphsSlot,                           // "ATE Glyphs Suite" 1
    kATEGlyphsIteratorSlot,                   // "ATE GlyphsIterator Suite" 1
    kATEKinsokuSlot,                          // "ATE Kinsoku Suite" 1
    kATEKinsokuSetSlot,                       // "ATE KinsokuSet Suite" 1
    kATEParaFeaturesSlot,                     // "ATE ParaFeatures Suite" 101
    kATEParagraphSlot,                        // "ATE Paragraph Suite" 1
    kATEParagraphsIteratorSlot,               // "ATE ParagraphsIterator Suite" 1
    kATEParaInspectorSlot,                    // "ATE ParaInspector Suite" 101
    kATEParaStyleSlot,                        // "ATE ParaStyle Suite" 1
    kATEParaStylesSlot,                       // "ATE ParaStyles Suite" 1
    kATEParaStylesIteratorSlot,               // "ATE ParaStylesIterator Suite" 1
    kATESpellSlot,                            // "ATE Spell Suite" 101
    kATEStoriesSlot,                          // "ATE Stories Suite" 1
    kATEStorySlot,                            // "ATE Story Suite" 1
    kATETabStopSlot,                          // "ATE TabStop Suite" 1
    kATETabStopsSlot,                         // "ATE TabStops Suite" 1
    kATETabStopsIteratorSlot,                 // "ATE TabStopsIterator Suite" 1
    kATETextRangeSlot,                        // "ATE TextRange Suite" 1
    kATETextRangesSlot,                       // "ATE TextRanges Suite" 1
    kATETextRangesIteratorSlot,               // "ATE TextRangesIterator Suite" 1
    kATETextRunsIteratorSlot,                 // "ATE TextRunsIterator Suite" 1
    kATEWordsIteratorSlot,                    // "ATE WordsIterator Suite" 1
    kATEArrayLineSlot,                        // "ATE ArrayLine Suite" 1
    kATEArrayComposerEngineSlot,              // "ATE ArrayComposerEngine Suite" 1
    kAICSXSExtensionSlot,                     // "AI CSXS Extension Suite" 4
    kSuiteSlotCount
};

}  // namespace zorlat
