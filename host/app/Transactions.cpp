/*
 * Follows one open transaction and two stacks, history_ and undone_. Begin notes where the
 * document stands, End files the transaction in the history if the document moved on, and UndoLast
 * and RedoLast carry transactions from one stack to the other. Documents are remembered by serial
 * and looked up again at each use, because one may have been closed in between.
 */
#include "Transactions.h"

namespace host {

void Transactions::Begin(model::Document* document, const model::DocumentList& documents) {
    End(documents);
    if (!document) return;
    Transaction transaction;
    // The mark is where undoing goes back to; the revision tells End whether anything changed.
    transaction.documentSerial = document->serial();
    transaction.mark = document->Mark();
    transaction.revisionAtStart = document->revision();
    open_ = std::move(transaction);
}

void Transactions::End(const model::DocumentList& documents) {
    if (!open_) return;
    const model::Document* document = documents.FindBySerial(open_->documentSerial);
    if (document && document->revision() != open_->revisionAtStart && !open_->silent) {
        history_.push_back(std::move(*open_));
        // A new change in one document empties the whole redo stack, so the other documents with
        // undone transactions must drop their redo too.
        ForgetUndone(documents);
    }
    open_.reset();
}

void Transactions::ForgetUndone(const model::DocumentList& documents) {
    for (const Transaction& undone : undone_)
        if (model::Document* document = documents.FindBySerial(undone.documentSerial))
            document->ForgetRedo();
    undone_.clear();
}

Transaction* Transactions::Current(model::DocumentList& documents) {
    model::Document* current = documents.current();
    // When another document has become current, the old one's transaction is closed first, so a
    // transaction never spans two documents.
    if (open_ && (!current || open_->documentSerial != current->serial())) End(documents);
    if (!open_) Begin(current, documents);
    // The pointer leads into open_, so it holds only until the next Begin or End.
    return open_ ? &*open_ : nullptr;
}

model::Status Transactions::UndoCurrent(model::DocumentList& documents) {
    Transaction* transaction = Current(documents);
    if (!transaction) return model::Status::kOk;
    model::Document* document = documents.FindBySerial(transaction->documentSerial);
    if (!document) return model::Status::kOk;
    return document->UndoToMark(transaction->mark);
}

bool Transactions::UndoLast(model::DocumentList& documents) {
    while (!history_.empty()) {
        Transaction last = std::move(history_.back());
        history_.pop_back();
        // A transaction of a closed document is gone with it; the one before may still apply.
        model::Document* document = documents.FindBySerial(last.documentSerial);
        if (!document) continue;
        if (document->UndoToMark(last.mark, true) != model::Status::kOk) return false;
        undone_.push_back(std::move(last));
        return true;
    }
    return false;
}

bool Transactions::RedoLast(model::DocumentList& documents) {
    while (!undone_.empty()) {
        Transaction last = std::move(undone_.back());
        undone_.pop_back();
        model::Document* document = documents.FindBySerial(last.documentSerial);
        if (!document) continue;
        // Redo takes no mark, so this relies on undone_ being popped in the reverse of the order
        // in which the transactions were undone.
        if (!document->Redo()) return false;
        history_.push_back(std::move(last));
        return true;
    }
    return false;
}

}  // namespace host
