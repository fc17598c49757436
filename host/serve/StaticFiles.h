// The files the server hands out: the page and the extensions, each folder under a fixed
// prefix of the address. Only plain names below a folder are served; no dot segments, escapes
// or backslashes, so no address reaches outside.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::serve {

struct StaticFile {
    std::string body;
    std::string contentType;
};

class StaticFiles {
  public:
    // Longer prefixes are tried first; a prefix ends with '/'.
    void Mount(std::string prefix, std::filesystem::path folder);
    std::optional<StaticFile> Find(std::string_view path) const;

  private:
    std::vector<std::pair<std::string, std::filesystem::path>> mounts_;
};

}  // namespace host::serve
