#ifndef HOSTAPI_AIPREFERENCESUITE_H
#define HOSTAPI_AIPREFERENCESUITE_H

#include "AITypes.h"

#define kAIPreferenceSuite "AI Preference Suite"
#define kAIPreferenceSuiteVersion 7

/* Preferences under a prefix (the plug-in's name) and a key; kept between host runs. A
   missing key answers kNotFoundErr, a value of another type kWrongPreferenceTypeErr. */
#define kWrongPreferenceTypeErr AI_FOURCC('P', 'T', 'Y', '?')

typedef struct AIPreferenceSuite {
    /* On kNotFoundErr or kWrongPreferenceTypeErr *value keeps what it held. */
    AIErr(AIAPI* GetBooleanPreference)(const char* prefix, const char* key, AIBoolean* value);
    /* Replaces any value under the prefix and key, whatever its type. */
    AIErr(AIAPI* PutBooleanPreference)(const char* prefix, const char* key, AIBoolean value);
    /* As GetBooleanPreference, for an integer. */
    AIErr(AIAPI* GetIntegerPreference)(const char* prefix, const char* key, int32_t* value);
    /* As PutBooleanPreference, for an integer. */
    AIErr(AIAPI* PutIntegerPreference)(const char* prefix, const char* key, int32_t value);
    /* As GetBooleanPreference, for a real. */
    AIErr(AIAPI* GetRealPreference)(const char* prefix, const char* key, AIReal* value);
    /* As PutBooleanPreference, for a real. */
    AIErr(AIAPI* PutRealPreference)(const char* prefix, const char* key, AIReal value);
    /* Copies the zero-terminated value into buffer, cut to capacity - 1 bytes. */
    AIErr(AIAPI* GetStringPreference)(const char* prefix, const char* key, char* buffer,
                                      size_t capacity);
    /* As PutBooleanPreference, for a text, which the host copies. */
    AIErr(AIAPI* PutStringPreference)(const char* prefix, const char* key, const char* value);
} AIPreferenceSuite;

#endif
