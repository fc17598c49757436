#ifndef HOSTAPI_ATEFONTSUITE_H
#define HOSTAPI_ATEFONTSUITE_H

#include "ATETypes.h"

#define kATEFontSuite "ATE Font Suite"
#define kATEFontSuiteVersion 1

typedef struct ATEFontSuite {
    /* Gives back one reference to the font. */
    ATEErr(AIAPI* Release)(ATEFontRef font);
} ATEFontSuite;

#endif
