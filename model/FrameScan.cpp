#include "model/FrameScan.h"

#include "hostcall/ArtCalls.h"
#include "hostcall/Errors.h"

bool FrameScan::Run() {
    const AIMatchingArtSpec everyArt{kAnyArt, 0, 0};
    if (!arts_.Query({&everyArt, 1})) return false;
    // Keys are the host's interned names: one key serves every art of the scan.
    const AIDictKey idKey = FrameIdKey();
    for (AIArtHandle art : arts_.Arts()) {
        // Most arts have no dictionary: only that is asked of them, here in the loop.
        if (!art) continue;
        if (!zorlat::ArtCalls::HasDictionary(art).Value()) continue;
        // The ID is read before binding: most arts are not frames, and binding costs host calls.
        std::string id = FrameIdOfArtWithDictionary(art, idKey);
        if (id.empty()) continue;
        FoundFrame& found = found_.emplace_back();
        found.frame.AttachToGroup(art);
        found.id = std::move(id);
    }
    return true;
}
