// The panel's edit of a frame: the update listener and the check and application of the edit.
#include <algorithm>

#include "AppContextScope.h"
#include "Errors.h"
#include "FrameCollection.h"
#include "FrameIdCheck.h"
#include "LayoutFrame.h"
#include "PanelTexts.h"
#include "StringTable.h"
#include "SuitePointers.h"
#include "ZorlatPanelController.h"
#include "ZorlatPlugin.h"

using namespace zorlat;

namespace {

// Names the current transaction in the Edit menu. The edit goes ahead when the host cannot name
// it: a plain "Undo" in the menu is no reason to refuse the user's change.
void NameTheUpdateTransaction() {
    const AIUndoSuite* undo = sAIUndo();
    if (!undo) return;
    const LocaleString undoText(panel::kUpdateUndoText);
    const LocaleString redoText(panel::kUpdateRedoText);
    (void)undo->SetUndoTextUS(undoText.Text(), redoText.Text());
}

void Alert(const char* key) {
    const AIUserSuite* user = sAIUser();
    if (!user) throw ai::Error(kSuiteNotFoundErr);
    const LocaleString text(key);
    ai::Check(user->MessageAlert(text.Text()));
}

}  // namespace

void ZorlatPanelController::OnUpdateClicked(const ExtensionEvent& event) {
    editId.clear();
    ParsePayload(event.data);
    // After shut-down there is no plug-in to work for.
    if (!gCurrentPlugin) return;
    const AppContextScope context(gCurrentPlugin->PluginRef());
    NameTheUpdateTransaction();
    ApplyPanelEdit();
}

void ZorlatPanelController::ApplyPanelEdit() {
    LayoutFrame* target = FrameAt(selectedIndex);

    switch (panel::CheckFrameId(editId)) {
        case panel::FrameIdVerdict::kEmpty:
            Alert(panel::kEmptyIdMessage);
            return;
        case panel::FrameIdVerdict::kNotDigits:
            Alert(panel::kInvalidIdMessage);
            return;
        case panel::FrameIdVerdict::kOutOfRange:
            Alert(panel::kIdOutOfRangeMessage);
            return;
        case panel::FrameIdVerdict::kAccepted:
            break;
    }
    if (!target) return;

    // The text is stored, not the number: leading zeros stay.
    target->SetFrameId(editId);
    // (editX, editY) is the top-left corner; the width extends to the right, the height
    // downwards, and a negative extent swaps the two edges.
    const AIReal otherX = editX + editWidth;
    const AIReal otherY = editY - editHeight;
    const AIRealRect rect{std::min(editX, otherX), std::max(editY, otherY), std::max(editX, otherX),
                          std::min(editY, otherY)};
    target->SetBounds(rect);
    target->Select();
    if (gCurrentPlugin) gCurrentPlugin->RebuildFrameList();
}
