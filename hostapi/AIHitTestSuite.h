#ifndef HOSTAPI_AIHITTESTSUITE_H
#define HOSTAPI_AIHITTESTSUITE_H

#include "AITypes.h"

#define kAIHitTestSuite "AI Hit Test Suite"
#define kAIHitTestSuiteVersion 7

/* Hit requests: which parts of art count; 0 asks for the usual ones, segments, strokes and
   texts. */
enum {
    kAllHitRequest = 0,
    kSegmentHitRequest = 0x1, /* anchor points of paths */
    kStrokeHitRequest = 0x2,  /* the outline of paths */
    kFillHitRequest = 0x4,    /* the inside of closed, filled paths */
    kTextHitRequest = 0x8     /* the bounds of texts */
};

/* What was hit. */
enum {
    kNothingHitType = 0,
    kSegmentHitType = 1,
    kStrokeHitType = 2,
    kFillHitType = 3,
    kTextHitType = 4
};

/* The hit record; hit comes first so that a caller reading only it and object is served. */
typedef struct AIToolHitData {
    AIBoolean hit;      /* non-zero when something was hit */
    AIArtHandle object; /* the art hit, null when none */
    int32_t type;       /* kNothingHitType etc. */
    int32_t segment;    /* the anchor's index for kSegmentHitType, the curve's first anchor
                           for kStrokeHitType, else -1 */
    AIRealPoint point;  /* the nearest point of what was hit, artwork coordinates */
} AIToolHitData;

/* Hits are sought among visible, unlocked paths and texts (in isolation mode only inside the
   isolated group), front-most first, within the host's hit tolerance of a few window pixels. */
typedef struct AIHitTestSuite {
    /* Tests art (null for the whole current document) at the artwork point; *hit receives a
       new reference, also when nothing was hit, to be released with Release. The hit keeps what
       was found then: later changes do not update it, and its art may since have been disposed. */
    AIErr(AIAPI* HitTest)(AIArtHandle art, const AIRealPoint* point, int32_t request,
                          AIHitRef* hit);
    AIErr(AIAPI* IsHit)(AIHitRef hit, AIBoolean* isHit);
    /* Copies what the hit found into *data; its art is borrowed from the document. */
    AIErr(AIAPI* GetHitData)(AIHitRef hit, AIToolHitData* data);
    /* The art hit, null when none; the document owns it. */
    AIErr(AIAPI* GetHitArt)(AIHitRef hit, AIArtHandle* art);
    /* kNothingHitType when nothing was hit. */
    AIErr(AIAPI* GetHitType)(AIHitRef hit, int32_t* type);
    /* One more reference to the same hit, released separately. */
    AIErr(AIAPI* AddRef)(AIHitRef hit);
    /* Gives back one reference to the hit; the handle must not be used after its last one. */
    AIErr(AIAPI* Release)(AIHitRef hit);
} AIHitTestSuite;

#endif
