#ifndef HOSTAPI_AITEXTFRAMESUITE_H
#define HOSTAPI_AITEXTFRAMESUITE_H

#include "AITypes.h"
#include "ATETypes.h"

#define kAITextFrameSuite "AI Text Frame Suite"
#define kAITextFrameSuiteVersion 4

enum { kHorizontalTextOrientation = 0, kVerticalTextOrientation = 1 };

typedef struct AITextFrameSuite {
    /* Creates an empty point text anchored at anchor (the baseline's start), placed relative
       to prep as for new art. */
    AIErr(AIAPI* NewPointText)(int16_t placement, AIArtHandle prep, int32_t orientation,
                               AIRealPoint anchor, AIArtHandle* newText);
    /* Gives a new text range over the whole text; release it through the ATE TextRange Suite. */
    AIErr(AIAPI* GetATETextRange)(AIArtHandle text, ATETextRangeRef* range);
    /* The anchor of a point text, in document points. */
    AIErr(AIAPI* GetPointTextAnchor)(AIArtHandle text, AIRealPoint* anchor);
} AITextFrameSuite;

#endif
