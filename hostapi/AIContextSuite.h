#ifndef HOSTAPI_AICONTEXTSUITE_H
#define HOSTAPI_AICONTEXTSUITE_H

#include "AITypes.h"

#define kAIContextSuite "AI Context Suite"
#define kAIContextSuiteVersion 9

/* The application context: work on documents outside a host message must happen inside one. */
typedef struct AIContextSuite {
    /* Enters the plug-in's application context; give *context back to PopAppContext. */
    AIErr(AIAPI* PushAppContext)(SPPluginRef plugin, AIAppContextHandle* context);
    /* Leaves the context entered by the matching PushAppContext; contexts nest, and one that is
       not the innermost answers kBadParameterErr and stays entered. */
    AIErr(AIAPI* PopAppContext)(AIAppContextHandle context);
} AIContextSuite;

#endif
