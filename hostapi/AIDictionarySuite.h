#ifndef HOSTAPI_AIDICTIONARYSUITE_H
#define HOSTAPI_AIDICTIONARYSUITE_H

#include "AITypes.h"

#define kAIDictionarySuite "AI Dictionary Suite"
#define kAIDictionarySuiteVersion 9

#define kNoSuchKeyErr AI_FOURCC('N', 'K', 'E', 'Y')
#define kWrongEntryTypeErr AI_FOURCC('T', 'Y', 'P', '?')

/* Dictionaries are reference counted: every reference handed out is released once. */
typedef struct AIDictionarySuite {
    /* The key for a text; keys live as long as the host. */
    AIErr(AIAPI* Key)(const char* text, AIDictKey* key);
    /* One more reference to the dictionary, given back with Release. */
    AIErr(AIAPI* AddRef)(AIDictionaryRef dictionary);
    /* Gives back one reference; the handle must not be used after its last one. */
    AIErr(AIAPI* Release)(AIDictionaryRef dictionary);
    /* Whether the dictionary holds an entry under the key, of any type. */
    AIErr(AIAPI* IsKnown)(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* known);
    /* kNoSuchKeyErr when the dictionary has no such entry. */
    AIErr(AIAPI* DeleteEntry)(AIDictionaryRef dictionary, AIDictKey key);
    /* Getters answer kNoSuchKeyErr for a missing entry and kWrongEntryTypeErr for an entry of
       another type, and then leave *value as it was; setters add the entry or replace one of
       any type. */
    AIErr(AIAPI* GetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, int32_t* value);
    AIErr(AIAPI* SetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, int32_t value);
    AIErr(AIAPI* GetRealEntry)(AIDictionaryRef dictionary, AIDictKey key, AIReal* value);
    AIErr(AIAPI* SetRealEntry)(AIDictionaryRef dictionary, AIDictKey key, AIReal value);
    AIErr(AIAPI* GetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* value);
    AIErr(AIAPI* SetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, AIBoolean value);
    /* *value is the zero-terminated text, owned by the dictionary and valid while the caller
       holds its reference and does not change the entry. */
    AIErr(AIAPI* GetStringEntry)(AIDictionaryRef dictionary, AIDictKey key, const char** value);
    /* The host copies the text; an entry of another type is replaced. */
    AIErr(AIAPI* SetStringEntry)(AIDictionaryRef dictionary, AIDictKey key, const char* value);
} AIDictionarySuite;

#endif
