// The process-wide suite pointers: one per row of the suite tables, null while that suite is
// not held. Typed accessors exist for the suites the plug-in calls.
#pragma once

#include "AIContextSuite.h"
#include "AIFilePathSuite.h"
#include "AIFoldersSuite.h"
#include "AINotifierSuite.h"
#include "AIUnicodeStringSuite.h"
#include "AIUserSuite.h"
#include "SPAccessSuite.h"
#include "SPBasicSuite.h"
#include "SPBlocksSuite.h"
#include "SPPluginsSuite.h"
#include "SuiteSlots.h"

namespace zorlat {

extern const void* gSuitePointers[kSuiteSlotCount];
// The host's basic suite, refreshed from every message.
extern SPBasicSuite* sSPBasic;

template <typename Suite>
inline const Suite* HeldSuite(SuiteSlot slot) {
    return static_cast<const Suite*>(gSuitePointers[slot]);
}

inline const SPAccessSuite* sSPAccess() { return HeldSuite<SPAccessSuite>(kSPAccessSlot); }
inline const SPPluginsSuite* sSPPlugins() { return HeldSuite<SPPluginsSuite>(kSPPluginsSlot); }
inline const AINotifierSuite* sAINotifier() { return HeldSuite<AINotifierSuite>(kAINotifierSlot); }
inline const AIContextSuite* sAIContext() { return HeldSuite<AIContextSuite>(kAIContextSlot); }
inline const AIUserSuite* sAIUser() { return HeldSuite<AIUserSuite>(kAIUserSlot); }
inline const AIFilePathSuite* sAIFilePath() { return HeldSuite<AIFilePathSuite>(kAIFilePathSlot); }
inline const AIFoldersSuite* sAIFolders() { return HeldSuite<AIFoldersSuite>(kAIFoldersSlot); }
inline const AIUnicodeStringSuite* sAIUnicodeString() {
    return HeldSuite<AIUnicodeStringSuite>(kAIUnicodeStringSlot);
}
inline const SPBlocksSuite* sSPBlocks() { return HeldSuite<SPBlocksSuite>(kSPBlocksSlot); }

}  // namespace zorlat
