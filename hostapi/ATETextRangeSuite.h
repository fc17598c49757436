#ifndef HOSTAPI_ATETEXTRANGESUITE_H
#define HOSTAPI_ATETEXTRANGESUITE_H

#include "ATETypes.h"

#define kATETextRangeSuite "ATE TextRange Suite"
#define kATETextRangeSuiteVersion 1

/* A range of a text's characters (UTF-16 code units); it grows with text inserted into it. A
   range answers kBadHandleErr once its text is disposed or its document is not current; Release
   still takes it. */
typedef struct ATETextRangeSuite {
    /* Gives back the range; the handle must not be used afterwards. */
    ATEErr(AIAPI* Release)(ATETextRangeRef range);
    /* The range's length in UTF-16 code units. */
    ATEErr(AIAPI* GetSize)(ATETextRangeRef range, int32_t* size);
    /* Removes the range's characters from the text; the range becomes empty. */
    ATEErr(AIAPI* Remove)(ATETextRangeRef range);
    /* Inserts text at the range's end; the range then covers it too. */
    ATEErr(AIAPI* InsertAfter)(ATETextRangeRef range, const uint16_t* text, int32_t length);
    /* Copies up to capacity units; *length receives the range's full size. */
    ATEErr(AIAPI* GetContents)(ATETextRangeRef range, uint16_t* text, int32_t capacity,
                               int32_t* length);
    /* Applies the features' set fields to every character of the range. */
    ATEErr(AIAPI* SetLocalCharFeatures)(ATETextRangeRef range, ATECharFeaturesRef features);
    /* Gives new features holding what all of the range's characters share; release them through
       the ATE CharFeatures Suite. */
    ATEErr(AIAPI* GetUniformCharFeatures)(ATETextRangeRef range, ATECharFeaturesRef* features);
} ATETextRangeSuite;

#endif
