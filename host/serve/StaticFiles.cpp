/*
 * Maps a request path to a file on disk and reads that file whole into memory, with a content type
 * chosen by its extension. Mount keeps the prefix table in order; Find takes the first prefix that
 * matches, checks the name, then goes to the disk. A refused name and a missing file give the same
 * empty result.
 */
#include "StaticFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace host::serve {

namespace {

std::string ContentType(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".html") return "text/html; charset=utf-8";
    if (extension == ".js") return "text/javascript; charset=utf-8";
    if (extension == ".css") return "text/css; charset=utf-8";
    if (extension == ".png") return "image/png";
    if (extension == ".svg") return "image/svg+xml";
    if (extension == ".json") return "application/json";
    // Extensions are compared with case, so .PNG ends here too. WebServer sends nosniff, so
    // browsers refuse to run a script served as this type.
    return "application/octet-stream";
}

bool PlainRelativePath(std::string_view relative) {
    if (relative.empty()) return true;
    if (relative.find_first_of("%\\:") != std::string_view::npos) return false;
    size_t at = 0;
    // With <= a trailing slash yields a last, empty segment: "a/" comes round with at = 2 = size
    // and is refused. Find strips that slash before asking.
    while (at <= relative.size()) {
        const size_t end = std::min(relative.find('/', at), relative.size());
        const std::string_view segment = relative.substr(at, end - at);
        if (segment.empty() || segment.front() == '.') return false;
        for (const char c : segment)
            if (static_cast<unsigned char>(c) < 0x20) return false;
        at = end + 1;
    }
    return true;
}

}  // namespace

void StaticFiles::Mount(std::string prefix, std::filesystem::path folder) {
    mounts_.emplace_back(std::move(prefix), std::move(folder));
    std::sort(mounts_.begin(), mounts_.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

std::optional<StaticFile> StaticFiles::Find(std::string_view path) const {
    for (const auto& [prefix, folder] : mounts_) {
        if (!path.starts_with(prefix)) continue;
        std::string_view relative = path.substr(prefix.size());
        if (relative.empty() || relative.ends_with('/')) {
            // A folder's address is its index page.
            std::string index(relative);
            index += "index.html";
            if (!PlainRelativePath(relative.empty() ? std::string_view()
                                                    : relative.substr(0, relative.size() - 1)))
                return std::nullopt;
            return Find(std::string(prefix) + index);
        }
        // Once a prefix matches, a failure here or below is final; shorter prefixes are not tried.
        if (!PlainRelativePath(relative)) return std::nullopt;
        const std::filesystem::path file = folder / std::filesystem::path(std::string(relative));
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream body;
        body << in.rdbuf();
        return StaticFile{body.str(), ContentType(file)};
    }
    return std::nullopt;
}

}  // namespace host::serve
