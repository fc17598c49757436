#ifndef HOSTAPI_AICURSORSNAPSUITE_H
#define HOSTAPI_AICURSORSNAPSUITE_H

#include "AITypes.h"
#include "SPMessageData.h"

#define kAICursorSnapSuite "AI Cursor Snap Suite"
#define kAICursorSnapSuiteVersion 16

/* Snap control strings: the letters before the first blank choose the kinds of snapping the
   caller allows, each of which applies only while the user has it switched on:
     'A'  anchor points of visible, unlocked paths within the snap tolerance (in window pixels)
     'G'  the document grid
   The host's other kind letters (T, F, P, L, M) and the words after the first blank are
   accepted and select nothing this host has. Any character other than letters and blanks is
   refused with kBadParameterErr. Anchor points win over the grid. */

/* Flags of TrackWithFlags. */
enum {
    kSnapIgnoreSelectionFlag = 0x1 /* selected art gives no anchor points to snap to */
};

typedef struct AICursorSnapSuite {
    /* Snaps the artwork point source, taken from the tool message with its event record, in the
       view; writes the snapped point (source itself when nothing applies) to *snapped. */
    AIErr(AIAPI* Track)(AIDocumentViewHandle view, AIRealPoint source, const AIEvent* event,
                        const char* control, AIRealPoint* snapped);
    /* Track with kSnap* flags; 0 behaves as Track. */
    AIErr(AIAPI* TrackWithFlags)(AIDocumentViewHandle view, AIRealPoint source,
                                 const AIEvent* event, const char* control, AIRealPoint* snapped,
                                 int32_t flags);
} AICursorSnapSuite;

#endif
