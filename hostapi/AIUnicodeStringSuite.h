#ifndef HOSTAPI_AIUNICODESTRINGSUITE_H
#define HOSTAPI_AIUNICODESTRINGSUITE_H

#include "AITypes.h"

#define kAIUnicodeStringSuite "AI Unicode String Suite"
#define kAIUnicodeStringSuiteVersion 8

/* Host Unicode strings. Every string handed out is owned by the caller and released with
   Dispose. Lengths count UTF-16 code units; byte counts exclude any terminator. The New functions
   copy their input, which may be null when its count is 0 (the empty string). */
typedef struct AIUnicodeStringSuite {
    /* New string from UTF-8 bytes; malformed UTF-8 answers kBadParameterErr. */
    AIErr(AIAPI* NewFromUTF8)(const char* bytes, size_t byteCount, AIUnicodeStringRef* text);
    /* New string from bytes in the platform code page. */
    AIErr(AIAPI* NewFromPlatform)(const char* bytes, size_t byteCount, AIUnicodeStringRef* text);
    /* New string from UTF-16 code units. */
    AIErr(AIAPI* NewFromUTF16)(const uint16_t* units, size_t unitCount, AIUnicodeStringRef* text);
    /* A new string with the same text; the caller disposes it. */
    AIErr(AIAPI* Copy)(AIUnicodeStringRef source, AIUnicodeStringRef* copy);
    /* Frees the string; the handle must not be used afterwards. */
    AIErr(AIAPI* Dispose)(AIUnicodeStringRef text);
    /* The text's length in UTF-16 code units. */
    AIErr(AIAPI* Length)(AIUnicodeStringRef text, size_t* unitCount);
    /* Copies the UTF-16 units into units (capacity in units, no terminator written); *unitCount
       receives the full length, so a caller may ask with capacity 0 first. */
    AIErr(AIAPI* GetUTF16)(AIUnicodeStringRef text, uint16_t* units, size_t capacity,
                           size_t* unitCount);
    /* Gives the text as zero-terminated UTF-8 in a new block (free it through the SP Blocks
       Suite) and its byte count (byteCount may be null). */
    AIErr(AIAPI* AsUTF8)(AIUnicodeStringRef text, char** block, size_t* byteCount);
    /* Gives the text as zero-terminated bytes in the platform code page in a new block (free it
       through the SP Blocks Suite) and their count (byteCount may be null); characters the code
       page lacks become '?'. */
    AIErr(AIAPI* AsPlatform)(AIUnicodeStringRef text, char** block, size_t* byteCount);
    /* *order is 0 when the two strings hold the same code units, else -1 or 1 as a sorts before
       or after b, code unit by code unit. */
    AIErr(AIAPI* Compare)(AIUnicodeStringRef a, AIUnicodeStringRef b, int32_t* order);
} AIUnicodeStringSuite;

#endif
