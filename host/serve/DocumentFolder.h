// The folder the page's File menu reads and writes. A name from the page is one plain file
// name in that folder, nothing else: no separators, no dot names, no control characters, and
// no symbolic link (which could lead outside).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/Status.h"

namespace host::serve {

class DocumentFolder {
  public:
    explicit DocumentFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The file of a name from the page; the reason when the name is refused.
    model::Result<std::filesystem::path> FileToOpen(std::string_view name) const;
    model::Result<std::filesystem::path> FileToWrite(std::string_view name) const;
    // The names of the plain files in the folder, sorted, at most `limit`.
    std::vector<std::string> Names(size_t limit = 1000) const;
    // The name of a file in this folder as the page shows it; empty for a file elsewhere.
    std::string NameOf(const std::filesystem::path& file) const;

    const std::filesystem::path& path() const { return folder_; }

  private:
    model::Result<std::filesystem::path> Checked(std::string_view name) const;

    std::filesystem::path folder_;
};

// Whether the page may use the text as a file name (see DocumentFolder).
bool IsPlainFileName(std::string_view name);

}  // namespace host::serve
