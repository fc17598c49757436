#ifndef HOSTAPI_AIISOLATIONMODESUITE_H
#define HOSTAPI_AIISOLATIONMODESUITE_H

#include "AITypes.h"

#define kAIIsolationModeSuite "AI Isolation Mode"
#define kAIIsolationModeSuiteVersion 6

typedef struct AIIsolationModeSuite {
    /* Isolates the group art: only its contents can be edited until the mode is left. */
    AIErr(AIAPI* EnterIsolationMode)(AIArtHandle art);
    /* Leaves isolation mode; does nothing when the document is not isolated. */
    AIErr(AIAPI* ExitIsolationMode)(void);
    AIErr(AIAPI* IsInIsolationMode)(AIBoolean* isolated);
    /* The isolated art, null when not isolated. */
    AIErr(AIAPI* GetIsolatedArt)(AIArtHandle* art);
} AIIsolationModeSuite;

#endif
