// The plug-in's doors to the suites about the current document as a whole: the AI Document
// Suite, the AI Isolation Mode suite and the AI Undo Suite.
#pragma once

#include "hostcall/HostResult.h"
#include "hostcall/SuitePointers.h"

namespace zorlat {

struct DocumentCalls {
    // A new reference to the document's dictionary, which the caller releases (DictionaryRef).
    static HostStatus GetDictionary(AIDictionaryRef* dictionary) {
        return HostStatus(sAIDocument()->GetDictionary(dictionary));
    }
    // A new reference to the document's dictionary whose changes are not undone with the
    // document's, which the caller releases (DictionaryRef).
    static HostStatus GetNonRecordedDictionary(AIDictionaryRef* dictionary) {
        return HostStatus(sAIDocument()->GetNonRecordedDictionary(dictionary));
    }
    // Brings the host's view of the document up to date before a query or a selection.
    static HostStatus Sync() { return HostStatus(sAIDocument()->SyncDocument()); }
};

struct IsolationCalls {
    static HostResult<bool> IsIsolated() {
        AIBoolean isolated = 0;
        const AIErr code = sAIIsolationMode()->IsInIsolationMode(&isolated);
        return {code, isolated != 0};
    }
    static HostStatus Exit() { return HostStatus(sAIIsolationMode()->ExitIsolationMode()); }
};

struct UndoCalls {
    // Takes back what the current message changed so far (the tool's preview).
    static HostStatus UndoChanges() { return HostStatus(sAIUndo()->UndoChanges()); }
    // The host copies both texts.
    static HostStatus SetTexts(AIUnicodeStringRef undoText, AIUnicodeStringRef redoText) {
        return HostStatus(sAIUndo()->SetUndoTextUS(undoText, redoText));
    }
};

}  // namespace zorlat
