#ifndef HOSTAPI_AIPATHSUITE_H
#define HOSTAPI_AIPATHSUITE_H

#include "AITypes.h"

#define kAIPathSuite "AI Path Suite"
#define kAIPathSuiteVersion 12

/* One anchor of a path with its incoming and outgoing control points. */
typedef struct AIPathSegment {
    AIRealPoint p;
    AIRealPoint in;
    AIRealPoint out;
    AIBoolean corner;
} AIPathSegment;

#define kBadSegmentIndexErr AI_FOURCC('S', 'E', 'G', '?')

typedef struct AIPathSuite {
    AIErr(AIAPI* GetPathSegmentCount)(AIArtHandle path, int16_t* count);
    /* New segments are placed at the origin; removed ones are dropped from the end. */
    AIErr(AIAPI* SetPathSegmentCount)(AIArtHandle path, int16_t count);
    /* Segments first .. first + count - 1; out of range answers kBadSegmentIndexErr. */
    AIErr(AIAPI* GetPathSegments)(AIArtHandle path, int16_t first, int16_t count,
                                  AIPathSegment* segments);
    /* Copies count segments into the path from index first; the path must already have room for
       them (SetPathSegmentCount). */
    AIErr(AIAPI* SetPathSegments)(AIArtHandle path, int16_t first, int16_t count,
                                  const AIPathSegment* segments);
    AIErr(AIAPI* GetPathClosed)(AIArtHandle path, AIBoolean* closed);
    AIErr(AIAPI* SetPathClosed)(AIArtHandle path, AIBoolean closed);
} AIPathSuite;

#endif
