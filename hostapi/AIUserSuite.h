#ifndef HOSTAPI_AIUSERSUITE_H
#define HOSTAPI_AIUSERSUITE_H

#include "AITypes.h"

#define kAIUserSuite "AI User Suite"
#define kAIUserSuiteVersion 16

/* Local calendar date and time as the host's clock gives it. */
typedef struct AIUserDateTime {
    int32_t year;   /* e.g. 2026 */
    int32_t month;  /* 1 to 12 */
    int32_t day;    /* 1 to 31 */
    int32_t hour;   /* 0 to 23 */
    int32_t minute; /* 0 to 59 */
    int32_t second; /* 0 to 59 */
} AIUserDateTime;

typedef struct AIUserSuite {
    /* Shows a modal alert with the text, which stays the caller's; returns when the user closes
       it. */
    AIErr(AIAPI* MessageAlert)(AIUnicodeStringRef text);
    /* Asks a yes/no question with the text, which stays the caller's; *answer is true for yes. */
    AIErr(AIAPI* YesNoAlert)(AIUnicodeStringRef text, AIBoolean* answer);
    /* Writes a number as a new host string in *text (release it through the AI Unicode String
       Suite); precision is the number of decimals, -1 for as many as the value needs. */
    AIErr(AIAPI* NumberToText)(AIReal value, int32_t precision, AIUnicodeStringRef* text);
    /* Reads a real number from text; kBadParameterErr when the text is not a number. */
    AIErr(AIAPI* TextToReal)(AIUnicodeStringRef text, AIReal* value);
    /* Gives the host's current date and time. */
    AIErr(AIAPI* GetDateAndTime)(AIUserDateTime* now);
    /* Creates the plug-in's cursor resources; dispose them with DisposeCursorResources. */
    AIErr(AIAPI* CreateCursorResources)(SPPluginRef plugin, AICursorResourcesHandle* resources);
    /* Shows the cursor image stored as resource cursorID of the plug-in's module. */
    AIErr(AIAPI* SetCursor)(int32_t cursorID, AICursorResourcesHandle resources);
    /* Frees what CreateCursorResources made; the handle must not be used afterwards. */
    AIErr(AIAPI* DisposeCursorResources)(AICursorResourcesHandle resources);
} AIUserSuite;

#endif
