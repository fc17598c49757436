// Tells the host what changed in a document since it last looked, so that it can send the
// document-changed and selection-changed notifications after a user action.
#pragma once

#include <cstdint>

#include "Document.h"

namespace host::model {

struct DocumentChanges {
    bool content = false;
    bool selection = false;
};

class ChangeTracker {
  public:
    // Starts from the document's present state.
    explicit ChangeTracker(const Document& document) { Remember(document); }

    // What changed since the last poll (or construction); a different document counts as both.
    DocumentChanges Poll(const Document& document) {
        DocumentChanges changes;
        const bool other = document.serial() != serial_;
        changes.content = other || document.revision() != revision_;
        changes.selection = other || document.selectionRevision() != selectionRevision_;
        Remember(document);
        return changes;
    }

  private:
    void Remember(const Document& document) {
        serial_ = document.serial();
        revision_ = document.revision();
        selectionRevision_ = document.selectionRevision();
    }
    uint32_t serial_ = 0;
    uint64_t revision_ = 0;
    uint64_t selectionRevision_ = 0;
};

}  // namespace host::model
