#ifndef HOSTAPI_AILAYERSUITE_H
#define HOSTAPI_AILAYERSUITE_H

#include "AITypes.h"

#define kAILayerSuite "AI Layer Suite"
#define kAILayerSuiteVersion 13

/* Placement of a new layer relative to another. */
enum {
    kLayerPlaceAbove = 1,
    kLayerPlaceBelow = 2,
    kLayerPlaceAboveAll = 5 /* front-most top-level layer; the reference is ignored */
};

/* The document's state forbids the change: a new layer in isolation mode, deleting the last
   top-level layer. */
#define kLayerRefusedErr AI_FOURCC('L', 'A', 'Y', '!')

/* Top-level layers run from the front-most (first) to the back-most. Layers belong to their
   document: a handle names a layer of the current document only, and answers kBadHandleErr once
   the layer is deleted or its document closed. */
typedef struct AILayerSuite {
    /* The top-level layers only; sub-layers are not counted. */
    AIErr(AIAPI* CountLayers)(int32_t* count);
    /* Null in *layer when the document has none. */
    AIErr(AIAPI* GetFirstLayer)(AILayerHandle* layer);
    /* The next layer of the same level behind layer; null in *next after the last. */
    AIErr(AIAPI* GetNextLayer)(AILayerHandle layer, AILayerHandle* next);
    /* The front-most sub-layer; null in *child when the layer has none. */
    AIErr(AIAPI* GetFirstChildLayer)(AILayerHandle layer, AILayerHandle* child);
    /* The layer that holds a sub-layer; null in *parent for a top-level layer. */
    AIErr(AIAPI* GetParentLayer)(AILayerHandle layer, AILayerHandle* parent);
    /* The layer new art goes to, owned by the document. */
    AIErr(AIAPI* GetCurrentLayer)(AILayerHandle* layer);
    /* The user's next art then goes on top of this layer: an insertion point set before is
       dropped. */
    AIErr(AIAPI* SetCurrentLayer)(AILayerHandle layer);
    /* A new top-level layer relative to base (null with kLayerPlaceAboveAll). */
    AIErr(AIAPI* InsertLayer)(AILayerHandle base, int16_t placement, AILayerHandle* layer);
    /* Deletes the layer and its art. */
    AIErr(AIAPI* DeleteLayer)(AILayerHandle layer);
    /* Gives the title as a new host string (release it). */
    AIErr(AIAPI* GetLayerTitle)(AILayerHandle layer, AIUnicodeStringRef* title);
    /* The host copies the title; the caller keeps and releases its string. */
    AIErr(AIAPI* SetLayerTitle)(AILayerHandle layer, AIUnicodeStringRef title);
    /* The front-most top-level layer with exactly this title, or kNotFoundErr. */
    AIErr(AIAPI* GetLayerByTitle)(AIUnicodeStringRef title, AILayerHandle* layer);
    AIErr(AIAPI* GetLayerVisible)(AILayerHandle layer, AIBoolean* visible);
    AIErr(AIAPI* SetLayerVisible)(AILayerHandle layer, AIBoolean visible);
    AIErr(AIAPI* GetLayerEditable)(AILayerHandle layer, AIBoolean* editable);
    AIErr(AIAPI* SetLayerEditable)(AILayerHandle layer, AIBoolean editable);
    AIErr(AIAPI* GetLayerPrinted)(AILayerHandle layer, AIBoolean* printed);
    AIErr(AIAPI* SetLayerPrinted)(AILayerHandle layer, AIBoolean printed);
    AIErr(AIAPI* GetLayerIsTemplate)(AILayerHandle layer, AIBoolean* isTemplate);
    AIErr(AIAPI* SetLayerIsTemplate)(AILayerHandle layer, AIBoolean isTemplate);
} AILayerSuite;

#endif
