#include "model/FrameScan.h"

bool FrameScan::Run() {
    const AIMatchingArtSpec everyArt{kAnyArt, 0, 0};
    if (!arts_.Query({&everyArt, 1})) return false;
    found_.reserve(arts_.Arts().size());
    // Keys are the host's interned names: one key serves every art of the scan.
    const AIDictKey idKey = FrameIdKey();
    for (AIArtHandle art : arts_.Arts()) {
        // The ID is read before binding: most arts are not frames, and binding costs host calls.
        std::string id = FrameIdOfArt(art, idKey);
        if (id.empty()) continue;
        auto frame = std::make_unique<LayoutFrame>();
        frame->AttachToGroup(art);
        found_.push_back({std::move(frame), std::move(id)});
    }
    return true;
}
