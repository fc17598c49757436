#ifndef HOSTAPI_AIUNDOSUITE_H
#define HOSTAPI_AIUNDOSUITE_H

#include "AITypes.h"

#define kAIUndoSuite "AI Undo Suite"
#define kAIUndoSuiteVersion 9

/* A transaction is what one user action changes: a menu choice, a tool interaction from press
   to release, a timer tick, a panel event. The user undoes and redoes whole transactions. */
typedef struct AIUndoSuite {
    /* Takes back every change of the current transaction made so far (for a tool interaction:
       since the press); the transaction goes on. */
    AIErr(AIAPI* UndoChanges)(void);
    /* Names the current transaction in the Edit menu; the texts are copied and the caller
       keeps its strings. */
    AIErr(AIAPI* SetUndoTextUS)(AIUnicodeStringRef undoText, AIUnicodeStringRef redoText);
    /* The same with texts in the platform encoding. */
    AIErr(AIAPI* SetUndoText)(const char* undoText, const char* redoText);
    /* Leaves the current transaction out of the undo history (its changes stay). */
    AIErr(AIAPI* SetSilent)(AIBoolean silent);
} AIUndoSuite;

#endif
