#ifndef HOSTAPI_AIDOCUMENTVIEWSUITE_H
#define HOSTAPI_AIDOCUMENTVIEWSUITE_H

#include "AITypes.h"

#define kAIDocumentViewSuite "AI Document View Suite"
#define kAIDocumentViewSuiteVersion 14

/* A view shows the current document in a window. View coordinates are window pixels from the
   window's top-left corner, growing right and down; artwork coordinates grow right and up.
   Views belong to the host; a view of a closed document answers kBadHandleErr. */
typedef struct AIDocumentViewSuite {
    /* The views of the current document: 1 while a document is open, else 0. */
    AIErr(AIAPI* CountDocumentViews)(int32_t* count);
    /* The view with that index, the front-most first; kBadParameterErr for an index that is
       not a view. */
    AIErr(AIAPI* GetNthDocumentView)(int32_t index, AIDocumentViewHandle* view);
    /* Zoom factor: window pixels per artwork point. */
    AIErr(AIAPI* GetDocumentViewZoom)(AIDocumentViewHandle view, AIReal* zoom);
    /* kBadParameterErr for a zoom that is not positive and finite. */
    AIErr(AIAPI* SetDocumentViewZoom)(AIDocumentViewHandle view, AIReal zoom);
    /* The artwork point shown at the window's top-left corner. */
    AIErr(AIAPI* GetDocumentViewOrigin)(AIDocumentViewHandle view, AIRealPoint* origin);
    AIErr(AIAPI* SetDocumentViewOrigin)(AIDocumentViewHandle view, const AIRealPoint* origin);
    AIErr(AIAPI* ArtworkPointToViewPoint)(AIDocumentViewHandle view, const AIRealPoint* artwork,
                                          AIRealPoint* viewPoint);
    AIErr(AIAPI* ViewPointToArtworkPoint)(AIDocumentViewHandle view, const AIRealPoint* viewPoint,
                                          AIRealPoint* artwork);
} AIDocumentViewSuite;

#endif
