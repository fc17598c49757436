/*
 * Writes and closes the whole text under the sibling name before the rename, the one step that
 * touches the target.
 */
#include "ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace host::model {

namespace {
std::string Reason(int error) { return error == 0 ? "an error" : std::strerror(error); }
}  // namespace

Outcome ReplaceFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::path written = path;
    written += ".saving";
    std::error_code error;
    // A link left there by someone else is taken away, so that the write cannot follow it.
    if (std::filesystem::is_symlink(written, error)) std::filesystem::remove(written, error);
    // Cleared so that a value left by an earlier call is not reported as the reason.
    errno = 0;
    std::ofstream file(written, std::ios::binary | std::ios::trunc);
    if (!file)
        return {Status::kFileError, "cannot create " + written.string() + ": " + Reason(errno)};
    errno = 0;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.flush();
    // Kept now because close() may change errno.
    const int writeError = errno;
    file.close();
    // One test covers the write, the flush and the close.
    if (!file) {
        std::filesystem::remove(written, error);
        return {Status::kFileError, "cannot write " + path.string() + ": " + Reason(writeError)};
    }
    std::filesystem::rename(written, path, error);
    if (error) {
        // A separate code, so that the cleanup does not overwrite the rename's reason.
        std::error_code ignored;
        std::filesystem::remove(written, ignored);
        return {Status::kFileError, "cannot replace " + path.string() + ": " + error.message()};
    }
    return {};
}

}  // namespace host::model
