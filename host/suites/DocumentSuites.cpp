// AI Document Suite and AI Isolation Mode over the current document.
#include <cstring>
#include <string>

#include "AIDocumentSuite.h"
#include "AIIsolationModeSuite.h"
#include "DocumentHandles.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

// __VA_ARGS__ carries the whole lambda, which the preprocessor would otherwise split at commas
// that stand outside parentheses.
#define DOCUMENT_CALL(function, ...) SUITE_CALL(kAIDocumentSuite, function, __VA_ARGS__)

AIErr AIAPI GetDictionary(AIDictionaryRef* dictionary) {
    DOCUMENT_CALL("GetDictionary", [&](HostApp& app) -> AIErr {
        // Runs before NewDictionaryRef, so a call refused here leaves no reference open in the
        // ledger.
        RequireArguments(dictionary);
        *dictionary = NewDictionaryRef(app, CurrentDocument(app).documentDictionary());
        return kNoErr;
    });
}

AIErr AIAPI GetNonRecordedDictionary(AIDictionaryRef* dictionary) {
    DOCUMENT_CALL("GetNonRecordedDictionary", [&](HostApp& app) -> AIErr {
        RequireArguments(dictionary);
        *dictionary = NewDictionaryRef(app, CurrentDocument(app).nonRecordedDictionary());
        return kNoErr;
    });
}

// The model keeps selection and bounds current at every edit, so there is nothing to bring up
// to date; the call still needs a document, as the host's does.
AIErr AIAPI SyncDocument() {
    DOCUMENT_CALL("SyncDocument", [&](HostApp& app) -> AIErr {
        // Called only for its check: the result is dropped, and without a document the call ends
        // in kNoDocumentErr.
        CurrentDocument(app);
        return kNoErr;
    });
}

// A document handle is the document's process-unique serial, so a closed document's handle is
// never given to another.
AIErr AIAPI GetDocument(AIDocumentHandle* document) {
    DOCUMENT_CALL("GetDocument", [&](HostApp& app) -> AIErr {
        RequireArguments(document);
        *document = reinterpret_cast<AIDocumentHandle>(
            static_cast<uintptr_t>(CurrentDocument(app).serial()));
        return kNoErr;
    });
}

AIErr AIAPI GetDocumentFileSpec(SPPlatformFileSpec* file) {
    DOCUMENT_CALL("GetDocumentFileSpec", [&](HostApp& app) -> AIErr {
        RequireArguments(file);
        const std::filesystem::path path = app.documents().FileOf(CurrentDocument(app));
        // The caller's file spec is still untouched at this point, as it is when the path is too
        // long.
        if (path.empty()) return kNotFoundErr;
        const std::u8string utf8 = path.u8string();
        // The length counts UTF-8 bytes, not characters. An exact fit is refused too, because the
        // terminator needs a byte: the longest path accepted is sizeof(file->path) - 1 bytes.
        if (utf8.size() >= sizeof(file->path)) return kBadParameterErr;
        std::memcpy(file->path, utf8.data(), utf8.size());
        // The copy above brings no terminator. Bytes after this one keep whatever the caller's
        // buffer held.
        file->path[utf8.size()] = '\0';
        return kNoErr;
    });
}

// The initializers are positional and must follow the member order of AIDocumentSuite.
// GetDictionary and GetNonRecordedDictionary have the same signature, so swapping them would still
// compile.
const AIDocumentSuite kDocumentSuite = {GetDictionary, GetNonRecordedDictionary, SyncDocument,
                                        GetDocument, GetDocumentFileSpec};

#define ISOLATION_CALL(function, ...) SUITE_CALL(kAIIsolationModeSuite, function, __VA_ARGS__)

AIErr AIAPI EnterIsolationMode(AIArtHandle art) {
    ISOLATION_CALL("EnterIsolationMode", [&](HostApp& app) -> AIErr {
        // The returned art is not needed: this line makes an unknown handle answer kBadHandleErr
        // before the model is asked to change its state.
        ResolveArt(app, art);
        // A status other than kOk leaves through Check with the code CodeOf gives it, so the
        // return below means that isolation was entered.
        Check(CurrentDocument(app).EnterIsolation(ArtIdOf(art)));
        return kNoErr;
    });
}

AIErr AIAPI ExitIsolationMode() {
    ISOLATION_CALL("ExitIsolationMode", [&](HostApp& app) -> AIErr {
        // The mode is not tested first and no status is read back, so leaving is not reported as
        // an error when nothing was isolated.
        CurrentDocument(app).LeaveIsolation();
        return kNoErr;
    });
}

AIErr AIAPI IsInIsolationMode(AIBoolean* isolated) {
    ISOLATION_CALL("IsInIsolationMode", [&](HostApp& app) -> AIErr {
        RequireArguments(isolated);
        *isolated = CurrentDocument(app).inIsolationMode();
        return kNoErr;
    });
}

AIErr AIAPI GetIsolatedArt(AIArtHandle* art) {
    ISOLATION_CALL("GetIsolatedArt", [&](HostApp& app) -> AIErr {
        RequireArguments(art);
        *art = ArtHandle(CurrentDocument(app).isolatedArt());
        return kNoErr;
    });
}

const AIIsolationModeSuite kIsolationModeSuite = {EnterIsolationMode, ExitIsolationMode,
                                                  IsInIsolationMode, GetIsolatedArt};

}  // namespace

// The registry receives pointers to tables with static storage, which stay valid for the life of
// the program.
void RegisterDocumentServices(SuiteRegistry& registry) {
    registry.Add(kAIDocumentSuite, kAIDocumentSuiteVersion, &kDocumentSuite);
    registry.Add(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, &kIsolationModeSuite);
}

}  // namespace host
