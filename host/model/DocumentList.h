// The host application's open documents and which one is current.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "Document.h"
#include "Status.h"

namespace host::model {

class DocumentList {
  public:
    // A new empty document, which becomes current.
    Document& New();
    // Opens a file as a new document, which becomes current; errors as OpenDocument.
    Result<Document*> Open(const std::filesystem::path& path);
    // Saves to the path and remembers it as the document's file.
    Outcome Save(Document& document, const std::filesystem::path& path);
    // Saves to the remembered file; kNotFound when the document has none.
    Outcome Save(Document& document);
    // Destroys the document; every handle of it stops resolving. The most recently opened of
    // the others becomes current.
    Status Close(const Document* document);

    Document* current() const { return current_; }
    Status SetCurrent(const Document* document);
    Document* FindBySerial(uint32_t serial) const;
    // The document a handle value belongs to, if it is still open.
    Document* FindByHandle(uint64_t handle) const { return FindBySerial(DocumentSerialOf(handle)); }
    size_t size() const { return entries_.size(); }
    Document& at(size_t index) const { return *entries_[index].document; }
    // Empty for a document never saved or opened.
    std::filesystem::path FileOf(const Document& document) const;

  private:
    struct Entry {
        std::unique_ptr<Document> document;
        std::filesystem::path file;
    };
    Entry* FindEntry(const Document* document);
    std::vector<Entry> entries_;
    Document* current_ = nullptr;
};

}  // namespace host::model
