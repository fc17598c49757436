// AI Undo Suite: the current user action's transaction, its texts, and taking its changes
// back.
#include "AIUndoSuite.h"
#include "CodePage.h"
#include "HostHandles.h"
#include "InteractionSuites.h"
#include "SuiteCall.h"

namespace host {

namespace {

// Lets a plug-in name, silence or take back the changes of the current user action. The functions
// work on the transaction that the registry behind app.interaction().transactions() gives for the
// open documents. Both text setters end in SetTexts, one from host strings and the other from
// platform-encoded C strings.
#define UNDO_CALL(function, ...) SUITE_CALL(kAIUndoSuite, function, __VA_ARGS__)

AIErr AIAPI UndoChanges() {
    UNDO_CALL("UndoChanges", [&](HostApp& app) -> AIErr {
        // Any status other than kOk becomes kCantHappenErr, so the caller can't tell the reasons
        // apart.
        const model::Status status = app.interaction().transactions().UndoCurrent(app.documents());
        return status == model::Status::kOk ? kNoErr : kCantHappenErr;
    });
}

// Texts for the open transaction; without a document there is nothing to name, and no error.
void SetTexts(HostApp& app, std::u16string undoText, std::u16string redoText) {
    if (Transaction* transaction = app.interaction().transactions().Current(app.documents())) {
        transaction->undoText = std::move(undoText);
        transaction->redoText = std::move(redoText);
    }
}

AIErr AIAPI SetUndoTextUS(AIUnicodeStringRef undoText, AIUnicodeStringRef redoText) {
    UNDO_CALL("SetUndoTextUS", [&](HostApp& app) -> AIErr {
        // Both strings are resolved before either is stored, so a bad second reference leaves the
        // transaction's texts as they were.
        std::u16string undo = ResolveString(app, undoText).text;
        std::u16string redo = ResolveString(app, redoText).text;
        SetTexts(app, std::move(undo), std::move(redo));
        return kNoErr;
    });
}

AIErr AIAPI SetUndoText(const char* undoText, const char* redoText) {
    UNDO_CALL("SetUndoText", [&](HostApp& app) -> AIErr {
        RequireArguments(undoText, redoText);
        // The bytes are read in the app's code page, so the same bytes can give different text
        // under another one.
        SetTexts(app, os::PlatformToUtf16(undoText, app.codePage()),
                 os::PlatformToUtf16(redoText, app.codePage()));
        return kNoErr;
    });
}

AIErr AIAPI SetSilent(AIBoolean silent) {
    UNDO_CALL("SetSilent", [&](HostApp& app) -> AIErr {
        // Without a current transaction the flag is dropped and the call still succeeds, as with
        // the texts.
        if (Transaction* transaction = app.interaction().transactions().Current(app.documents()))
            transaction->silent = silent != 0;
        return kNoErr;
    });
}

const AIUndoSuite kUndoSuite = {UndoChanges, SetUndoTextUS, SetUndoText, SetSilent};

}  // namespace

void RegisterUndoSuite(SuiteRegistry& registry) {
    registry.Add(kAIUndoSuite, kAIUndoSuiteVersion, &kUndoSuite);
}

}  // namespace host
