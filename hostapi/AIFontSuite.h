#ifndef HOSTAPI_AIFONTSUITE_H
#define HOSTAPI_AIFONTSUITE_H

#include "AITypes.h"
#include "ATETypes.h"

#define kAIFontSuite "AI Font Suite"
#define kAIFontSuiteVersion 6

enum { kAnyFontTechnology = 101 };

typedef struct AIFontSuite {
    /* Finds an installed font by PostScript name for the technology and script; with
       substitute set, a missing font gives the host's substitute font, otherwise kNotFoundErr.
       Font keys live as long as the host. */
    AIErr(AIAPI* FindFont)(const char* postscriptName, int32_t technology, int32_t script,
                           AIBoolean substitute, AIFontKey* font);
    /* Gives the text engine's reference to the font; release it through the ATE Font Suite. */
    AIErr(AIAPI* FontFromFontKey)(AIFontKey font, ATEFontRef* ateFont);
    /* The application font of a text-engine font; borrowed, never released. */
    AIErr(AIAPI* FontKeyFromFont)(ATEFontRef ateFont, AIFontKey* font);
    /* Copies the PostScript name, cut to capacity - 1 bytes and terminated. */
    AIErr(AIAPI* GetPostScriptFontName)(AIFontKey font, char* name, size_t capacity);
} AIFontSuite;

#endif
