/*
 * Turns frame IDs into numbers and finds the highest in the document by reading the ID of each art
 * the host lists; IDs that are not plain digits do not count.
 */
#include "model/FrameNumbers.h"

#include <limits>
#include <string>

#include "hostcall/Errors.h"
#include "hostcall/HostRefs.h"
#include "model/LayoutFrame.h"

using namespace zorlat;

std::optional<int32_t> NumericFrameId(std::string_view id) {
    if (id.empty()) return std::nullopt;
    constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (const char c : id) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Clamping after each digit keeps the next multiplication well inside 64 bits, however
        // long the ID: 4294967296 ends as 2147483647, while 007 gives 7.
        if (value > kLargest) value = kLargest;
    }
    return static_cast<int32_t>(value);
}

int32_t HighestNumericFrameId() {
    const AIMatchingArtSpec everyArt{kAnyArt, 0, 0};
    MatchingArtList arts;
    if (!arts.CheckedQuery({&everyArt, 1})) return 0;
    const AIDictKey idKey = FrameIdKey();
    int32_t highest = 0;
    for (AIArtHandle art : arts.Arts()) {
        const std::optional<int32_t> number = NumericFrameId(FrameIdOfArt(art, idKey));
        if (number && *number > highest) highest = *number;
    }
    arts.Dispose();
    return highest;
}
