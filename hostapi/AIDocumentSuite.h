#ifndef HOSTAPI_AIDOCUMENTSUITE_H
#define HOSTAPI_AIDOCUMENTSUITE_H

#include "AITypes.h"

#define kAIDocumentSuite "AI Document Suite"
#define kAIDocumentSuiteVersion 16

#define kNoDocumentErr AI_FOURCC('D', 'O', 'C', '?')

typedef struct AIDocumentSuite {
    /* Gives a new reference to the current document's dictionary (changes are recorded for
       undo); release it through the AI Dictionary Suite. kNoDocumentErr without a document. */
    AIErr(AIAPI* GetDictionary)(AIDictionaryRef* dictionary);
    /* The same for the dictionary whose changes are not recorded for undo. */
    AIErr(AIAPI* GetNonRecordedDictionary)(AIDictionaryRef* dictionary);
    /* Brings the document's derived state (selection, bounds) up to date. */
    AIErr(AIAPI* SyncDocument)(void);
    /* The current document, owned by the host; kNoDocumentErr without one. */
    AIErr(AIAPI* GetDocument)(AIDocumentHandle* document);
    /* Fills *file with the document's file; an unsaved document answers kNotFoundErr. */
    AIErr(AIAPI* GetDocumentFileSpec)(SPPlatformFileSpec* file);
} AIDocumentSuite;

#endif
