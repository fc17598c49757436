// Everything the host keeps about the user's interaction with it: menus, the toolbox, timers,
// document views and snapping, undo transactions, and what it last told the plug-ins about the
// current document. Owned by HostApp; the suites and the user actions work on it.
#pragma once

#include <cstdint>
#include <optional>

#include "Menus.h"
#include "Snapping.h"
#include "Timers.h"
#include "Tools.h"
#include "Transactions.h"
#include "Views.h"
#include "model/ChangeTracker.h"

namespace host {

// A press that has not been released yet.
struct PointerPress {
    model::Point start;
    model::Point last;
    model::ArtId hitArt;  // what a host tool pressed on, when it cares
};

class Interaction {
  public:
    MenuBar& menus() { return menus_; }
    Toolbox& tools() { return tools_; }
    TimerList& timers() { return timers_; }
    DocumentViews& views() { return views_; }
    SnapSettings& snapping() { return snapping_; }
    SnapIndex& snapIndex() { return snapIndex_; }
    Transactions& transactions() { return transactions_; }
    // Hit tolerance in window pixels.
    double hitTolerance() const { return hitTolerance_; }
    void SetHitTolerance(double pixels) { hitTolerance_ = pixels; }

    std::optional<PointerPress>& press() { return press_; }
    // The cursor a plug-in set (AI User's SetCursor) since the pointer last moved with the button
    // up, as its resource ID; 0 while the host shows its own.
    int32_t& cursorResource() { return cursorResource_; }

    // User actions nest (drawing a rectangle chooses a tool, presses, releases); only the
    // outermost one opens a transaction and reports its changes.
    int& actionDepth() { return actionDepth_; }
    // The first non-zero answer of the plug-ins to the notifications after the last action.
    AIErr& notificationResult() { return notificationResult_; }

    // What changed in the current document since the host last looked; a different document
    // than last time counts as a change of both.
    model::DocumentChanges PollChanges(const model::Document* current) {
        if (!current) {
            tracker_.reset();
            return {};
        }
        if (!tracker_) {
            tracker_.emplace(*current);
            return {true, true};
        }
        return tracker_->Poll(*current);
    }
    // Forgets changes made outside user actions (a test's or script's set-up).
    void AcceptChanges(const model::Document* current) {
        if (current)
            tracker_.emplace(*current);
        else
            tracker_.reset();
    }

  private:
    MenuBar menus_;
    Toolbox tools_;
    TimerList timers_;
    DocumentViews views_;
    SnapSettings snapping_;
    SnapIndex snapIndex_;
    Transactions transactions_;
    double hitTolerance_ = 3.0;
    std::optional<PointerPress> press_;
    int32_t cursorResource_ = 0;
    int actionDepth_ = 0;
    AIErr notificationResult_ = kNoErr;
    std::optional<model::ChangeTracker> tracker_;
};

}  // namespace host
