/*
 * Owns the open documents and tracks which one is current. Each entry holds a document through a
 * unique_ptr together with its remembered file, so a Document pointer stays good while the vector
 * grows or shifts, until Close destroys that document. New and Open append to the list, so its
 * last entry is the most recently opened. current_ is either null or points into the list.
 */
#include "DocumentList.h"

#include <algorithm>

#include "DocumentFile.h"

namespace host::model {

Document& DocumentList::New() {
    entries_.push_back({std::make_unique<Document>(), {}});
    current_ = entries_.back().document.get();
    return *current_;
}

// A failed open returns before the list or current_ is touched. Opening the same path twice gives
// two separate documents.
Result<Document*> DocumentList::Open(const std::filesystem::path& path) {
    Result<std::unique_ptr<Document>> opened = OpenDocument(path);
    if (!opened.ok()) return {opened.status(), opened.message()};
    entries_.push_back({std::move(opened.value()), path});
    current_ = entries_.back().document.get();
    return current_;
}

Outcome DocumentList::Save(Document& document, const std::filesystem::path& path) {
    Entry* entry = FindEntry(&document);
    if (!entry) return {Status::kBadHandle, "not an open document"};
    Outcome saved = SaveDocument(document, path);
    // The new path is remembered only after a successful save, so a failure keeps the earlier file
    // for the next plain Save.
    if (saved.ok()) entry->file = path;
    return saved;
}

Outcome DocumentList::Save(Document& document) {
    Entry* entry = FindEntry(&document);
    if (!entry) return {Status::kBadHandle, "not an open document"};
    if (entry->file.empty()) return {Status::kNotFound, "the document has no file yet"};
    return SaveDocument(document, entry->file);
}

// The current document changes only if it is the one being closed. Closing the last document
// leaves current_ null.
Status DocumentList::Close(const Document* document) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return e.document.get() == document; });
    if (found == entries_.end()) return Status::kBadHandle;
    entries_.erase(found);
    if (current_ == document)
        current_ = entries_.empty() ? nullptr : entries_.back().document.get();
    return Status::kOk;
}

Status DocumentList::SetCurrent(const Document* document) {
    Entry* entry = FindEntry(document);
    if (!entry) return Status::kBadHandle;
    // Taken from the entry because the parameter is const and current_ is not.
    current_ = entry->document.get();
    return Status::kOk;
}

Document* DocumentList::FindBySerial(uint32_t serial) const {
    for (const Entry& entry : entries_)
        if (entry.document->serial() == serial) return entry.document.get();
    return nullptr;
}

std::filesystem::path DocumentList::FileOf(const Document& document) const {
    for (const Entry& entry : entries_)
        if (entry.document.get() == &document) return entry.file;
    return {};
}

DocumentList::Entry* DocumentList::FindEntry(const Document* document) {
    for (Entry& entry : entries_)
        if (entry.document.get() == document) return &entry;
    return nullptr;
}

}  // namespace host::model
