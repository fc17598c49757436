// Opening a frame for a change the user asked for: the host refuses changes inside a locked
// group or layer, and the user's lock is there to keep others' hands off, not the plug-in's own
// edit of its frame. What is unlocked here is locked again when the scope ends.
#pragma once

#include <vector>

#include "AITypes.h"

class UnlockedForEdit {
  public:
    // Unlocks the group's layer and the group and every group around it that is locked. A lock
    // the host will not read or lift is left as it is; the change then fails as the host says.
    explicit UnlockedForEdit(AIArtHandle group) noexcept;
    // Locks again, innermost first, what the constructor unlocked. Host failures are dropped.
    ~UnlockedForEdit();
    UnlockedForEdit(const UnlockedForEdit&) = delete;
    UnlockedForEdit& operator=(const UnlockedForEdit&) = delete;

  private:
    AILayerHandle unlockedLayer_ = nullptr;
    std::vector<AIArtHandle> unlockedArt_;
};
