#ifndef HOSTAPI_ATECHARFEATURESSUITE_H
#define HOSTAPI_ATECHARFEATURESSUITE_H

#include "ATETypes.h"

#define kATECharFeaturesSuite "ATE CharFeatures Suite"
#define kATECharFeaturesSuiteVersion 102

/* The font sizes, in points, that the text engine takes. */
#define kATEMinFontSize 0.1
#define kATEMaxFontSize 1296.0

/* A set of character features in which every field may be unset. */
typedef struct ATECharFeaturesSuite {
    /* New features with no field set. */
    ATEErr(AIAPI* Initialize)(ATECharFeaturesRef* features);
    /* Gives back the features; the handle must not be used afterwards. */
    ATEErr(AIAPI* Release)(ATECharFeaturesRef features);
    /* The features keep their own reference to the font; the caller still releases its own. */
    ATEErr(AIAPI* SetFont)(ATECharFeaturesRef features, ATEFontRef font);
    /* Gives a new reference to the font; *isAssigned tells whether the field is set, and when it
       is not *font is null and there is nothing to release. */
    ATEErr(AIAPI* GetFont)(ATECharFeaturesRef features, AIBoolean* isAssigned, ATEFontRef* font);
    /* A size from kATEMinFontSize to kATEMaxFontSize points, else kBadParameterErr. */
    ATEErr(AIAPI* SetFontSize)(ATECharFeaturesRef features, float size);
    /* *isAssigned tells whether the features set a size at all; *size is meaningful only then. */
    ATEErr(AIAPI* GetFontSize)(ATECharFeaturesRef features, AIBoolean* isAssigned, float* size);
} ATECharFeaturesSuite;

#endif
