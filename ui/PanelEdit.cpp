// The panel's edit of a frame: the update listener and the check and application of the edit.
#include <algorithm>
#include <string>

#include "hostcall/AppContextScope.h"
#include "hostcall/ArtCalls.h"
#include "hostcall/DocumentCalls.h"
#include "hostcall/Errors.h"
#include "hostcall/InteractionCalls.h"
#include "hostcall/StringTable.h"
#include "model/FrameArtwork.h"
#include "model/FrameCollection.h"
#include "model/FrameLocks.h"
#include "model/LayoutFrame.h"
#include "ui/FrameIdCheck.h"
#include "ui/PanelTexts.h"
#include "ui/ZorlatPanelController.h"

using namespace zorlat;

namespace {

// Names the current transaction in the Edit menu. The edit goes ahead when the host cannot name
// it: a plain "Undo" in the menu is no reason to refuse the user's change.
void NameTheUpdateTransaction() {
    const LocaleString undoText(panel::kUpdateUndoText);
    const LocaleString redoText(panel::kUpdateRedoText);
    UndoCalls::SetTexts(undoText.Text(), redoText.Text())
        .Ignore("an unnamed edit is still the user's edit");
}

// Tries a step of giving back twice: a second refusal in a row is what it takes to leave the
// frame showing two IDs.
template <typename Step>
void TryTwice(Step step) noexcept {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            step();
            return;
        } catch (...) {
            // Tried again once; after that the first failure is the one the edit reports.
        }
    }
}

// After a failed edit: the entry, label and name all show the previous ID again, each given
// back on its own, so that one refusal does not leave the others showing the new ID.
void RestoreFrameId(LayoutFrame& frame, const std::string& previousId) noexcept {
    TryTwice([&] { frame.WriteIdEntry(previousId); });
    TryTwice([&] { ReplaceLabelText(frame.labelArt, previousId); });
    TryTwice([&] {
        ArtCalls::SetName(frame.groupArt, UnicodeText::FromPlatform(previousId).Get()).Check();
    });
}

void Alert(const char* key) {
    const LocaleString text(key);
    UserCalls::MessageAlert(text.Text()).Check();
}

}  // namespace

void ZorlatPanelController::OnUpdateClicked(const ExtensionEvent& event) {
    editId.clear();
    ParsePayload(event.data);
    const AppContextScope context(owner_.OwnerPluginRef());
    NameTheUpdateTransaction();
    ApplyPanelEdit();
}

void ZorlatPanelController::ApplyPanelEdit() {
    const char* refusal = nullptr;
    switch (checkFrameId_(editId)) {
        case panel::FrameIdVerdict::kEmpty:
            refusal = panel::kEmptyIdMessage;
            break;
        case panel::FrameIdVerdict::kNotDigits:
            refusal = panel::kInvalidIdMessage;
            break;
        case panel::FrameIdVerdict::kOutOfRange:
            refusal = panel::kIdOutOfRangeMessage;
            break;
        case panel::FrameIdVerdict::kAccepted:
            break;
    }
    if (refusal) {
        Alert(refusal);
        // The panel waits for an answer before it sends another edit; the frame it shows, again,
        // is that answer (and it keeps what the user typed). Without that frame, the list is.
        if (ShowsFrameAt(shownIndex_))
            SendFrameItem(FrameAt(shownIndex_), shownIndex_);
        else
            Resync();
        return;
    }
    if (selectedIndex == panel::kNoFrameIndex && shownIndex_ == panel::kNoFrameIndex) return;
    // An edit lands only on the frame whose values the panel shows: a repeated or stale index
    // would name the frame that the last edit's rebuild moved into that place.
    if (!listInStep_ || !ShowsFrameAt(selectedIndex)) {
        Resync();
        return;
    }
    LayoutFrame* target = FrameAt(selectedIndex);
    // Locked again after the edit, and after what a failed edit gives back.
    const UnlockedForEdit unlocked(target->groupArt);

    // The text is stored, not the number: leading zeros stay.
    const std::string previousId = target->GetFrameId();
    try {
        target->SetFrameId(editId);
    } catch (...) {
        RestoreFrameId(*target, previousId);
        throw;
    }
    // (editX, editY) is the top-left corner; the width extends to the right, the height
    // downwards, and a negative extent swaps the two edges.
    const AIReal otherX = editX + editWidth;
    const AIReal otherY = editY - editHeight;
    const AIRealRect rect{std::min(editX, otherX), std::max(editY, otherY), std::max(editX, otherX),
                          std::min(editY, otherY)};
    try {
        target->SetBounds(rect);
    } catch (...) {
        // Half an edit is neither the frame the user had nor the one asked for.
        RestoreFrameId(*target, previousId);
        throw;
    }
    target->Select();
    owner_.RebuildFrameList();
    SendSelection();
}
