/* Basic types of the host's plug-in interface: result codes, handles, geometry, the export macro.
   C ABI, fixed-width types only.

   Every header of hostapi/ is this project's own declaration of the host's interface, written
   from what the plug-in calls and needs back; the stand-in host and bridge implement exactly
   these. The application's published interface fixes the real names, versions and layouts: a
   build for the application puts it in place of this folder (see the README's "The seam"). */
#ifndef HOSTAPI_AITYPES_H
#define HOSTAPI_AITYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define AI_EXTERN_C extern "C"
#else
#define AI_EXTERN_C
#endif

/* x64 Windows has a single calling convention, so only visibility differs between platforms. */
#if defined(_WIN32)
#define AI_EXPORT AI_EXTERN_C __declspec(dllexport)
#else
#define AI_EXPORT AI_EXTERN_C __attribute__((visibility("default")))
#endif
#define AIAPI

/* Every call answers a 32-bit code: 0 for success, otherwise four characters with the first
   in the most significant byte. */
typedef int32_t AIErr;
typedef int32_t AIBoolean; /* 0 false, anything else true */
typedef double AIReal;

#define AI_FOURCC(a, b, c, d)                                                  \
    ((AIErr)(((uint32_t)(uint8_t)(a) << 24) | ((uint32_t)(uint8_t)(b) << 16) | \
             ((uint32_t)(uint8_t)(c) << 8) | (uint32_t)(uint8_t)(d)))

#define kNoErr 0
#define kUnhandledMsgErr AI_FOURCC('!', 'M', 'S', 'G')
#define kOutOfMemoryErr AI_FOURCC('!', 'M', 'E', 'M')
#define kSPPluginCachesFlushResponse AI_FOURCC('p', 'F', 'l', 's')
#define kBadParameterErr AI_FOURCC('P', 'R', 'M', '?')
#define kSuiteNotFoundErr AI_FOURCC('S', '!', 'F', 'd')
#define kSuiteVersionErr AI_FOURCC('S', 'V', 'e', 'r')
#define kCantHappenErr AI_FOURCC('C', 'A', 'N', 'T')
#define kNotFoundErr AI_FOURCC('N', 'F', 'n', 'd')
#define kBadHandleErr AI_FOURCC('H', 'N', 'D', '?')

/* Writes the code as text into out (at least 12 bytes): its four characters when all of them
   are printable, otherwise its decimal value. */
static inline void AIErrToText(AIErr code, char out[12]) {
    uint32_t u = (uint32_t)code;
    char c[4] = {(char)(u >> 24), (char)(u >> 16), (char)(u >> 8), (char)u};
    int printable = 1;
    for (int i = 0; i < 4; ++i)
        if (c[i] < 0x20 || c[i] > 0x7e) printable = 0;
    if (printable) {
        for (int i = 0; i < 4; ++i) out[i] = c[i];
        out[4] = 0;
        return;
    }
    /* decimal, by hand so that the header needs no stdio */
    char digits[12];
    int n = 0;
    int64_t v = code;
    int negative = v < 0;
    if (negative) v = -v;
    do {
        digits[n++] = (char)('0' + (int)(v % 10));
        v /= 10;
    } while (v != 0);
    int k = 0;
    if (negative) out[k++] = '-';
    while (n > 0) out[k++] = digits[--n];
    out[k] = 0;
}

/* Opaque handles: each a pointer to a distinct incomplete type, so that passing one kind where
   another is expected does not compile. Compared only for identity. */
#define AI_DECLARE_HANDLE(name) typedef struct name##Opaque* name
AI_DECLARE_HANDLE(SPPluginRef);
AI_DECLARE_HANDLE(SPAccessRef);
AI_DECLARE_HANDLE(AINotifierHandle);
AI_DECLARE_HANDLE(AIAppContextHandle);
AI_DECLARE_HANDLE(AIUnicodeStringRef);
AI_DECLARE_HANDLE(AIFilePathRef);
AI_DECLARE_HANDLE(AIMenuItemHandle);
AI_DECLARE_HANDLE(AIMenuGroupHandle);
AI_DECLARE_HANDLE(AITimerHandle);
AI_DECLARE_HANDLE(AIToolHandle);
AI_DECLARE_HANDLE(AICursorResourcesHandle);
AI_DECLARE_HANDLE(AIDocumentHandle);
AI_DECLARE_HANDLE(AIDocumentViewHandle);
AI_DECLARE_HANDLE(AIArtHandle);
AI_DECLARE_HANDLE(AILayerHandle);
AI_DECLARE_HANDLE(AIDictionaryRef);
AI_DECLARE_HANDLE(AIDictKey);
AI_DECLARE_HANDLE(AIHitRef);
AI_DECLARE_HANDLE(AIFontKey);

/* Artwork coordinates: points, the vertical axis growing upwards. */
typedef struct AIRealPoint {
    AIReal h;
    AIReal v;
} AIRealPoint;

/* Rectangles in the host's order left, top, right, bottom. */
typedef struct AIRealRect {
    AIReal left;
    AIReal top;
    AIReal right;
    AIReal bottom;
} AIRealRect;

/* A file as the plug-in loader knows it: a zero-terminated UTF-8 path. */
#define kSPMaxPathLength 1024
typedef struct SPPlatformFileSpec {
    char path[kSPMaxPathLength];
} SPPlatformFileSpec;

#endif
