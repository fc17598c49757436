/*
 * Reduces a new picture to the one run of lines that differs from the last one. Update keeps the
 * hashes of the last picture it was given, so its messages must reach the pages in order and
 * without gaps, or a page would patch the wrong lines.
 */
#include "PictureLines.h"

#include <functional>

namespace host::serve {

namespace {
// The declaration, the svg element and the ground come before the art.
constexpr size_t kHeadLines = 3;
}  // namespace

// The views point into the given text, which must outlive them. A final newline adds no empty
// line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

nlohmann::json PictureLines::Update(std::string_view svg) {
    const std::vector<std::string_view> lines = SplitLines(svg);
    std::vector<uint64_t> hashes;
    hashes.reserve(lines.size());
    for (std::string_view line : lines) hashes.push_back(std::hash<std::string_view>{}(line));
    const std::vector<uint64_t> before = std::exchange(hashes_, std::move(hashes));
    const std::vector<uint64_t>& after = hashes_;
    if (before.size() <= kHeadLines || after.size() <= kHeadLines)
        return {{"t", "picture"}, {"svg", svg}};
    size_t prefix = kHeadLines;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    size_t suffix = 0;
    // The suffix may not reach back into the prefix, or repeated lines would count twice. With two
    // equal art lines before and three after, the prefix ends at 5, the suffix stays 0, and one
    // line is inserted at 5.
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const size_t removed = before.size() - prefix - suffix;
    const size_t inserted = after.size() - prefix - suffix;
    // When most of the picture changed, the whole of it is quicker to take in.
    if (removed + inserted > after.size() / 2) return {{"t", "picture"}, {"svg", svg}};
    nlohmann::json insert = nlohmann::json::array();
    for (size_t i = prefix; i < prefix + inserted; ++i) insert.push_back(lines[i]);
    return {{"t", "picture-lines"}, {"from", before.size()}, {"head", {lines[1], lines[2]}},
            {"at", prefix},         {"remove", removed},     {"insert", std::move(insert)}};
}

}  // namespace host::serve
