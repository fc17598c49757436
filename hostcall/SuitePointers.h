// The process-wide suite pointers: one per row of the suite tables, null while that suite is
// not held. Typed accessors exist for the suites the plug-in calls; only hostcall/ uses them,
// and the plug-in above calls the host through the typed doors (ArtCalls, LayerCalls, ...).
//
// Which suite may be absent: every suite of the base and own tables is held from start-up to
// shut-down, and the entry point hands a message to the plug-in object only while they are, so
// the doors call them without asking. The late suite alone may be missing while the plug-in
// runs; its door (ExtensionCalls) asks, and answers kSuiteNotHeldErr.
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
#include "AITextFrameSuite.h"
#include "AITimerSuite.h"
#include "AIToolSuite.h"
#include "AIUndoSuite.h"
#include "AIUnicodeStringSuite.h"
#include "AIUserSuite.h"
#include "ATECharFeaturesSuite.h"
#include "ATEFontSuite.h"
#include "ATETextRangeSuite.h"
#include "SPAccessSuite.h"
#include "SPBasicSuite.h"
#include "SPBlocksSuite.h"
#include "SPPluginsSuite.h"
#include "hostcall/HostResult.h"
#include "hostcall/SuiteSlots.h"

namespace zorlat {

// What a door answers for a call of a suite that is not held.
inline constexpr AIErr kSuiteNotHeldErr = AI_FOURCC('S', 'N', 'H', '!');

// Indexed by SuiteSlot. Entries are untyped, so whoever fills one must store the suite that
// belongs to that slot.
extern const void* gSuitePointers[kSuiteSlotCount];
// The host's basic suite, refreshed from every message.
extern SPBasicSuite* sSPBasic;

// Reads the table on each call, so a suite acquired or dropped later is seen at once; callers
// should not keep the result across such a change. The cast is unchecked: Suite must be the type
// that belongs to the slot, and slot must lie below kSuiteSlotCount.
template <typename Suite>
inline const Suite* HeldSuite(SuiteSlot slot) {
    return static_cast<const Suite*>(gSuitePointers[slot]);
}

// The accessors from here on tie one suite type to its slot, so callers never write the cast
// themselves. Each returns null while its suite is not held.
inline const SPAccessSuite* sSPAccess() { return HeldSuite<SPAccessSuite>(kSPAccessSlot); }
inline const SPPluginsSuite* sSPPlugins() { return HeldSuite<SPPluginsSuite>(kSPPluginsSlot); }
inline const AINotifierSuite* sAINotifier() { return HeldSuite<AINotifierSuite>(kAINotifierSlot); }
inline const AIContextSuite* sAIContext() { return HeldSuite<AIContextSuite>(kAIContextSlot); }
inline const AIUserSuite* sAIUser() { return HeldSuite<AIUserSuite>(kAIUserSlot); }
// HostPath deletes its path through this suite; when it is null, the path is dropped without being
// deleted.
inline const AIFilePathSuite* sAIFilePath() { return HeldSuite<AIFilePathSuite>(kAIFilePathSlot); }
inline const AIFoldersSuite* sAIFolders() { return HeldSuite<AIFoldersSuite>(kAIFoldersSlot); }
// UnicodeText uses this both ways: conversions throw kSuiteNotFoundErr on null, while Reset just
// forgets the string.
inline const AIUnicodeStringSuite* sAIUnicodeString() {
    return HeldSuite<AIUnicodeStringSuite>(kAIUnicodeStringSlot);
}
// HostBlock frees its memory here, so the suite has to stay held for as long as such blocks live.
inline const SPBlocksSuite* sSPBlocks() { return HeldSuite<SPBlocksSuite>(kSPBlocksSlot); }
inline const AIArtSuite* sAIArt() { return HeldSuite<AIArtSuite>(kAIArtSlot); }
inline const AIDocumentSuite* sAIDocument() { return HeldSuite<AIDocumentSuite>(kAIDocumentSlot); }
// On null, CheckedQuery throws and Query returns false.
inline const AIMatchingArtSuite* sAIMatchingArt() {
    return HeldSuite<AIMatchingArtSuite>(kAIMatchingArtSlot);
}
// Gives back the blocks MatchingArtList owns. Reset leaves the block to the host when this is
// null.
inline const AIMdMemorySuite* sAIMdMemory() { return HeldSuite<AIMdMemorySuite>(kAIMdMemorySlot); }
// ReleaseDictionary skips the release when this is null, so dictionary references should go before
// the suite does.
inline const AIDictionarySuite* sAIDictionary() {
    return HeldSuite<AIDictionarySuite>(kAIDictionarySlot);
}
inline const AIPathSuite* sAIPath() { return HeldSuite<AIPathSuite>(kAIPathSlot); }
inline const AIPathStyleSuite* sAIPathStyle() {
    return HeldSuite<AIPathStyleSuite>(kAIPathStyleSlot);
}
inline const AIPreferenceSuite* sAIPreference() {
    return HeldSuite<AIPreferenceSuite>(kAIPreferenceSlot);
}
inline const AILayerSuite* sAILayer() { return HeldSuite<AILayerSuite>(kAILayerSlot); }
// Reads the "AI Text Frame Suite" slot, not kATETextFrameSlot, which stands for a different suite
// with a similar name.
inline const AITextFrameSuite* sAITextFrame() {
    return HeldSuite<AITextFrameSuite>(kAITextFrameSlot);
}
// Likewise separate from sATEFont below, which serves the text engine's font references.
inline const AIFontSuite* sAIFont() { return HeldSuite<AIFontSuite>(kAIFontSlot); }
inline const AIIsolationModeSuite* sAIIsolationMode() {
    return HeldSuite<AIIsolationModeSuite>(kAIIsolationModeSlot);
}
// TextRangeRef, CharFeaturesRef and TextFontRef release through this and the next two accessors,
// and skip the release when the suite is null.
inline const ATETextRangeSuite* sATETextRange() {
    return HeldSuite<ATETextRangeSuite>(kATETextRangeSlot);
}
inline const ATECharFeaturesSuite* sATECharFeatures() {
    return HeldSuite<ATECharFeaturesSuite>(kATECharFeaturesSlot);
}
inline const ATEFontSuite* sATEFont() { return HeldSuite<ATEFontSuite>(kATEFontSlot); }

inline const AIMenuSuite* sAIMenu() { return HeldSuite<AIMenuSuite>(kAIMenuSlot); }
inline const AIToolSuite* sAITool() { return HeldSuite<AIToolSuite>(kAIToolSlot); }
inline const AITimerSuite* sAITimer() { return HeldSuite<AITimerSuite>(kAITimerSlot); }
inline const AIUndoSuite* sAIUndo() { return HeldSuite<AIUndoSuite>(kAIUndoSlot); }
inline const AIHitTestSuite* sAIHitTest() { return HeldSuite<AIHitTestSuite>(kAIHitTestSlot); }
// Late: held only once the host has finished starting; null before and after.
inline const AICSXSExtensionSuite* sAICSXSExtension() {
    return HeldSuite<AICSXSExtensionSuite>(kAICSXSExtensionSlot);
}

}  // namespace zorlat

namespace zorlat {

// The plug-in's door to the basic suite, which every message brings: suites are acquired into
// and released from their slot's pointer.
struct BasicCalls {
    // Every message brings the basic suite; the entry point hands it over first.
    static void Take(SPBasicSuite* basic) { sSPBasic = basic; }
    // Whether a message has brought the basic suite.
    static bool Held() { return sSPBasic != nullptr; }
    // Fills *place with the suite's table; the caller releases it under the same name and
    // version. Answers kCantHappenErr before any message has brought the basic suite.
    static HostStatus AcquireSuite(const char* name, int32_t version, const void** place) {
        if (!sSPBasic) return HostStatus(kCantHappenErr);
        return HostStatus(sSPBasic->AcquireSuite(name, version, place));
    }
    static HostStatus ReleaseSuite(const char* name, int32_t version) {
        if (!sSPBasic) return HostStatus(kCantHappenErr);
        return HostStatus(sSPBasic->ReleaseSuite(name, version));
    }
};

}  // namespace zorlat
