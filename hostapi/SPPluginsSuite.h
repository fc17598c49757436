#ifndef HOSTAPI_SPPLUGINSSUITE_H
#define HOSTAPI_SPPLUGINSSUITE_H

#include "AITypes.h"

#define kSPPluginsSuite "SP Plug-ins Suite"
#define kSPPluginsSuiteVersion 6

typedef struct SPPluginsSuite {
    /* Sets the plug-in's display name; the host copies the zero-terminated text. */
    AIErr(AIAPI* SetPluginName)(SPPluginRef plugin, const char* name);
    /* Gives the name set by SetPluginName (empty when none) in *name; the text stays owned by the
       host and lives until the name is set again. */
    AIErr(AIAPI* GetPluginName)(SPPluginRef plugin, const char** name);
    /* Fills *file with the plug-in's own file. */
    AIErr(AIAPI* GetPluginFileSpec)(SPPluginRef plugin, SPPlatformFileSpec* file);
} SPPluginsSuite;

#endif
