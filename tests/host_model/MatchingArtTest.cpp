/*
 * Checks queries that collect art by kind and attributes, and hit testing that picks one art at a
 * point. The fixture builds a small tree with nested groups, a sub-layer and a second layer, and
 * names its parts so that a query result can be compared as one string in document order. One test
 * runs selection queries over all 32 selections of the five leaves and compares them with a plain
 * filter. The hit test hides the front art step by step to reach what lies behind it.
 */
#include "ModelTestSupport.h"

namespace host::model {
namespace {

using namespace testing;

// Two top-level layers; the first holds a group with a nested group and a sub-layer between
// its own arts:
//   L1: g1 { p1, g2 { t1 } }, [sub-layer S: p2], p3
//   L2: p4
class MatchingArt : public ::testing::Test {
  protected:
    void SetUp() override {
        const LayerId l1 = doc.currentLayer();
        const ArtId top1 = LayerGroup(doc, l1);
        g1 = MakeInside(doc, ArtKind::kGroup, top1, "g1");
        p1 = MakeInside(doc, ArtKind::kPath, g1, "p1");
        g2 = MakeInside(doc, ArtKind::kGroup, g1, "g2");
        t1 = MakeInside(doc, ArtKind::kText, g2, "t1");
        // The order of creation matters: g1, the sub-layer and p3 each go to the bottom of the
        // layer, which is what puts the sub-layer's group between the other two.
        sub = doc.InsertLayer(l1, Placement::kInsideOnBottom).value();
        EXPECT_EQ(doc.SetArtName(LayerGroup(doc, sub), u"S"), Status::kOk);
        p2 = MakeInside(doc, ArtKind::kPath, LayerGroup(doc, sub), "p2");
        p3 = MakeInside(doc, ArtKind::kPath, top1, "p3");
        const LayerId l2 = doc.InsertLayer(l1, Placement::kBelow).value();
        p4 = MakeInside(doc, ArtKind::kPath, LayerGroup(doc, l2), "p4");
        EXPECT_EQ(doc.SetArtName(LayerGroup(doc, l1), u"L1"), Status::kOk);
        EXPECT_EQ(doc.SetArtName(LayerGroup(doc, l2), u"L2"), Status::kOk);
    }
    std::string Query(std::vector<MatchSpec> specs) { return Names(doc, doc.MatchingArt(specs)); }

    Document doc;
    LayerId sub;
    ArtId g1, p1, g2, t1, p2, p3, p4;
};

TEST_F(MatchingArt, QueriesFollowDocumentOrderAndLeaveLayerGroupsOutUnlessAskedFor) {
    struct Case {
        const char* what;
        std::vector<MatchSpec> specs;
        const char* expected;
    };
    // Specs are alternatives, and their order does not affect the result. Art that fits several of
    // them is listed once, an empty spec fits any art except layer groups, and an empty list fits
    // nothing.
    const Case cases[] = {
        {"any art", {{}}, "g1 p1 g2 t1 p2 p3 p4"},
        {"paths", {{ArtKind::kPath}}, "p1 p2 p3 p4"},
        {"layer groups", {{ArtKind::kLayerGroup}}, "L1 S L2"},
        {"text or groups, each once",
         {{ArtKind::kText}, {ArtKind::kGroup}, {}},
         "g1 p1 g2 t1 p2 p3 p4"},
        {"groups then text", {{ArtKind::kGroup}, {ArtKind::kText}}, "g1 g2 t1"},
        {"nothing asked", {}, ""},
    };
    for (const Case& k : cases) EXPECT_EQ(Query(k.specs), k.expected) << k.what;
}

TEST_F(MatchingArt, AttributeFiltersCompareOnlyTheMaskedBits) {
    ASSERT_EQ(doc.SetArtAttributes(t1, kArtSelected, kArtSelected), Status::kOk);
    ASSERT_EQ(doc.SetArtAttributes(p4, kArtSelected | kArtLocked, kArtSelected | kArtLocked),
              Status::kOk);
    EXPECT_EQ(Names(doc, doc.SelectedArt()), "g1 g2 t1 p4");
    // Selecting t1 also marks the groups around it. Its parent g2 is fully selected because t1 is
    // its only child, while g1 is only partly selected since p1 is not.
    EXPECT_EQ(Query({{std::nullopt, kArtFullySelected, kArtFullySelected}}), "g2 t1 p4");
    // Both bits are compared, so p4, which is selected and locked, does not match a value that
    // asks for selected and not locked.
    EXPECT_EQ(Query({{ArtKind::kPath, kArtSelected | kArtLocked, kArtSelected}}), "");
    EXPECT_EQ(Query({{ArtKind::kPath, kArtLocked, 0}}), "p1 p2 p3");
    // With a mask of 0 no bit is compared, so the locked p4 is listed along with the others.
    EXPECT_EQ(Query({{ArtKind::kPath, 0, kArtLocked}}), "p1 p2 p3 p4");  // value outside the mask
}

// Queries for selected art skip subtrees without a selected path or text; for every selection
// of the five leaves they answer what filtering the all-art query by attributes answers.
TEST_F(MatchingArt, SelectionQueriesAnswerWhatAFilterOfEveryArtAnswers) {
    const ArtId leaves[] = {p1, t1, p2, p3, p4};
    const MatchSpec specs[] = {{std::nullopt, kArtSelected, kArtSelected},
                               {std::nullopt, kArtFullySelected, kArtFullySelected},
                               {ArtKind::kGroup, kArtSelected, kArtSelected},
                               {ArtKind::kLayerGroup, kArtSelected, kArtSelected},
                               {ArtKind::kPath, kArtSelected | kArtLocked, kArtSelected}};
    // Bit i of the number selects leaf i, so 5 (binary 00101) selects p1 and p2. The 32 numbers
    // cover each combination of the five leaves once.
    for (unsigned selection = 0; selection < 32; ++selection) {
        for (unsigned i = 0; i < 5; ++i) {
            const uint32_t bit = (selection >> i) & 1 ? kArtSelected : 0;
            ASSERT_EQ(doc.SetArtAttributes(leaves[i], kArtSelectionBits, bit), Status::kOk);
        }
        for (const MatchSpec& spec : specs) {
            std::vector<ArtId> filtered;
            // Asks by kind alone, without attributes, so the comparison below does the filtering
            // and no subtree is skipped for its selection.
            for (ArtId art : doc.MatchingArt(std::vector<MatchSpec>{{spec.kind}}))
                if ((doc.FindArt(art)->attributes() & spec.mask) == (spec.value & spec.mask))
                    filtered.push_back(art);
            EXPECT_EQ(Query({spec}), Names(doc, filtered))
                << "selection " << selection << ", mask " << spec.mask;
        }
    }
}

TEST_F(MatchingArt, HitTestingFindsTheFrontMostVisiblePathOrText) {
    // The path is a straight diagonal between two opposite corners of a 10 by 10 square, with the
    // handles lying on the anchors.
    const auto square = [&](ArtId path, double left) {
        const Segment s[] = {{{left, 0}, {left, 0}, {left, 0}, true},
                             {{left + 10, 10}, {left + 10, 10}, {left + 10, 10}, true}};
        ASSERT_EQ(doc.SetSegmentCount(path, 2), Status::kOk);
        ASSERT_EQ(doc.SetSegments(path, 0, s), Status::kOk);
    };
    for (ArtId p : {p1, p2, p3, p4}) square(p, 0);
    EXPECT_EQ(doc.HitTest({5, 5}, 0), p1);
    // Hiding the group is enough to take p1 out of hit testing, though p1 itself is not marked
    // hidden. Switching off the sub-layer does the same for p2.
    ASSERT_EQ(doc.SetArtAttributes(g1, kArtHidden, kArtHidden), Status::kOk);
    EXPECT_EQ(doc.HitTest({5, 5}, 0), p2);
    ASSERT_EQ(doc.SetLayerFlag(sub, LayerFlag::kVisible, false), Status::kOk);
    EXPECT_EQ(doc.HitTest({5, 5}, 0), p3);
    // The point is about 4.2 from the diagonal itself but only 1 to the right of the path's
    // bounds, so with a tolerance of 1 it is the bounds that are hit.
    EXPECT_EQ(doc.HitTest({11, 5}, 1), p3);  // beyond the 0.5 pt stroke, inside the tolerance
    EXPECT_FALSE(doc.HitTest({11, 5}, 0));
    EXPECT_FALSE(doc.HitTest({20, 5}, 1));
}

}  // namespace
}  // namespace host::model
