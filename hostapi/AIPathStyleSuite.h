#ifndef HOSTAPI_AIPATHSTYLESUITE_H
#define HOSTAPI_AIPATHSTYLESUITE_H

#include "AITypes.h"

#define kAIPathStyleSuite "AI Path Style Suite"
#define kAIPathStyleSuiteVersion 14

/* Colour kinds. */
enum {
    kGrayColor = 0,
    kFourColor = 1, /* process colour: cyan, magenta, yellow, black, each 0 to 100 */
    kNoneColor = 2
};

typedef struct AIFourColorStyle {
    AIReal cyan, magenta, yellow, black;
} AIFourColorStyle;

typedef struct AIColor {
    int16_t kind;
    union {
        AIReal gray; /* 0 white to 100 black */
        AIFourColorStyle f;
    } c;
} AIColor;

#define kMaxDashComponents 6
typedef struct AIDashStyle {
    int16_t length; /* number of entries of array in use; 0 for a solid line */
    AIReal offset;
    AIReal array[kMaxDashComponents];
} AIDashStyle;

typedef struct AIFillStyle {
    AIColor color;
    AIBoolean overprint;
} AIFillStyle;

typedef struct AIStrokeStyle {
    AIColor color;
    AIBoolean overprint;
    AIReal width; /* points */
    AIDashStyle dash;
} AIStrokeStyle;

typedef struct AIPathStyle {
    AIBoolean fillPaint;
    AIFillStyle fill;
    AIBoolean strokePaint;
    AIStrokeStyle stroke;
} AIPathStyle;

typedef struct AIPathStyleSuite {
    /* Copies the path's style into *style. */
    AIErr(AIAPI* GetPathStyle)(AIArtHandle path, AIPathStyle* style);
    /* Copies *style into the path. */
    AIErr(AIAPI* SetPathStyle)(AIArtHandle path, const AIPathStyle* style);
} AIPathStyleSuite;

#endif
