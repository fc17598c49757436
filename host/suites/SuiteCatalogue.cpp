// The host's catalogue: every suite it serves, by name and version. A suite that no family of
// this host implements is served as a table whose every slot answers kCantHappenErr, so that
// acquiring it works and is counted.
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

// Fills the gaps that the suite families leave in the registry. For each catalogue row it asks the
// registry for that name and version, and where nothing is found it registers one shared table
// whose slots all point to Unimplemented. It has to run after every family, as RegisterAll does;
// run earlier, it would put the stub under suites whose real tables are still to come.
struct CatalogueEntry {
    const char* name;
    int32_t version;
};

// The name and version of a row go to the registry together, and a stub is added under exactly
// that pair. Names are matched as text, so they must be spelt as plug-ins request them; not all
// end in "Suite", as "AI Isolation Mode" shows. A new row is enough to have one more suite
// answered by the stub.
const CatalogueEntry kCatalogue[] = {
    {"SP Access Suite", 3},
    {"SP Plug-ins Suite", 6},
    {"AI Notifier Suite", 4},
    {"AI Context Suite", 9},
    {"AI User Suite", 16},
    {"AI File Path Suite", 6},
    {"AI Folders Suite", 5},
    {"AI Filter Suite", 4},
    {"AI Art Suite", 20},
    {"AI Document Suite", 16},
    {"AI File Format Suite", 14},
    {"AI Matching Art Suite", 7},
    {"AI MdMemory Suite", 3},
    {"AI Menu Suite", 11},
    {"AI Dictionary Suite", 9},
    {"AI Dictionary Iterator Suite", 4},
    {"AI Path Suite", 12},
    {"AI Path Style Suite", 14},
    {"AI Preference Suite", 7},
    {"AI Tool Suite", 18},
    {"AI Layer Suite", 13},
    {"AI Timer Suite", 5},
    {"AI Runtime Suite", 12},
    {"AI Undo Suite", 9},
    {"AI Unicode String Suite", 8},
    {"SP Blocks Suite", 2},
    {"AI Text Frame Suite", 4},
    {"AI Font Suite", 6},
    {"AI Data Filter Suite", 8},
    {"AI String Format Utils Suite", 3},
    {"AI User Interface Theme Suite", 2},
    {"AI Hit Test Suite", 7},
    {"AI Isolation Mode", 6},
    {"ATE ApplicationPaint Suite", 1},
    {"ATE CompFont Suite", 1},
    {"ATE CompFontClass Suite", 1},
    {"ATE CompFontClassSet Suite", 1},
    {"ATE CompFontComponent Suite", 1},
    {"ATE CompFontSet Suite", 1},
    {"ATE GlyphRun Suite", 1},
    {"ATE GlyphRunsIterator Suite", 1},
    {"ATE MojiKumi Suite", 1},
    {"ATE MojiKumiSet Suite", 1},
    {"ATE TextFrame Suite", 101},
    {"ATE TextFramesIterator Suite", 1},
    {"ATE TextLine Suite", 2},
    {"ATE TextLinesIterator Suite", 1},
    {"ATE TextResources Suite", 1},
    {"ATE ApplicationTextResources Suite", 1},
    {"ATE DocumentTextResources Suite", 101},
    {"ATE VersionInfo Suite", 1},
    {"ATE ArrayApplicationPaintRef Suite", 1},
    {"ATE ArrayReal Suite", 1},
    {"ATE ArrayBool Suite", 1},
    {"ATE ArrayInteger Suite", 1},
    {"ATE ArrayLineCapType Suite", 1},
    {"ATE ArrayFigureStyle Suite", 1},
    {"ATE ArrayLineJoinType Suite", 1},
    {"ATE ArrayWariChuJustification Suite", 1},
    {"ATE ArrayStyleRunAlignment Suite", 1},
    {"ATE ArrayAutoKernType Suite", 1},
    {"ATE ArrayBaselineDirection Suite", 1},
    {"ATE ArrayLanguage Suite", 1},
    {"ATE ArrayFontCapsOption Suite", 1},
    {"ATE ArrayFontBaselineOption Suite", 1},
    {"ATE ArrayFontOpenTypePositionOption Suite", 1},
    {"ATE ArrayUnderlinePosition Suite", 1},
    {"ATE ArrayStrikethroughPosition Suite", 1},
    {"ATE ArrayParagraphJustification Suite", 1},
    {"ATE ArrayArrayReal Suite", 1},
    {"ATE ArrayBurasagariType Suite", 1},
    {"ATE ArrayPreferredKinsokuOrder Suite", 1},
    {"ATE ArrayKinsokuRef Suite", 1},
    {"ATE ArrayMojiKumiRef Suite", 1},
    {"ATE ArrayMojiKumiSetRef Suite", 1},
    {"ATE ArrayTabStopsRef Suite", 1},
    {"ATE ArrayLeadingType Suite", 1},
    {"ATE ArrayFontRef Suite", 1},
    {"ATE ArrayGlyphID Suite", 1},
    {"ATE ArrayRealPoint Suite", 1},
    {"ATE ArrayRealMatrix Suite", 1},
    {"ATE ArrayParagraphDirection Suite", 1},
    {"ATE ArrayJustificationMethod Suite", 1},
    {"ATE ArrayKashidaWidth Suite", 1},
    {"ATE ArrayKashidas Suite", 1},
    {"ATE ArrayDirOverride Suite", 1},
    {"ATE ArrayDigitSet Suite", 1},
    {"ATE ArrayDiacVPos Suite", 1},
    {"ATE CharFeatures Suite", 102},
    {"ATE CharInspector Suite", 102},
    {"ATE CharStyle Suite", 1},
    {"ATE CharStyles Suite", 1},
    {"ATE CharStylesIterator Suite", 1},
    {"ATE Find Suite", 101},
    {"ATE Font Suite", 1},
    {"ATE Glyph Suite", 1},
    {"ATE Glyphs Suite", 1},
    {"ATE GlyphsIterator Suite", 1},
    {"ATE Kinsoku Suite", 1},
    {"ATE KinsokuSet Suite", 1},
    {"ATE ParaFeatures Suite", 101},
    {"ATE Paragraph Suite", 1},
    {"ATE ParagraphsIterator Suite", 1},
    {"ATE ParaInspector Suite", 101},
    {"ATE ParaStyle Suite", 1},
    {"ATE ParaStyles Suite", 1},
    {"ATE ParaStylesIterator Suite", 1},
    {"ATE Spell Suite", 101},
    {"ATE Stories Suite", 1},
    {"ATE Story Suite", 1},
    {"ATE TabStop Suite", 1},
    {"ATE TabStops Suite", 1},
    {"ATE TabStopsIterator Suite", 1},
    {"ATE TextRange Suite", 1},
    {"ATE TextRanges Suite", 1},
    {"ATE TextRangesIterator Suite", 1},
    {"ATE TextRunsIterator Suite", 1},
    {"ATE WordsIterator Suite", 1},
    {"ATE ArrayLine Suite", 1},
    {"ATE ArrayComposerEngine Suite", 1},
    {"AI CSXS Extension Suite", 4},
};

// Does not pass through SUITE_CALL, so it takes no part in fault injection and needs no current
// HostApp. It writes no output parameters: a caller's result variables keep whatever they held
// before.
AIErr AIAPI Unimplemented() { return kCantHappenErr; }

using Slot = AIErr(AIAPI*)();
// Large enough for any suite of the catalogue.
struct EmptyTable {
    // A suite struct with more than 128 functions would be read past the end of this array, so
    // raise the size before adding such a suite to the catalogue.
    Slot slots[128];
    // Every slot gets a function, leaving none null, so a plug-in that calls a slot without
    // testing it receives an error code instead of jumping to address zero.
    EmptyTable() {
        for (Slot& slot : slots) slot = Unimplemented;
    }
};

}  // namespace

void RegisterCatalogueRemainder(SuiteRegistry& registry) {
    // Static because the registry is given its address, which must stay valid after this function
    // returns. One table serves all the stubs, since their slots behave alike and it is never
    // changed.
    static const EmptyTable kEmpty;
    for (const CatalogueEntry& entry : kCatalogue) {
        // Needed only to satisfy Find; the table it may point to is not used, just the result
        // code.
        const void* existing = nullptr;
        // Only kSuiteNotFoundErr leads to a stub. A row that a family has already registered is
        // left alone, so the real table is the one plug-ins acquire.
        if (registry.Find(entry.name, entry.version, &existing) == kSuiteNotFoundErr)
            registry.Add(entry.name, entry.version, &kEmpty);
    }
}

}  // namespace host
