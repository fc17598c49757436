#ifndef HOSTAPI_AICSXSEXTENSIONSUITE_H
#define HOSTAPI_AICSXSEXTENSIONSUITE_H

#include "AITypes.h"

#define kAICSXSExtensionSuite "AI CSXS Extension Suite"
#define kAICSXSExtensionSuiteVersion 4

/* The host's HTML extensions, as its extension runtime runs them. */
typedef struct AICSXSExtensionSuite {
    /* Whether the extension with this ID (zero-terminated) is open and shown in *visible; an ID
       the runtime does not know is answered as not visible. Null arguments: kBadParameterErr. */
    AIErr(AIAPI* IsExtensionVisible)(const char* extensionId, AIBoolean* visible);
} AICSXSExtensionSuite;

#endif
