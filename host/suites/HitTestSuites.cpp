// AI Hit Test Suite: what lies under a point of the current document. Each hit reference is a
// host object in the ledger until its last release.
#include "AIHitTestSuite.h"
#include "HitTest.h"
#include "HostHandles.h"
#include "InteractionSuites.h"
#include "ReleaseMarks.h"
#include "SuiteCall.h"

namespace host {

namespace {

// Runs a hit test once and keeps the outcome in a heap record, which callers then query through a
// reference. HitTest fills the record and issues the handle; the getters resolve that handle and
// copy fields out without testing again. AddRef and Release move the handle's count in the ledger,
// and the record is deleted with the last release.
#define HIT_CALL(function, ...) SUITE_CALL(kAIHitTestSuite, function, __VA_ARGS__)

struct HitRecord {
    AIToolHitData data;
};

// Fails instead of returning null, so callers use the record unchecked and a stale handle leaves
// their output untouched.
HitRecord& ResolveHit(HostApp& app, AIHitRef hit) {
    return *Resolve<HitRecord>(app, LedgerKind::kHitRef, hit);
}

AIErr AIAPI HitTest(AIArtHandle art, const AIRealPoint* point, int32_t request, AIHitRef* hit) {
    HIT_CALL("HitTest", [&](HostApp& app) -> AIErr {
        RequireArguments(point, hit);
        model::Document& document = CurrentDocument(app);
        const model::ArtId within = ArtIdOf(art);
        // Null art passes this check; a handle that is given must name art in the current
        // document.
        if (art && !document.FindArt(within)) return kBadHandleErr;
        // The tolerance is divided by the zoom to get document units: 4 at zoom 2 reaches 2 units,
        // at zoom 0.5 it reaches 8.
        const double tolerance =
            app.interaction().hitTolerance() / app.interaction().views().ViewOf(document).zoom;
        const HitResult result =
            HitTestDocument(document, within, {point->h, point->v}, tolerance, request);
        // A miss also gets a record, with hit 0, so its reference needs a release as well.
        auto* record = new HitRecord{};
        record->data.hit = result.art ? 1 : 0;
        record->data.object = ArtHandle(result.art);
        record->data.type = result.type;
        record->data.segment = result.segment;
        record->data.point = {result.point.h, result.point.v};
        *hit = IssueHandle<AIHitRef>(app, LedgerKind::kHitRef, record, "hit reference");
        return kNoErr;
    });
}

AIErr AIAPI IsHit(AIHitRef hit, AIBoolean* isHit) {
    HIT_CALL("IsHit", [&](HostApp& app) -> AIErr {
        RequireArguments(isHit);
        *isHit = ResolveHit(app, hit).data.hit;
        return kNoErr;
    });
}

AIErr AIAPI GetHitData(AIHitRef hit, AIToolHitData* data) {
    HIT_CALL("GetHitData", [&](HostApp& app) -> AIErr {
        RequireArguments(data);
        *data = ResolveHit(app, hit).data;
        return kNoErr;
    });
}

AIErr AIAPI GetHitArt(AIHitRef hit, AIArtHandle* art) {
    HIT_CALL("GetHitArt", [&](HostApp& app) -> AIErr {
        RequireArguments(art);
        *art = ResolveHit(app, hit).data.object;
        return kNoErr;
    });
}

AIErr AIAPI GetHitType(AIHitRef hit, int32_t* type) {
    HIT_CALL("GetHitType", [&](HostApp& app) -> AIErr {
        RequireArguments(type);
        *type = ResolveHit(app, hit).data.type;
        return kNoErr;
    });
}

AIErr AIAPI AddRef(AIHitRef hit) {
    HIT_CALL("AddRef", [&](HostApp& app) -> AIErr {
        // Resolved only for the check: a stale handle fails here before the ledger counts it
        // again.
        ResolveHit(app, hit);
        app.ledger().Open(LedgerKind::kHitRef, hit, "hit reference");
        return kNoErr;
    });
}

const ReleaseMark kReleaseReleases{kAIHitTestSuite, "Release", {LedgerKind::kHitRef}};
AIErr AIAPI Release(AIHitRef hit) {
    HIT_CALL("Release", [&](HostApp& app) -> AIErr {
        // The record is fetched before the close, since after the last release the handle no
        // longer resolves. After HitTest and one AddRef, the first Release keeps the record and
        // the second deletes it.
        HitRecord* record = &ResolveHit(app, hit);
        if (CloseHandle(app, LedgerKind::kHitRef, hit)) delete record;
        return kNoErr;
    });
}

const AIHitTestSuite kHitTestSuite = {HitTest,    IsHit,  GetHitData, GetHitArt,
                                      GetHitType, AddRef, Release};

}  // namespace

void RegisterHitTestSuite(SuiteRegistry& registry) {
    registry.Add(kAIHitTestSuite, kAIHitTestSuiteVersion, &kHitTestSuite);
}

}  // namespace host
