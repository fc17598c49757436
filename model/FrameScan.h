// The scan of a whole document for frames: every art whose dictionary carries a frame ID, as a
// record bound to its group, with the ID the scan read.
#pragma once

#include <string>
#include <vector>

#include "hostcall/HostRefs.h"
#include "model/LayoutFrame.h"

struct FoundFrame {
    LayoutFrame frame;
    // Read from the group by the scan; nothing between the scan and the caller's use writes
    // dictionaries, so it is the frame's ID.
    std::string id;
};

class FrameScan {
  public:
    // found is where the scan lists what it finds: emptied first and when the scan goes, its
    // block kept by the caller for the next scan.
    explicit FrameScan(std::vector<FoundFrame>& found) : found_(found) { found_.clear(); }
    ~FrameScan() { found_.clear(); }
    FrameScan(const FrameScan&) = delete;
    FrameScan& operator=(const FrameScan&) = delete;

    // Queries every art of the document and binds a record to each that carries a frame ID, in
    // the host's art order. False, with nothing found, when the host refuses the query. Throws
    // ai::Error when a found group cannot be bound.
    bool Run();
    std::vector<FoundFrame>& Found() { return found_; }
    // Gives the host's matching-art block back; also done when the scan goes.
    void Dispose() { arts_.Dispose(); }

  private:
    zorlat::MatchingArtList arts_;
    std::vector<FoundFrame>& found_;
};
