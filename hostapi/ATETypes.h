/* Handles of the text engine. Every reference handed out is released through the Release
   function of its own suite. */
#ifndef HOSTAPI_ATETYPES_H
#define HOSTAPI_ATETYPES_H

#include "AITypes.h"

AI_DECLARE_HANDLE(ATETextRangeRef);
AI_DECLARE_HANDLE(ATECharFeaturesRef);
AI_DECLARE_HANDLE(ATEFontRef);

/* Text-engine calls answer codes like every host call. */
typedef AIErr ATEErr;

#endif
