// The artboard's picture as the pages have it, by lines: the picture writer puts the document's
// frame (declaration, svg element, ground) on the first three lines and every group opening,
// group closing and drawn art on a line of its own, so a change of a few arts is a few lines.
// Only a hash of each line is kept, so the memory is proportional to the document.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace host::serve {

class PictureLines {
  public:
    // The message that brings a page from the last picture to this one: {"t": "picture-lines",
    // "from": the last picture's line count, "head": its svg and ground lines, "at", "remove",
    // "insert": lines} when few lines changed, else {"t": "picture", "svg"}.
    nlohmann::json Update(std::string_view svg);

  private:
    std::vector<uint64_t> hashes_;
};

// The picture's lines, without their ends.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace host::serve
