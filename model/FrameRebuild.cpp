// Replacing the frame collection from a scan of the whole document.
#include <utility>

#include "model/FrameCollection.h"
#include "model/FrameScan.h"

FrameCollection& FrameCollection::Rebuild(std::unique_ptr<FrameCollection>& current,
                                          RebuildWatcher& watcher) {
    // The blocks go from one collection to the next, their capacity kept.
    std::vector<LayoutFrame> records;
    std::vector<FoundFrame> found;
    if (current) {
        current->Close();
        records = std::move(current->frames_);
        found = std::move(current->found_);
        current.reset();
    }
    current = Open();
    FrameCollection& fresh = *current;
    fresh.frames_ = std::move(records);
    fresh.frames_.clear();
    fresh.found_ = std::move(found);
    watcher.Opened(fresh);

    // Whatever is thrown from here on, the host's block and the records found so far are
    // released.
    FrameScan scan(fresh.found_);
    if (!scan.Run()) return fresh;
    fresh.frames_.reserve(scan.Found().size());
    for (const FoundFrame& entry : scan.Found()) {
        // A record the collection could not take gets no row, so rows stay indices.
        if (LayoutFrame* held = fresh.Add(entry.frame)) watcher.Held(fresh, *held, entry.id);
    }
    scan.Dispose();
    return fresh;
}
