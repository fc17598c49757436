// The document view, cursor snap and hit test suites through their C tables, over real
// documents: snapping to anchor points and the grid, hits on outlines, anchors, fills and texts.
#include <cmath>
#include <string>

#include "AICursorSnapSuite.h"
#include "AIDocumentSuite.h"
#include "AIDocumentViewSuite.h"
#include "AIHitTestSuite.h"
#include "InteractionTestSupport.h"

namespace host_interaction_test {
namespace {

// The C handle is the id's number in the form of a pointer, meant for comparing and passing on,
// not for reading through. A default ArtId becomes the null handle that a miss reports as its
// object.
AIArtHandle Handle(host::model::ArtId id) {
    return reinterpret_cast<AIArtHandle>(static_cast<uintptr_t>(id.value));
}

// The helpers check the error codes themselves and hand back plain values, so a test that expects
// a refusal has to call the suite directly.
class ViewsAndHitsTest : public InteractionTest {
  protected:
    ViewsAndHitsTest() {
        views = Acquire<AIDocumentViewSuite>(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
        snap = Acquire<AICursorSnapSuite>(kAICursorSnapSuite, kAICursorSnapSuiteVersion);
        hits = Acquire<AIHitTestSuite>(kAIHitTestSuite, kAIHitTestSuiteVersion);
    }

    // Needs an open document, since index 0 is refused without one.
    AIDocumentViewHandle View() {
        AIDocumentViewHandle view = nullptr;
        EXPECT_EQ(views->GetNthDocumentView(0, &view), kNoErr);
        return view;
    }

    // The output starts at (-1, -1), a point no case expects, so an output left unwritten shows
    // up. The default control asks for anchors with A and for the grid with G, among others.
    AIRealPoint Snap(AIRealPoint source, const char* control = "ATFGPLM v i o") {
        AIEvent event{};
        AIRealPoint snapped{-1, -1};
        EXPECT_EQ(snap->Track(View(), source, &event, control, &snapped), kNoErr) << control;
        return snapped;
    }

    // The hit record at the point; the reference is released here.
    AIToolHitData Hit(AIRealPoint point, int32_t request = kAllHitRequest,
                      AIArtHandle within = nullptr) {
        // A miss hands out a reference too, so reading and releasing need no condition. The data
        // is a copy and remains usable after the release.
        AIHitRef hit = nullptr;
        EXPECT_EQ(hits->HitTest(within, &point, request, &hit), kNoErr);
        AIToolHitData data{};
        EXPECT_EQ(hits->GetHitData(hit, &data), kNoErr);
        EXPECT_EQ(hits->Release(hit), kNoErr);
        return data;
    }

    const AIDocumentViewSuite* views = nullptr;
    const AICursorSnapSuite* snap = nullptr;
    const AIHitTestSuite* hits = nullptr;
};

TEST_F(ViewsAndHitsTest, AViewExistsWhileADocumentIsOpen) {
    // Starts at -1 so that the 0 below is known to have been written.
    int32_t count = -1;
    EXPECT_EQ(views->CountDocumentViews(&count), kNoErr);
    EXPECT_EQ(count, 0);
    AIDocumentViewHandle view = nullptr;
    EXPECT_EQ(views->GetNthDocumentView(0, &view), kBadParameterErr) << "no document, no view";
    OpenDocument();
    EXPECT_EQ(views->CountDocumentViews(&count), kNoErr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(views->GetNthDocumentView(1, &view), kBadParameterErr);
    view = View();
    ASSERT_EQ(views->SetDocumentViewZoom(view, 4), kNoErr);
    const AIRealPoint origin{100, 200};
    ASSERT_EQ(views->SetDocumentViewOrigin(view, &origin), kNoErr);
    const AIRealPoint artwork{110, 150};
    AIRealPoint window{};
    // With zoom 4 and origin (100, 200), h is (110 - 100) * 4 = 40 and v is (200 - 150) * 4 = 200.
    // The vertical difference is reversed because artwork coordinates grow upwards.
    ASSERT_EQ(views->ArtworkPointToViewPoint(view, &artwork, &window), kNoErr);
    EXPECT_EQ(window.h, 40);
    EXPECT_EQ(window.v, 200) << "window pixels grow downwards";
    AIRealPoint back{};
    // The way back is 100 + 40 / 4 = 110 and 200 - 200 / 4 = 150. These values are exact in
    // floating point, so plain equality will do.
    ASSERT_EQ(views->ViewPointToArtworkPoint(view, &window, &back), kNoErr);
    EXPECT_EQ(back.h, artwork.h);
    EXPECT_EQ(back.v, artwork.v);
    EXPECT_EQ(views->SetDocumentViewZoom(view, 0), kBadParameterErr);
    // NaN compares false with everything, so a test for zoom <= 0 would not catch it.
    EXPECT_EQ(views->SetDocumentViewZoom(view, NAN), kBadParameterErr);

    app->documents().Close(app->currentDocument());
    // The editor works on the document just closed, so it is dropped here.
    edit.reset();
    AIReal zoom = 0;
    // An index without a view is a bad parameter; a view handle that has outlived its document is
    // a bad handle.
    EXPECT_EQ(views->GetDocumentViewZoom(view, &zoom), kBadHandleErr) << "its document closed";
}

TEST_F(ViewsAndHitsTest, SnappingToAnchorsAndTheGrid) {
    host::DocumentEditor& doc = OpenDocument();
    doc.AddRectangle({100, 200, 200, 100});
    // A reference into the host's own settings, so the changes further down act on the next Snap.
    host::SnapSettings& settings = app->interaction().snapping();
    settings.toGrid = true;
    settings.gridSpacing = 10;
    struct Case {
        const char* what;
        AIRealPoint source;
        const char* control;
        AIRealPoint expected;
    };
    // The point (102, 197) is about 3.6 from the corner (100, 200) and snaps to it. The point
    // (106, 194) is about 8.5 away, so the grid decides and rounds 106 to 110 and 194 to 190. Only
    // letters before the first blank count: "T AG" asks for neither anchors nor grid.
    const Case cases[] = {
        {"near an anchor", {102, 197}, "ATFGPLM v i o", {100, 200}},
        {"beyond the tolerance, to the grid", {106, 194}, "ATFGPLM v i o", {110, 190}},
        {"grid without anchors", {102, 197}, "G", {100, 200}},
        {"anchors not asked for", {103, 203}, "TFGP v i o", {100, 200}},
        {"nothing asked for", {103, 203}, "TFPLM v i o", {103, 203}},
        {"letters after the blank select nothing", {103, 204}, "T AG", {103, 204}},
        {"empty control", {1, 2}, "", {1, 2}},
    };
    for (const Case& c : cases) {
        AIRealPoint snapped = Snap(c.source, c.control);
        EXPECT_EQ(snapped.h, c.expected.h) << c.what;
        EXPECT_EQ(snapped.v, c.expected.v) << c.what;
    }
    // The tolerance is in window pixels: zoomed in, the same distance is too far.
    ASSERT_EQ(views->SetDocumentViewZoom(View(), 4), kNoErr);
    // With the grid off only an anchor could move the point. At zoom 4 the offset of 2 by 3
    // becomes 8 by 12 pixels, beyond the tolerance.
    settings.toGrid = false;
    EXPECT_EQ(Snap({102, 197}).h, 102);
    // The zoom returns to 1, where this same point snapped in the first case, so that it now stays
    // put is due to toPoints alone.
    settings.toPoints = false;
    ASSERT_EQ(views->SetDocumentViewZoom(View(), 1), kNoErr);
    EXPECT_EQ(Snap({102, 197}).h, 102) << "snapping switched off by the user";
}

TEST_F(ViewsAndHitsTest, SnappingSkipsHiddenArtAndSelectionWhenAsked) {
    host::DocumentEditor& doc = OpenDocument();
    host::model::ArtId hidden = doc.AddRectangle({0, 50, 50, 0});
    doc.Hide(hidden, true);
    host::model::ArtId selected = doc.AddRectangle({100, 150, 150, 100});
    doc.Select(selected);
    // The hidden rectangle has a corner at (0, 0), near enough to attract the point if it were
    // visible.
    EXPECT_EQ(Snap({1, 1}).h, 1) << "hidden art gives no anchors";
    AIEvent event{};
    AIRealPoint snapped{};
    // The two calls differ only in the last argument. With 0 the corner (100, 100) of the selected
    // rectangle attracts the point; with the flag that rectangle is left out, no other anchor is
    // near, and 101 comes back.
    ASSERT_EQ(snap->TrackWithFlags(View(), {101, 101}, &event, "A", &snapped, 0), kNoErr);
    EXPECT_EQ(snapped.h, 100);
    ASSERT_EQ(
        snap->TrackWithFlags(View(), {101, 101}, &event, "A", &snapped, kSnapIgnoreSelectionFlag),
        kNoErr);
    EXPECT_EQ(snapped.h, 101);
}

TEST_F(ViewsAndHitsTest, SnapRefusalsAndInjectedFailures) {
    OpenDocument();
    AIEvent event{};
    AIRealPoint snapped{};
    // Only its address is used, as a non-null pointer that the host did not hand out as a view.
    int dummy = 0;
    struct Case {
        const char* what;
        AIErr result;
        AIErr expected;
    };
    // The calls run while the table is being built and the loop only compares their results, so a
    // fault has to be injected after the table, not before the loop's checks.
    const Case cases[] = {
        {"null control", snap->Track(View(), {0, 0}, &event, nullptr, &snapped), kBadParameterErr},
        {"digits in the control", snap->Track(View(), {0, 0}, &event, "A1", &snapped),
         kBadParameterErr},
        {"no event", snap->Track(View(), {0, 0}, nullptr, "A", &snapped), kBadParameterErr},
        {"no output", snap->Track(View(), {0, 0}, &event, "A", nullptr), kBadParameterErr},
        {"foreign view",
         snap->Track(reinterpret_cast<AIDocumentViewHandle>(&dummy), {0, 0}, &event, "A", &snapped),
         kBadHandleErr},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
    const AIErr code = AI_FOURCC('S', 'N', 'A', 'P');
    app->faults().FailFunction(kAICursorSnapSuite, "Track", 1, code);
    EXPECT_EQ(snap->Track(View(), {0, 0}, &event, "A", &snapped), code);
    // kFromThenOn keeps the fault active after its first hit, which takes two calls to show.
    // View() is of no use from here on, since it expects success.
    app->faults().FailFunction(kAIDocumentViewSuite, "GetNthDocumentView", 1, code,
                               host::FaultMode::kFromThenOn);
    AIDocumentViewHandle view = nullptr;
    EXPECT_EQ(views->GetNthDocumentView(0, &view), code);
    EXPECT_EQ(views->GetNthDocumentView(0, &view), code);
}

TEST_F(ViewsAndHitsTest, HitsByOutlineAnchorFillAndTextBounds) {
    host::DocumentEditor& doc = OpenDocument();
    host::model::ArtId rectangle = doc.AddRectangle({100, 200, 200, 100});
    host::model::ArtId diagonal = doc.AddPath({{300, 300}, {400, 400}}, false);
    host::model::ArtId text = doc.AddText({500, 500}, u"Label");
    host::model::ArtId point = doc.AddPath({{50, 50}}, false);
    struct Case {
        const char* what;
        AIRealPoint where;
        int32_t request;
        host::model::ArtId art;  // null: nothing hit
        int32_t type;
    };
    // The upper edge lies at v = 200, so (150, 201) is 1 away and hits, while (150, 204) is 4 away
    // and misses. From the diagonal, (351, 349) is about 1.4 away and (360, 340) about 14. Near a
    // corner both outline and anchor are in reach, and the anchor wins. kAllHitRequest does not
    // find a fill, which has to be asked for by kFillHitRequest.
    const Case cases[] = {
        {"on the edge", {150, 201}, kAllHitRequest, rectangle, kStrokeHitType},
        {"on a corner", {101, 101}, kAllHitRequest, rectangle, kSegmentHitType},
        {"just beyond the tolerance", {150, 204}, kAllHitRequest, {}, kNothingHitType},
        {"inside, outline only", {150, 150}, kAllHitRequest, {}, kNothingHitType},
        {"inside, fill asked for", {150, 150}, kFillHitRequest, rectangle, kFillHitType},
        {"edge, anchors only", {150, 200}, kSegmentHitRequest, {}, kNothingHitType},
        {"on the diagonal", {351, 349}, kAllHitRequest, diagonal, kStrokeHitType},
        {"off the diagonal", {360, 340}, kAllHitRequest, {}, kNothingHitType},
        {"in the text's bounds", {505, 502}, kAllHitRequest, text, kTextHitType},
        {"text not asked for", {505, 502}, kStrokeHitRequest, {}, kNothingHitType},
        {"a one-point path", {51, 49}, kAllHitRequest, point, kSegmentHitType},
        {"empty canvas", {700, 700}, kAllHitRequest, {}, kNothingHitType},
    };
    for (const Case& c : cases) {
        AIToolHitData data = Hit(c.where, c.request);
        // A miss has to agree in all three: no hit, a null object and kNothingHitType.
        EXPECT_EQ(data.hit != 0, static_cast<bool>(c.art)) << c.what;
        EXPECT_EQ(data.object, Handle(c.art)) << c.what;
        EXPECT_EQ(data.type, c.type) << c.what;
    }
}

TEST_F(ViewsAndHitsTest, TheFrontMostVisibleUnlockedArtIsHit) {
    host::DocumentEditor& doc = OpenDocument();
    host::model::ArtId back = doc.AddRectangle({0, 100, 100, 0});
    host::model::ArtId front = doc.AddRectangle({0, 100, 100, 0});
    // Both rectangles have the same bounds and the point lies on their common top edge, so only
    // the stacking order decides.
    EXPECT_EQ(Hit({50, 100}).object, Handle(front)) << "new art goes in front";
    doc.Hide(front, true);
    EXPECT_EQ(Hit({50, 100}).object, Handle(back)) << "hidden art is not hit";
    // The front rectangle is still hidden, so locking this one leaves nothing to hit.
    doc.Lock(back, true);
    EXPECT_FALSE(Hit({50, 100}).hit) << "locked art is not hit";
    // Unlocked again because it has to be found once the top layer is hidden.
    doc.Lock(back, false);
    host::model::LayerId top = doc.AddLayer(u"Top");
    host::model::ArtId onTop = doc.AddRectangle({0, 100, 100, 0}, doc.LayerGroup(top));
    EXPECT_EQ(Hit({50, 100}).object, Handle(onTop)) << "a layer in front";
    doc.SetLayerFlag(top, host::model::LayerFlag::kVisible, false);
    EXPECT_EQ(Hit({50, 100}).object, Handle(back)) << "a hidden layer's art is not hit";
    // The search is limited to art on the hidden layer, so nothing is found although the back
    // rectangle lies at this point.
    EXPECT_EQ(Hit({50, 100}, kAllHitRequest, Handle(onTop)).object, nullptr)
        << "inside the given art only";

    host::model::ArtId group = doc.AddGroup();
    host::model::ArtId inside = doc.AddRectangle({300, 400, 400, 300}, group);
    doc.Isolate(group);
    // The back rectangle is still visible and unlocked and was hit here before, so the miss comes
    // from the isolation.
    EXPECT_FALSE(Hit({50, 100}).hit) << "in isolation mode only the isolated group counts";
    EXPECT_EQ(Hit({350, 400}).object, Handle(inside));
}

TEST_F(ViewsAndHitsTest, HitReferencesAreCountedUntilTheLastRelease) {
    host::DocumentEditor& doc = OpenDocument();
    host::model::ArtId art = doc.AddRectangle({0, 100, 100, 0});
    AIRealPoint where{0, 50};
    AIHitRef hit = nullptr;
    ASSERT_EQ(hits->HitTest(nullptr, &where, kAllHitRequest, &hit), kNoErr);
    EXPECT_EQ(app->ledger().Count(host::LedgerKind::kHitRef, hit), 1);
    // HitTest gave the first reference and this adds a second, so two releases are due. After the
    // first the record still answers; after the second the reference is refused, also by Release
    // itself.
    ASSERT_EQ(hits->AddRef(hit), kNoErr);
    EXPECT_EQ(app->ledger().Count(host::LedgerKind::kHitRef, hit), 2);
    AIBoolean isHit = 0;
    EXPECT_EQ(hits->IsHit(hit, &isHit), kNoErr);
    EXPECT_TRUE(isHit);
    AIArtHandle hitArt = nullptr;
    EXPECT_EQ(hits->GetHitArt(hit, &hitArt), kNoErr);
    EXPECT_EQ(hitArt, Handle(art));
    int32_t type = 0;
    EXPECT_EQ(hits->GetHitType(hit, &type), kNoErr);
    EXPECT_EQ(type, kStrokeHitType);
    EXPECT_EQ(hits->Release(hit), kNoErr);
    EXPECT_EQ(hits->IsHit(hit, &isHit), kNoErr) << "one reference is left";
    EXPECT_EQ(hits->Release(hit), kNoErr);
    EXPECT_EQ(hits->IsHit(hit, &isHit), kBadHandleErr) << "released";
    EXPECT_EQ(hits->Release(hit), kBadHandleErr);
    EXPECT_EQ(hits->IsHit(nullptr, &isHit), kBadHandleErr) << "a hit test whose result was ignored";

    AIRealPoint nowhere{900, 900};
    ASSERT_EQ(hits->HitTest(nullptr, &nowhere, kAllHitRequest, &hit), kNoErr);
    EXPECT_EQ(hits->IsHit(hit, &isHit), kNoErr);
    EXPECT_FALSE(isHit) << "a reference also when nothing was hit";
    EXPECT_EQ(hits->GetHitArt(hit, &hitArt), kNoErr);
    EXPECT_EQ(hitArt, nullptr);
    EXPECT_EQ(hits->Release(hit), kNoErr);

    int dummy = 0;
    EXPECT_EQ(hits->HitTest(reinterpret_cast<AIArtHandle>(&dummy), &where, 0, &hit), kBadHandleErr);
    const AIErr code = AI_FOURCC('H', 'I', 'T', '!');
    app->faults().FailFunction(kAIHitTestSuite, "HitTest", 1, code);
    // The variable still holds the reference released above, so it is cleared for the check that
    // the failing call hands out nothing.
    hit = nullptr;
    EXPECT_EQ(hits->HitTest(nullptr, &where, 0, &hit), code);
    EXPECT_EQ(hit, nullptr) << "nothing handed out, nothing to release";
    edit.reset();
    app->documents().Close(app->currentDocument());
    // The injected fault was used up by the one call above: this call is answered for the closed
    // document and not with code.
    EXPECT_EQ(hits->HitTest(nullptr, &where, 0, &hit), kNoDocumentErr);
}

}  // namespace
}  // namespace host_interaction_test
