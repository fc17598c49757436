// AI Document View Suite and AI Cursor Snap Suite: the window on the current document and the
// snapping of pointer positions in it.
#include <cmath>

#include "AICursorSnapSuite.h"
#include "AIDocumentViewSuite.h"
#include "HostHandles.h"
#include "InteractionSuites.h"
#include "SuiteCall.h"

namespace host {

namespace {

// Serves two suites: one reads and moves the window on the current document and converts points
// between artwork and window, the other snaps pointer positions. Both start from a view handle,
// which ResolveView turns into a ViewRecord holding zoom, origin and the document's serial. Track
// and TrackWithFlags share Snap, which reads the control string, finds the view's document and
// passes both to SnapPoint with the app's snapping settings and snap index. Points change between
// the AI and model types at the edge, through FromAI and ToAI.
#define VIEW_CALL(function, ...) SUITE_CALL(kAIDocumentViewSuite, function, __VA_ARGS__)
// Kept apart from VIEW_CALL so that snapping calls run under their own suite's name.
#define SNAP_CALL(function, ...) SUITE_CALL(kAICursorSnapSuite, function, __VA_ARGS__)

// The lookup takes the documents along with the handle. Fail must not return, or the null view
// would be dereferenced.
ViewRecord& ResolveView(HostApp& app, AIDocumentViewHandle handle) {
    ViewRecord* view = app.interaction().views().Find(handle, app.documents());
    if (!view) Fail(kBadHandleErr);
    return *view;
}

model::Point FromAI(const AIRealPoint& p) { return {p.h, p.v}; }
AIRealPoint ToAI(model::Point p) { return {p.h, p.v}; }

// There is one view for the current document and none without it, so the count is 0 or 1.
AIErr AIAPI CountDocumentViews(int32_t* count) {
    VIEW_CALL("CountDocumentViews", [&](HostApp& app) -> AIErr {
        RequireArguments(count);
        *count = app.currentDocument() ? 1 : 0;
        return kNoErr;
    });
}

AIErr AIAPI GetNthDocumentView(int32_t index, AIDocumentViewHandle* view) {
    VIEW_CALL("GetNthDocumentView", [&](HostApp& app) -> AIErr {
        RequireArguments(view);
        model::Document* document = app.currentDocument();
        // Only index 0 can name a view, and only while a document is current; this agrees with
        // CountDocumentViews.
        if (!document || index != 0) return kBadParameterErr;
        *view = app.interaction().views().ViewOf(*document).Handle();
        return kNoErr;
    });
}

AIErr AIAPI GetDocumentViewZoom(AIDocumentViewHandle view, AIReal* zoom) {
    VIEW_CALL("GetDocumentViewZoom", [&](HostApp& app) -> AIErr {
        RequireArguments(zoom);
        *zoom = ResolveView(app, view).zoom;
        return kNoErr;
    });
}

AIErr AIAPI SetDocumentViewZoom(AIDocumentViewHandle view, AIReal zoom) {
    VIEW_CALL("SetDocumentViewZoom", [&](HostApp& app) -> AIErr {
        ViewRecord& record = ResolveView(app, view);
        // Written as a negated comparison so that NaN, for which zoom > 0 is false, is refused
        // along with zero and negative values. Infinity passes that half and is caught by
        // isfinite.
        if (!(zoom > 0) || !std::isfinite(zoom)) return kBadParameterErr;
        record.zoom = zoom;
        return kNoErr;
    });
}

AIErr AIAPI GetDocumentViewOrigin(AIDocumentViewHandle view, AIRealPoint* origin) {
    VIEW_CALL("GetDocumentViewOrigin", [&](HostApp& app) -> AIErr {
        RequireArguments(origin);
        *origin = ToAI(ResolveView(app, view).origin);
        return kNoErr;
    });
}

AIErr AIAPI SetDocumentViewOrigin(AIDocumentViewHandle view, const AIRealPoint* origin) {
    VIEW_CALL("SetDocumentViewOrigin", [&](HostApp& app) -> AIErr {
        RequireArguments(origin);
        ResolveView(app, view).origin = FromAI(*origin);
        return kNoErr;
    });
}

AIErr AIAPI ArtworkPointToViewPoint(AIDocumentViewHandle view, const AIRealPoint* artwork,
                                    AIRealPoint* viewPoint) {
    VIEW_CALL("ArtworkPointToViewPoint", [&](HostApp& app) -> AIErr {
        RequireArguments(artwork, viewPoint);
        *viewPoint = ToAI(ResolveView(app, view).ToWindow(FromAI(*artwork)));
        return kNoErr;
    });
}

AIErr AIAPI ViewPointToArtworkPoint(AIDocumentViewHandle view, const AIRealPoint* viewPoint,
                                    AIRealPoint* artwork) {
    VIEW_CALL("ViewPointToArtworkPoint", [&](HostApp& app) -> AIErr {
        RequireArguments(viewPoint, artwork);
        *artwork = ToAI(ResolveView(app, view).ToArtwork(FromAI(*viewPoint)));
        return kNoErr;
    });
}

// The kinds a control string allows; kBadParameterErr for characters no control string has.
SnapKinds ParseControl(const char* control) {
    if (!control) Fail(kBadParameterErr);
    SnapKinds kinds;
    bool firstWord = true;
    for (const char* c = control; *c; ++c) {
        const bool letter = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z');
        if (*c == ' ') {
            firstWord = false;
        } else if (!letter) {
            Fail(kBadParameterErr);
        } else if (firstWord) {
            // Each flag stays set once its letter is seen, so order and repeats don't matter. Case
            // does: 'a' is accepted as a letter but selects nothing.
            kinds.points = kinds.points || *c == 'A';
            kinds.grid = kinds.grid || *c == 'G';
        }
    }
    return kinds;
}

// Everything is checked before *snapped is written, so a failed call leaves the caller's point
// alone. The event must be given, but nothing is read from it.
AIErr Snap(HostApp& app, AIDocumentViewHandle view, AIRealPoint source, const AIEvent* event,
           const char* control, AIRealPoint* snapped, int32_t flags) {
    RequireArguments(event, snapped);
    ViewRecord& record = ResolveView(app, view);
    const SnapKinds kinds = ParseControl(control);
    // The view keeps its document's serial and no pointer, so the document is looked up for each
    // call; if none has that serial, the view handle is answered as bad.
    model::Document* document = app.documents().FindBySerial(record.documentSerial);
    if (!document) Fail(kBadHandleErr);
    *snapped =
        ToAI(SnapPoint(*document, record, app.interaction().snapping(), kinds, FromAI(source),
                       (flags & kSnapIgnoreSelectionFlag) != 0, &app.interaction().snapIndex()));
    return kNoErr;
}

// With flags 0 the ignore-selection bit is clear, so selected art may offer its anchor points too.
AIErr AIAPI Track(AIDocumentViewHandle view, AIRealPoint source, const AIEvent* event,
                  const char* control, AIRealPoint* snapped) {
    SNAP_CALL("Track",
              [&](HostApp& app) { return Snap(app, view, source, event, control, snapped, 0); });
}

AIErr AIAPI TrackWithFlags(AIDocumentViewHandle view, AIRealPoint source, const AIEvent* event,
                           const char* control, AIRealPoint* snapped, int32_t flags) {
    SNAP_CALL("TrackWithFlags", [&](HostApp& app) {
        return Snap(app, view, source, event, control, snapped, flags);
    });
}

// Both tables are filled by position and must keep the order of their structs; Track comes before
// TrackWithFlags as in AICursorSnapSuite.
const AIDocumentViewSuite kDocumentViewSuite = {
    CountDocumentViews,    GetNthDocumentView,    GetDocumentViewZoom,     SetDocumentViewZoom,
    GetDocumentViewOrigin, SetDocumentViewOrigin, ArtworkPointToViewPoint, ViewPointToArtworkPoint};
const AICursorSnapSuite kCursorSnapSuite = {Track, TrackWithFlags};

}  // namespace

void RegisterViewSuites(SuiteRegistry& registry) {
    // The registry is given the address of the table, which has static storage and so outlives the
    // call.
    registry.Add(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &kDocumentViewSuite);
    registry.Add(kAICursorSnapSuite, kAICursorSnapSuiteVersion, &kCursorSnapSuite);
}

}  // namespace host
