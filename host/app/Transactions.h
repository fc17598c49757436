// Undo transactions: what one user action changes in a document, from the document's undo
// journal mark at its start. A tool interaction is one transaction from press to release, so
// undoing its changes mid-way (drag feedback) goes back to the press.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Document.h"
#include "model/DocumentList.h"

namespace host {

struct Transaction {
    uint32_t documentSerial = 0;
    model::JournalMark mark;
    uint64_t revisionAtStart = 0;
    std::u16string undoText;  // empty: the host's plain "Undo"
    std::u16string redoText;
    bool silent = false;
};

class Transactions {
  public:
    // Opens the transaction of a user action in the document (none without one); an open
    // transaction is closed first, as End closes it.
    void Begin(model::Document* document, const model::DocumentList& documents);
    // Closes the open transaction; it goes to the history when it changed its document and is
    // not silent, and then nothing undone can be redone.
    void End(const model::DocumentList& documents);
    // The open transaction; changes that come outside any user action (a call from the
    // extension runtime) open one at the present point.
    Transaction* Current(model::DocumentList& documents);
    // Takes back the open transaction's changes so far; nothing to do without one.
    model::Status UndoCurrent(model::DocumentList& documents);
    // The user's Undo: takes back the last transaction of the history; false when none.
    bool UndoLast(model::DocumentList& documents);
    // The user's Redo: makes again the last transaction undone; false when none.
    bool RedoLast(model::DocumentList& documents);

    bool isOpen() const { return open_.has_value(); }
    const std::vector<Transaction>& history() const { return history_; }
    // Undone transactions that Redo can make again, newest last.
    const std::vector<Transaction>& undone() const { return undone_; }

  private:
    void ForgetUndone(const model::DocumentList& documents);

    std::optional<Transaction> open_;
    std::vector<Transaction> history_;
    std::vector<Transaction> undone_;
};

}  // namespace host
