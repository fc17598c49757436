/*
 * Lifts the locks around a frame for one scope: the constructor opens the layer, then climbs from
 * the group through its parents, and records just what it managed to open, so the destructor sets
 * no lock that was not there before.
 */
#include "model/FrameLocks.h"

#include "hostcall/ArtCalls.h"
#include "hostcall/LayerCalls.h"

using namespace zorlat;

namespace {
constexpr char kUnlockedStays[] = "the frame stays editable, which the user can lock again";
}  // namespace

UnlockedForEdit::UnlockedForEdit(AIArtHandle group) noexcept {
    if (!group) return;
    // A lock that cannot be read or opened stays, and the edit then fails as the host says.
    const AILayerHandle layer = ArtCalls::LayerOfArt(group).ValueOr(nullptr);
    // An unreadable state counts as editable, so such a layer is neither opened here nor locked at
    // the end.
    if (layer && !LayerCalls::Editable(layer).ValueOr(true) &&
        LayerCalls::SetEditable(layer, true).Ok())
        unlockedLayer_ = layer;
    for (AIArtHandle art = group; art;) {
        if ((ArtCalls::UserAttributes(art, kArtLocked).ValueOr(0) & kArtLocked) &&
            ArtCalls::SetUserAttributes(art, kArtLocked, 0).Ok())
            unlockedArt_.push_back(art);
        const HostResult<AIArtHandle> parent = ArtCalls::Parent(art);
        if (!parent.Ok()) break;
        art = parent.ValueOr(nullptr);
    }
}

UnlockedForEdit::~UnlockedForEdit() {
    // The layer comes last, since the host refuses changes inside a locked one.
    for (AIArtHandle art : unlockedArt_)
        ArtCalls::SetUserAttributes(art, kArtLocked, kArtLocked).Ignore(kUnlockedStays);
    if (unlockedLayer_) LayerCalls::SetEditable(unlockedLayer_, false).Ignore(kUnlockedStays);
}
