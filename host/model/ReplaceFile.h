// Writing a file so that a failed write never costs the last good one: the text goes to a file
// beside it ("NAME.saving"), which is then renamed into place. A link at either name is
// replaced, never written through.
#pragma once

#include <filesystem>
#include <string_view>

#include "Status.h"

namespace host::model {

// kFileError with the file and the system's reason when it cannot be written; the file at the
// path is then as it was, and nothing is left beside it.
Outcome ReplaceFile(const std::filesystem::path& path, std::string_view text);

}  // namespace host::model
