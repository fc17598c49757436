#include "ui/FrameIdCheck.h"

#include <climits>
#include <regex>

namespace zorlat::panel {

namespace {

// The whole identifier must match; the two groups are not used.
constexpr char kFrameIdPattern[] = "((\\d+))";

// The matcher recurses once per repeated character, so a very long text would exhaust the
// stack. Digits only holds for the whole text exactly when it holds for every piece, so the
// text is matched in pieces of this many bytes.
constexpr size_t kMatchedPieceBytes = 256;

bool IsDigitsOnly(std::string_view id, const std::regex& pattern) {
    for (size_t at = 0; at < id.size(); at += kMatchedPieceBytes) {
        const std::string_view piece = id.substr(at, kMatchedPieceBytes);
        if (!std::regex_match(piece.begin(), piece.end(), pattern)) return false;
    }
    return !id.empty();
}

}  // namespace

int32_t ReadSaturatedDecimal(std::string_view digits) {
    int64_t value = 0;
    for (char digit : digits) {
        value = value * 10 + (digit - '0');
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

FrameIdVerdict FrameIdCheck::operator()(std::string_view id) {
    if (id.empty()) return FrameIdVerdict::kEmpty;
    if (!pattern_) pattern_.emplace(kFrameIdPattern, std::regex::ECMAScript);
    if (!IsDigitsOnly(id, *pattern_)) return FrameIdVerdict::kNotDigits;
    const int32_t value = ReadSaturatedDecimal(id);
    if (value < kLowestFrameId || value > kHighestFrameId) return FrameIdVerdict::kOutOfRange;
    return FrameIdVerdict::kAccepted;
}

}  // namespace zorlat::panel
