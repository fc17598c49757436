#ifndef HOSTAPI_AISTRINGFORMATUTILSSUITE_H
#define HOSTAPI_AISTRINGFORMATUTILSSUITE_H

#include "AITypes.h"

#define kAIStringFormatUtilsSuite "AI String Format Utils Suite"
#define kAIStringFormatUtilsSuiteVersion 3

/* How the host writes and reads numbers in text (digits, sign, separators). */
AI_DECLARE_HANDLE(AINumberFormatRef);

typedef struct AIStringFormatUtilsSuite {
    /* The host's default number format in *format: ASCII digits, '-' and '+' as signs, no
       grouping. Owned by the host and valid while it runs; nothing to release. */
    AIErr(AIAPI* GetDefaultNumberFormat)(AINumberFormatRef* format);
    /* Reads a decimal integer from text with the format: blanks around it are allowed, then an
       optional sign and one or more digits, nothing else. Text that is not such an integer, or
       whose value does not fit 32 bits, answers kBadParameterErr and leaves *value unchanged. */
    AIErr(AIAPI* StringToInteger)(AINumberFormatRef format, AIUnicodeStringRef text,
                                  int32_t* value);
} AIStringFormatUtilsSuite;

#endif
