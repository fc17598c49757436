// Recording changes and taking them back, newest first.
#include "Document.h"

namespace host::model {

void Document::Record(JournalEntry entry) {
    if (recording_) journal_.push_back(std::move(entry));
}

JournalMark Document::Mark() {
    recording_ = true;
    markStamp_ = MarkStamp{journalEpoch_, journal_.size(), stamp_};
    return {journalEpoch_, journal_.size()};
}

Status Document::UndoToMark(JournalMark mark) {
    if (!recording_ || mark.epoch != journalEpoch_ || mark.position > journal_.size())
        return Status::kBadParameter;
    // Undoing must not record itself.
    recording_ = false;
    while (journal_.size() > mark.position) {
        Undo(journal_.back());
        journal_.pop_back();
    }
    recording_ = true;
    if (markStamp_ && markStamp_->epoch == mark.epoch) {
        // Back at the newest mark: the same art and layers as when it was made. Below it, the
        // entries that led there are gone, and new ones may lead elsewhere.
        if (mark.position == markStamp_->position)
            stamp_ = markStamp_->stamp;
        else if (mark.position < markStamp_->position)
            markStamp_.reset();
    }
    return Status::kOk;
}

void Document::ForgetJournal() {
    markStamp_.reset();
    for (JournalEntry& entry : journal_) Forget(entry);
    journal_.clear();
    recording_ = false;
    ++journalEpoch_;
}

namespace {
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

void Document::Undo(JournalEntry& entry) {
    using namespace journal;
    std::visit(Overloaded{
                   [&](ArtCreated& e) {
                       ForgetDisposedArt(e.art);
                       Unlink(e.art);
                       ReleaseSubtree(e.art);
                   },
                   [&](ArtDisposed& e) {
                       ReviveSubtree(e.art);
                       Link(e.art, e.parent, e.next);
                   },
                   [&](ArtMoved& e) {
                       Unlink(e.art);
                       Link(e.art, e.parent, e.next);
                   },
                   [&](ArtChanged& e) { RestoreState(e.art, std::move(e.before)); },
                   [&](EntriesChanged& e) { e.dictionary->entries_ = std::move(e.before); },
                   [&](LayerCreated& e) {
                       Art* group = e.layer->group_;
                       UnlinkLayer(e.layer);
                       Unlink(group);
                       ReleaseSubtree(group);
                   },
                   [&](LayerDisposed& e) {
                       ReviveSubtree(e.layer->group_);
                       LinkLayer(e.layer, e.parent, e.next);
                       if (e.parent) Link(e.layer->group_, e.parent->group_, e.groupNext);
                       current_ = e.current;
                   },
                   [&](LayerChanged& e) { e.layer->state_ = std::move(e.before); },
               },
               entry);
    Changed();
}

void Document::Forget(JournalEntry& entry) {
    if (auto* e = std::get_if<journal::ArtDisposed>(&entry)) ReleaseSubtree(e->art);
    if (auto* e = std::get_if<journal::LayerDisposed>(&entry)) ReleaseSubtree(e->layer->group_);
}

}  // namespace host::model
