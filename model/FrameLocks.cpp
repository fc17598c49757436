#include "model/FrameLocks.h"

#include "hostcall/Errors.h"
#include "hostcall/SuitePointers.h"

using namespace zorlat;

namespace {
constexpr char kLockStays[] = "a lock the host keeps makes the change fail as the host says";
constexpr char kUnlockedStays[] = "the frame stays editable, which the user can lock again";
}  // namespace

UnlockedForEdit::UnlockedForEdit(AIArtHandle group) noexcept {
    if (!group) return;
    AILayerHandle layer = nullptr;
    AIBoolean editable = 1;
    if (ai::BestEffort(sAIArt()->GetLayerOfArt(group, &layer), kLockStays) == kNoErr && layer &&
        ai::BestEffort(sAILayer()->GetLayerEditable(layer, &editable), kLockStays) == kNoErr &&
        !editable && ai::BestEffort(sAILayer()->SetLayerEditable(layer, 1), kLockStays) == kNoErr)
        unlockedLayer_ = layer;
    for (AIArtHandle art = group; art;) {
        int32_t attributes = 0;
        if (ai::BestEffort(sAIArt()->GetArtUserAttr(art, kArtLocked, &attributes), kLockStays) ==
                kNoErr &&
            (attributes & kArtLocked) &&
            ai::BestEffort(sAIArt()->SetArtUserAttr(art, kArtLocked, 0), kLockStays) == kNoErr)
            unlockedArt_.push_back(art);
        AIArtHandle parent = nullptr;
        if (ai::BestEffort(sAIArt()->GetArtParent(art, &parent), kLockStays) != kNoErr) break;
        art = parent;
    }
}

UnlockedForEdit::~UnlockedForEdit() {
    for (AIArtHandle art : unlockedArt_)
        ai::BestEffort(sAIArt()->SetArtUserAttr(art, kArtLocked, kArtLocked), kUnlockedStays);
    if (unlockedLayer_)
        ai::BestEffort(sAILayer()->SetLayerEditable(unlockedLayer_, 0), kUnlockedStays);
}
