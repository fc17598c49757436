// Saving documents to and opening them from the JSON document file described in FORMAT.md.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Document.h"
#include "Status.h"

namespace host::model {

inline constexpr std::string_view kDocumentFormatName = "zorlat-host-document";
inline constexpr int kDocumentFormatVersion = 1;
// Deeper nesting of groups and sub-layers is refused on save and open alike.
inline constexpr int kMaxFileNesting = 512;

// The document as file text; kBadParameter when it nests deeper than kMaxFileNesting.
Result<std::string> DocumentToJson(const Document& document);
// A new document from file text; kMalformedFile with the place and reason in the message.
// The result is unmodified, not recording, with the file's current layer and selection.
Result<std::unique_ptr<Document>> DocumentFromJson(std::string_view text);

// Writes the file beside its place and renames it there (ReplaceFile), then marks the document
// saved; kFileError with the reason when it cannot be written, the earlier file left whole.
Outcome SaveDocument(Document& document, const std::filesystem::path& path);
// kFileError for a missing or unreadable file, kMalformedFile for bad content.
Result<std::unique_ptr<Document>> OpenDocument(const std::filesystem::path& path);

}  // namespace host::model
