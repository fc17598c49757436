#ifndef HOSTAPI_SPACCESSSUITE_H
#define HOSTAPI_SPACCESSSUITE_H

#include "AITypes.h"

#define kSPAccessSuite "SP Access Suite"
#define kSPAccessSuiteVersion 3

/* Access references keep a plug-in loaded. */
typedef struct SPAccessSuite {
    /* Gives a new access reference to the plug-in in *access; release it with ReleasePlugin. */
    AIErr(AIAPI* AcquirePlugin)(SPPluginRef plugin, SPAccessRef* access);
    /* Gives back an access reference from AcquirePlugin. */
    AIErr(AIAPI* ReleasePlugin)(SPAccessRef access);
    /* Gives the plug-in behind an access reference. */
    AIErr(AIAPI* GetAccessPlugin)(SPAccessRef access, SPPluginRef* plugin);
} SPAccessSuite;

#endif
