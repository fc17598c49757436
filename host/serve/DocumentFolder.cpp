/*
 * Maps the names a page sends to files in one folder, and lists what can be opened there.
 * FileToOpen and FileToWrite both go through Checked, which refuses names that are not plain and
 * names of symbolic links, and then add their own test of what is on the disk. The listing applies
 * the same name rule, so a listed name can be sent back to open its file.
 */
#include "DocumentFolder.h"

#include <algorithm>

namespace host::serve {

namespace {
constexpr size_t kMaxNameBytes = 200;

std::filesystem::path PathOf(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
}  // namespace

bool IsPlainFileName(std::string_view name) {
    // The leading dot shuts out "." and ".." along with other dot names. The length counts bytes,
    // so 200 ASCII letters pass but 100 characters of three bytes each do not.
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '.' || name.back() == ' ')
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Separators of either platform, the drive mark, and what Windows forbids in a name.
        if (byte < 0x20 || byte == 0x7f ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    }
    return true;
}

model::Result<std::filesystem::path> DocumentFolder::Checked(std::string_view name) const {
    if (!IsPlainFileName(name))
        return {model::Status::kBadParameter, "not a plain file name in the documents folder"};
    const std::filesystem::path file = folder_ / PathOf(name);
    std::error_code error;
    // This comes before the callers' own tests because is_regular_file and exists follow a link
    // and would describe its target. A name without a file is no link and passes, as saving a new
    // document needs.
    if (std::filesystem::is_symlink(file, error))
        return {model::Status::kRefused, "a link, which could lead outside the documents folder"};
    return file;
}

model::Result<std::filesystem::path> DocumentFolder::FileToOpen(std::string_view name) const {
    model::Result<std::filesystem::path> file = Checked(name);
    if (!file.ok()) return file;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file.value(), error))
        return {model::Status::kNotFound, "no such document in the documents folder"};
    return file;
}

model::Result<std::filesystem::path> DocumentFolder::FileToWrite(std::string_view name) const {
    model::Result<std::filesystem::path> file = Checked(name);
    if (!file.ok()) return file;
    std::error_code error;
    if (std::filesystem::exists(file.value(), error) &&
        !std::filesystem::is_regular_file(file.value(), error))
        return {model::Status::kRefused, "not a plain file"};
    return file;
}

std::vector<std::string> DocumentFolder::Names(size_t limit) const {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_symlink(error) || !it->is_regular_file(error)) continue;
        const std::u8string name = it->path().filename().u8string();
        std::string text(name.begin(), name.end());
        if (!IsPlainFileName(text)) continue;
        names.push_back(std::move(text));
        if (names.size() >= limit) break;
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string DocumentFolder::NameOf(const std::filesystem::path& file) const {
    // The parent is compared as spelled, without asking the disk; the caller shows the whole path
    // when this gives an empty name.
    if (file.empty() || file.parent_path() != folder_) return {};
    const std::u8string name = file.filename().u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace host::serve
