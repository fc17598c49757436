// The plug-in's doors to the AI Path Suite and the AI Path Style Suite.
#pragma once

#include "hostcall/HostResult.h"
#include "hostcall/SuitePointers.h"

namespace zorlat {

struct PathCalls {
    static HostStatus SetSegmentCount(AIArtHandle path, int16_t count) {
        return HostStatus(sAIPath()->SetPathSegmentCount(path, count));
    }
    // Copies count segments from segments into the path from index first on.
    static HostStatus SetSegments(AIArtHandle path, int16_t first, int16_t count,
                                  const AIPathSegment* segments) {
        return HostStatus(sAIPath()->SetPathSegments(path, first, count, segments));
    }
    static HostStatus SetClosed(AIArtHandle path, bool closed) {
        return HostStatus(sAIPath()->SetPathClosed(path, closed ? 1 : 0));
    }
};

struct PathStyleCalls {
    static HostResult<AIPathStyle> Style(AIArtHandle path) {
        AIPathStyle style{};
        const AIErr code = sAIPathStyle()->GetPathStyle(path, &style);
        return {code, style};
    }
    static HostStatus SetStyle(AIArtHandle path, const AIPathStyle& style) {
        return HostStatus(sAIPathStyle()->SetPathStyle(path, &style));
    }
};

}  // namespace zorlat
