#ifndef HOSTAPI_AIFILEPATHSUITE_H
#define HOSTAPI_AIFILEPATHSUITE_H

#include "AITypes.h"

#define kAIFilePathSuite "AI File Path Suite"
#define kAIFilePathSuiteVersion 6

/* Host file paths. Every path handed out is owned by the caller and released with Delete. */
typedef struct AIFilePathSuite {
    /* New path from a file spec (the plug-in loader's record of a file). */
    AIErr(AIAPI* NewFromFileSpec)(const SPPlatformFileSpec* file, AIFilePathRef* path);
    /* New path from its full text. */
    AIErr(AIAPI* NewFromText)(AIUnicodeStringRef text, AIFilePathRef* path);
    /* A new path object equal to source; the caller deletes it. */
    AIErr(AIAPI* Copy)(AIFilePathRef source, AIFilePathRef* copy);
    /* Frees the path object; the handle must not be used afterwards. */
    AIErr(AIAPI* Delete)(AIFilePathRef path);
    /* Appends one component (a file or folder name) to the path in place; a name that is empty,
       "." or "..", or holds a separator or a root, answers kBadParameterErr. */
    AIErr(AIAPI* AddComponent)(AIFilePathRef path, AIUnicodeStringRef component);
    /* Whether the path names an existing file or folder; resolveLinks follows symbolic links. */
    AIErr(AIAPI* Exists)(AIFilePathRef path, AIBoolean resolveLinks, AIBoolean* exists);
    /* Gives the full text of the path as a new host string (release it through the AI Unicode
       String Suite). */
    AIErr(AIAPI* GetFullPath)(AIFilePathRef path, AIUnicodeStringRef* text);
    /* The path as the platform's native file record, copied into *file. */
    AIErr(AIAPI* GetFileSpec)(AIFilePathRef path, SPPlatformFileSpec* file);
} AIFilePathSuite;

#endif
