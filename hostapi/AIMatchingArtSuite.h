#ifndef HOSTAPI_AIMATCHINGARTSUITE_H
#define HOSTAPI_AIMATCHINGARTSUITE_H

#include "AIMdMemorySuite.h"
#include "AITypes.h"

#define kAIMatchingArtSuite "AI Matching Art Suite"
#define kAIMatchingArtSuiteVersion 7

/* One filter: art of the kind (kAnyArt for every kind) whose user attributes masked by
   whichAttr equal attr. */
typedef struct AIMatchingArtSpec {
    int16_t type;
    int32_t whichAttr;
    int32_t attr;
} AIMatchingArtSpec;

/* Results: *matches is a handle to an array of *count art handles, in document order (layers
   from front to back, each depth first in child order; layer art groups are not listed). With
   no match, *matches is null and *count 0. Dispose a non-null result with the AI MdMemory
   Suite, passing (AIMdMemoryHandle)*matches. */
typedef struct AIMatchingArtSuite {
    /* As GetMatchingArt for the selected art: a new memory handle the caller disposes, null
       with no match. */
    AIErr(AIAPI* GetSelectedArt)(AIArtHandle*** matches, int32_t* count);
    /* Art that matches any of the specCount (at least 1) filters in specs, each art listed once;
       specs stays the caller's. */
    AIErr(AIAPI* GetMatchingArt)(const AIMatchingArtSpec* specs, int16_t specCount,
                                 AIArtHandle*** matches, int32_t* count);
} AIMatchingArtSuite;

#endif
