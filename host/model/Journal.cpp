// Recording changes and taking them back, newest first.
#include <utility>

#include "Document.h"

namespace host::model {

// While recording is off the entry is simply dropped and the redo list is left alone. Nothing is
// released for it here, even when it names a disposed object.
void Document::Record(JournalEntry entry) {
    if (!recording_) return;
    // A new change leads elsewhere: what was undone cannot come back.
    ForgetRedo();
    journal_.push_back(std::move(entry));
}

// The position is the number of entries so far. A mark taken at 3 entries, with 5 present later,
// makes UndoToMark take back the fifth and then the fourth.
JournalMark Document::Mark() {
    recording_ = true;
    return {journalEpoch_, journal_.size()};
}

// A mark from before the last ForgetJournal, or one past the journal's present end, is refused. A
// mark at the very end is valid and undoes nothing.
Status Document::UndoToMark(JournalMark mark, bool keepRedo) {
    if (!recording_ || mark.epoch != journalEpoch_ || mark.position > journal_.size())
        return Status::kBadParameter;
    // Undoing must not record itself.
    recording_ = false;
    std::vector<JournalEntry> redo;
    while (journal_.size() > mark.position) {
        // Undo may move data out of the entry, so the entry is spent and is popped without Forget.
        // Whatever it owned now belongs to the inverse record.
        redo.push_back(Undo(journal_.back()));
        journal_.pop_back();
    }
    recording_ = true;
    // An empty group is not kept, so a successful Redo has at least one change to replay. Without
    // keepRedo the inverse records are forgotten, which releases the objects this undo buried.
    if (keepRedo && !redo.empty())
        redo_.push_back(std::move(redo));
    else
        for (JournalEntry& entry : redo) Forget(entry);
    return Status::kOk;
}

// Replays one group, the one stored last. Changes A, B, C are stored as C, B, A, hence the reverse
// walk. The records go straight into journal_ because Record would drop them while recording is
// off, and while it is on would discard the remaining redo groups.
bool Document::Redo() {
    if (!recording_ || redo_.empty()) return false;
    std::vector<JournalEntry> redo = std::move(redo_.back());
    redo_.pop_back();
    // Oldest change first; each gives back the record that undoes it again.
    recording_ = false;
    for (auto entry = redo.rbegin(); entry != redo.rend(); ++entry)
        journal_.push_back(Undo(*entry));
    recording_ = true;
    return true;
}

void Document::ForgetRedo() {
    for (std::vector<JournalEntry>& redo : redo_)
        for (JournalEntry& entry : redo) Forget(entry);
    redo_.clear();
}

// Advancing the epoch invalidates marks already handed out. Otherwise an old mark at position 0
// would still pass the check in UndoToMark once recording began again.
void Document::ForgetJournal() {
    ForgetRedo();
    for (JournalEntry& entry : journal_) Forget(entry);
    journal_.clear();
    recording_ = false;
    ++journalEpoch_;
}

namespace {
// Joins the lambdas below into one callable, so that std::visit picks the one matching the
// record's type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

// Reverses one record and returns its inverse. Since the inverse has the same form, this function
// serves undo and redo alike.
JournalEntry Document::Undo(JournalEntry& entry) {
    using namespace journal;
    // Created objects are buried, not freed, so that their handles come back on redo; the
    // record given back owns them.
    JournalEntry again =
        std::visit(Overloaded{
                       [&](ArtCreated& e) -> JournalEntry {
                           // The art's place must be read before Unlink takes it out; redo links
                           // it back at exactly this parent and next sibling.
                           ArtDisposed redo{e.art, e.art->parent_, e.art->next_};
                           ForgetDisposedArt(e.art);
                           NotePictureChanged(e.art);
                           Unlink(e.art);
                           BurySubtree(e.art);
                           return redo;
                       },
                       [&](ArtDisposed& e) -> JournalEntry {
                           ReviveSubtree(e.art);
                           Link(e.art, e.parent, e.next);
                           NotePictureChanged(e.art);
                           return ArtCreated{e.art};
                       },
                       [&](ArtMoved& e) -> JournalEntry {
                           ArtMoved redo{e.art, e.art->parent_, e.art->next_};
                           Unlink(e.art);
                           Link(e.art, e.parent, e.next);
                           NotePictureChanged(e.art);
                           return redo;
                       },
                       [&](ArtChanged& e) -> JournalEntry {
                           // The present state is captured before RestoreState overwrites it. The
                           // pool is passed only when the record holds content, so a change that
                           // left content alone passes null.
                           ContentPool* pool = e.before.content ? &contents_ : nullptr;
                           ArtChanged redo{e.art, e.art->State(pool)};
                           RestoreState(e.art, std::move(e.before));
                           NotePictureChanged(e.art);
                           return redo;
                       },
                       [&](EntriesChanged& e) -> JournalEntry {
                           // Swapping makes the record its own inverse: it now holds the entries
                           // just replaced, and is handed back for the other direction.
                           std::swap(*e.before, e.dictionary->entries_);
                           NoteEntries(e.dictionary);
                           return std::move(e);
                       },
                       [&](LayerCreated& e) -> JournalEntry {
                           Art* group = e.layer->group_;
                           // A layer has a place in the layer list and its group one among the
                           // arts, so both are kept, with the current layer, before either is
                           // unlinked.
                           LayerDisposed redo{e.layer, e.layer->parent_, e.layer->next_,
                                              group->next_, current_};
                           ForgetDisposedArt(group);
                           ++layersRevision_;
                           UnlinkLayer(e.layer);
                           Unlink(group);
                           BurySubtree(group);
                           return redo;
                       },
                       [&](LayerDisposed& e) -> JournalEntry {
                           ReviveSubtree(e.layer->group_);
                           ++layersRevision_;
                           LinkLayer(e.layer, e.parent, e.next);
                           // Only a sub-layer's group sits inside another group; a top-level layer
                           // has no parent group to link into.
                           if (e.parent) Link(e.layer->group_, e.parent->group_, e.groupNext);
                           current_ = e.current;
                           return LayerCreated{e.layer};
                       },
                       [&](LayerChanged& e) -> JournalEntry {
                           LayerChanged redo{e.layer, std::move(e.layer->state_)};
                           e.layer->state_ = std::move(e.before);
                           ++layersRevision_;
                           return redo;
                       },
                   },
                   entry);
    Changed();
    return again;
}

// Only the two disposal records own objects outside the document's tree, so only they release
// something. A layer is released through its group.
void Document::Forget(JournalEntry& entry) {
    if (auto* e = std::get_if<journal::ArtDisposed>(&entry)) ReleaseSubtree(e->art);
    if (auto* e = std::get_if<journal::LayerDisposed>(&entry)) ReleaseSubtree(e->layer->group_);
}

}  // namespace host::model
