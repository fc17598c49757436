// AI Path Suite and AI Path Style Suite.
#include "SuiteTestSupport.h"

namespace host_suites_test {
namespace {

// Checks path segments, the closed flag and path styles, both the values that survive a round trip
// and the arguments that are refused. Each test makes a path with NewPath, changes it through the
// path or style suite and reads it back. The style test also looks at the model behind the handle,
// because the suite speaks in percentages and the model in fractions. Segments have to exist
// before they can be written, so the count is set first.
class PathSuites : public SuiteTest {
  protected:
    AIArtHandle NewPath() {
        AIArtHandle made = nullptr;
        EXPECT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kNoErr);
        return made;
    }
    // The point and both of its control points coincide, so the segment has no curvature of its
    // own.
    static AIPathSegment Corner(double h, double v) { return {{h, v}, {h, v}, {h, v}, 1}; }
};

TEST_F(PathSuites, SegmentsCountAndClosedFlag) {
    const AIArtHandle p = NewPath();
    int16_t count = -1;
    ASSERT_OK(path->GetPathSegmentCount(p, &count));
    EXPECT_EQ(count, 0);
    ASSERT_OK(path->SetPathSegmentCount(p, 4));
    const AIPathSegment written[] = {Corner(0, 40), Corner(50, 40), Corner(50, 100),
                                     Corner(0, 100)};
    ASSERT_OK(path->SetPathSegments(p, 0, 4, written));
    const AIPathSegment curve{{1, 2}, {3, 4}, {5, 6}, 0};
    // Overwrites index 2 alone; the loop below expects the curve there and the first values at 0,
    // 1 and 3.
    ASSERT_OK(path->SetPathSegments(p, 2, 1, &curve));
    AIPathSegment read[4]{};
    ASSERT_OK(path->GetPathSegments(p, 0, 4, read));
    for (int i = 0; i < 4; ++i) {
        const AIPathSegment& want = i == 2 ? curve : written[i];
        EXPECT_EQ(read[i].p.h, want.p.h) << i;
        EXPECT_EQ(read[i].p.v, want.p.v) << i;
        EXPECT_EQ(read[i].in.h, want.in.h) << i;
        EXPECT_EQ(read[i].out.v, want.out.v) << i;
        EXPECT_EQ(read[i].corner != 0, want.corner != 0) << i;
    }
    AIBoolean closed = true;
    ASSERT_OK(path->GetPathClosed(p, &closed));
    EXPECT_FALSE(closed);
    ASSERT_OK(path->SetPathClosed(p, true));
    ASSERT_OK(path->GetPathClosed(p, &closed));
    EXPECT_TRUE(closed);
    // Shrinking to 1 has to keep index 0, whose v is 40. Had the last segment been kept instead, v
    // would be 100.
    ASSERT_OK(path->SetPathSegmentCount(p, 1));
    ASSERT_OK(path->GetPathSegments(p, 0, 1, read));
    EXPECT_EQ(read[0].p.v, 40) << "removed segments go from the end";

    // With 3 segments a range is valid when it starts at 0 or later, has no negative count and
    // ends at 3 or before.
    ASSERT_OK(path->SetPathSegmentCount(p, 3));
    struct Range {
        int16_t first;
        int16_t count;
    };
    // Each range breaks the rule in its own way: {0, 4} and {2, 2} both end at 4, {3, 1} starts
    // just past the last segment, and the other two have a negative start or count. Reading and
    // writing must refuse them alike.
    for (Range r : {Range{0, 4}, Range{3, 1}, Range{-1, 1}, Range{1, -1}, Range{2, 2}}) {
        EXPECT_CODE(kBadSegmentIndexErr, path->GetPathSegments(p, r.first, r.count, read))
            << r.first << "+" << r.count;
        EXPECT_CODE(kBadSegmentIndexErr, path->SetPathSegments(p, r.first, r.count, written))
            << r.first << "+" << r.count;
    }
    EXPECT_CODE(kBadParameterErr, path->SetPathSegmentCount(p, -1));
    const AIArtHandle group = H(edit->AddGroup());
    EXPECT_CODE(kBadArtTypeErr, path->GetPathSegmentCount(group, &count)) << "not a path";
    AIPathStyle any{};
    EXPECT_CODE(kBadArtTypeErr, style->GetPathStyle(group, &any));
}

TEST_F(PathSuites, StyleRoundTripsInPercentages) {
    const AIArtHandle p = NewPath();
    AIPathStyle s{};
    ASSERT_OK(style->GetPathStyle(p, &s));
    EXPECT_TRUE(s.strokePaint);
    EXPECT_EQ(s.stroke.width, 1.0);
    EXPECT_EQ(s.stroke.color.kind, kFourColor);
    EXPECT_EQ(s.stroke.color.c.f.black, 100.0) << "the default stroke is black ink";
    EXPECT_TRUE(s.fillPaint);

    s.fillPaint = false;
    s.strokePaint = true;
    s.stroke.color.kind = kFourColor;
    s.stroke.color.c.f = {0, 0, 0, 100};
    // Zero is a valid width and must come back as 0; only the negative width further down is
    // refused.
    s.stroke.width = 0;
    // The length says how many array elements count, so the model must end up with exactly the two
    // dashes 3 and 1.
    s.stroke.dash.length = 2;
    s.stroke.dash.array[0] = 3;
    s.stroke.dash.array[1] = 1;
    ASSERT_OK(style->SetPathStyle(p, &s));
    // Refers to the style inside the model, so the checks after the second SetPathStyle see the
    // new values without another lookup.
    const host::model::PathStyle& model = document().FindArt(host::ArtIdOf(p))->path()->style;
    EXPECT_FALSE(model.fillOn);
    EXPECT_EQ(model.strokeColor.black, 1.0) << "the model keeps fractions";
    EXPECT_EQ(model.dashes, (std::vector<double>{3, 1}));
    AIPathStyle back{};
    ASSERT_OK(style->GetPathStyle(p, &back));
    EXPECT_FALSE(back.fillPaint);
    EXPECT_EQ(back.stroke.color.c.f.black, 100.0);
    EXPECT_EQ(back.stroke.width, 0.0);
    EXPECT_EQ(back.stroke.dash.length, 2);
    EXPECT_EQ(back.stroke.dash.array[1], 1.0);

    // The array still holds 3 and 1, but a length of 0 makes them meaningless and the model's
    // dashes must be emptied.
    s.stroke.dash.length = 0;
    s.fill.color.kind = kNoneColor;
    // Turned on deliberately, so that the fill ending up off can only come from the none colour
    // and not from this flag.
    s.fillPaint = true;
    ASSERT_OK(style->SetPathStyle(p, &s));
    EXPECT_FALSE(model.fillOn) << "a none colour paints nothing";
    EXPECT_TRUE(model.dashes.empty());
    // The lambdas capture nothing, so they convert to the plain function pointer in spoil.
    const struct {
        const char* what;
        void (*spoil)(AIPathStyle&);
    } refused[] = {
        {"negative width", [](AIPathStyle& x) { x.stroke.width = -1; }},
        {"too many dashes", [](AIPathStyle& x) { x.stroke.dash.length = kMaxDashComponents + 1; }},
        {"unknown colour kind", [](AIPathStyle& x) { x.stroke.color.kind = 9; }},
    };
    for (const auto& r : refused) {
        // Each case starts from a fresh copy of s, which was accepted above, so the one spoiled
        // field is the only cause for the refusal.
        AIPathStyle bad = s;
        r.spoil(bad);
        EXPECT_CODE(kBadParameterErr, style->SetPathStyle(p, &bad)) << r.what;
    }
}

}  // namespace
}  // namespace host_suites_test
