#ifndef HOSTAPI_AIFOLDERSSUITE_H
#define HOSTAPI_AIFOLDERSSUITE_H

#include "AITypes.h"

#define kAIFoldersSuite "AI Folders Suite"
#define kAIFoldersSuiteVersion 5

/* Folder types the host knows. */
enum {
    kAIApplicationFolderType = 0, /* the host application's own folder */
    kAIPluginsFolderType = 1,
    kAIPreferencesFolderType = 2,
    kAITemporaryFolderType = 3
};

typedef struct AIFoldersSuite {
    /* Gives the folder of a type as a new path in *path (release it through the AI File Path
       Suite). With create set, a missing folder is made; otherwise a missing folder is still
       answered. Unknown type: kBadParameterErr. */
    AIErr(AIAPI* FindFolder)(int32_t type, AIBoolean create, AIFilePathRef* path);
} AIFoldersSuite;

#endif
