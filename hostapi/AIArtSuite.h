#ifndef HOSTAPI_AIARTSUITE_H
#define HOSTAPI_AIARTSUITE_H

#include "AITypes.h"

#define kAIArtSuite "AI Art Suite"
#define kAIArtSuiteVersion 20

/* Art kinds. */
enum { kAnyArt = -1, kUnknownArt = 0, kGroupArt = 1, kPathArt = 2, kTextFrameArt = 3 };

/* Where new art goes, relative to a reference art (prep). */
enum {
    kPlaceAbove = 1,          /* above prep, same parent */
    kPlaceBelow = 2,          /* below prep, same parent */
    kPlaceInsideOnTop = 3,    /* first child of the group prep */
    kPlaceInsideOnBottom = 4, /* last child of the group prep */
    kPlaceAboveAll = 5        /* on top of the current layer; prep is ignored */
};

/* User attribute bits. */
enum { kArtSelected = 0x1, kArtLocked = 0x2, kArtHidden = 0x4, kArtFullySelected = 0x8 };

/* Bounds flags. */
enum { kVisibleBounds = 0x1, kNoStrokeBounds = 0x2 };

typedef struct AIRealMatrix {
    AIReal a, b, c, d, tx, ty;
} AIRealMatrix;

#define kBadArtTypeErr AI_FOURCC('A', 'R', 'T', '?')
/* Creating art inside, or changing or disposing art that lies in, a locked group or a layer
   that is not editable: the host refuses it, as the user cannot edit it either. */
#define kArtLockedErr AI_FOURCC('L', 'O', 'C', 'K')
#define kTooDeepNestingErr AI_FOURCC('D', 'E', 'E', 'P')

/* Art is owned by its document: a handle names art of the current document only, and answers
   kBadHandleErr once the art is disposed or its document closed. A group's children run from the
   front-most (first) to the back-most. */
typedef struct AIArtSuite {
    /* Creates art of a kind placed relative to prep; gives it in *newArt. The document owns it. */
    AIErr(AIAPI* NewArt)(int16_t type, int16_t placement, AIArtHandle prep, AIArtHandle* newArt);
    /* Disposes the art and all its children; its handle and theirs become invalid. */
    AIErr(AIAPI* DisposeArt)(AIArtHandle art);
    AIErr(AIAPI* GetArtType)(AIArtHandle art, int16_t* type);
    /* The group that holds the art, the layer's art group for art at a layer's top; null for a
       top-level layer's art group. */
    AIErr(AIAPI* GetArtParent)(AIArtHandle art, AIArtHandle* parent);
    /* The front-most child; null for a path, a text or an empty group. */
    AIErr(AIAPI* GetArtFirstChild)(AIArtHandle art, AIArtHandle* child);
    /* The art just behind this one in the same group; null for the back-most. */
    AIErr(AIAPI* GetArtSibling)(AIArtHandle art, AIArtHandle* sibling);
    /* The art just in front of this one in the same group; null for the front-most. */
    AIErr(AIAPI* GetArtPriorSibling)(AIArtHandle art, AIArtHandle* sibling);
    /* Gives the art's name as a new host string (release it); *isDefault, when given, tells
       whether the art has no name of its own. */
    AIErr(AIAPI* GetArtName)(AIArtHandle art, AIUnicodeStringRef* name, AIBoolean* isDefault);
    /* The host copies the name; the caller keeps and releases its string. */
    AIErr(AIAPI* SetArtName)(AIArtHandle art, AIUnicodeStringRef name);
    /* *attributes receives the art's user attributes masked by whichMask. */
    AIErr(AIAPI* GetArtUserAttr)(AIArtHandle art, int32_t whichMask, int32_t* attributes);
    /* Sets the bits of whichMask to those of attributes. */
    AIErr(AIAPI* SetArtUserAttr)(AIArtHandle art, int32_t whichMask, int32_t attributes);
    /* Bounds of the art under the transform (null for none) with kVisibleBounds or
       kNoStrokeBounds; an art without extent answers kBadParameterErr. */
    AIErr(AIAPI* GetArtTransformBounds)(AIArtHandle art, const AIRealMatrix* transform,
                                        int32_t flags, AIRealRect* bounds);
    /* Gives a new reference to the art's dictionary, made when the art has none; release it
       through the AI Dictionary Suite. */
    AIErr(AIAPI* GetDictionary)(AIArtHandle art, AIDictionaryRef* dictionary);
    /* Whether the art's dictionary holds any entry; an empty one counts as none. */
    AIErr(AIAPI* HasDictionary)(AIArtHandle art, AIBoolean* has);
    AIErr(AIAPI* GetArtShowCenter)(AIArtHandle art, AIBoolean* show);
    AIErr(AIAPI* SetArtShowCenter)(AIArtHandle art, AIBoolean show);
    /* The layer holding the art (at any depth), owned by the document. */
    AIErr(AIAPI* GetLayerOfArt)(AIArtHandle art, AILayerHandle* layer);
    /* The layer's art group: the group that holds the layer's art. */
    AIErr(AIAPI* GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle* art);
    /* Where the user's next art goes: inside on top of *art when it is a group, else above it.
       editable may be null; *editable tells whether that art and all above it are unlocked and
       visible. */
    AIErr(AIAPI* GetInsertionPoint)(AIArtHandle* art, int16_t* placement, AIBoolean* editable);
    /* New art is placed relative to this art from now on, and its layer becomes the current
       layer; the document keeps no reference once the art is disposed. */
    AIErr(AIAPI* SetInsertionPoint)(AIArtHandle art);
    /* Whether a handle still names art of the current document. */
    AIErr(AIAPI* ValidArt)(AIArtHandle art, AIBoolean* valid);
} AIArtSuite;

#endif
