/*
 * Exercises how a document's art tree reacts when art is created, placed, moved or disposed, and
 * when the insertion point or the isolated group changes. The order of children is read back as
 * one string of names, front to back, so a single comparison covers both which children exist and
 * how they are stacked. The fixture inherits a new Sample for each test, so its ids and document
 * are used by their bare names. Within a test the steps build on each other: later expectations
 * count on the edits before them.
 */
#include "ModelTestSupport.h"

namespace host::model {
namespace {

using namespace testing;

// A layer whose group holds A B C (front to back), C being a group with c1.
struct Sample {
    // Members are initialized in the order they are declared, not the order written here. The
    // document has to come first, then top, then c before c1, because each initializer uses an
    // earlier member. The group reads A B C afterwards, so the tests also rely on MakeInside
    // adding a new art behind its siblings.
    Sample()
        : top(LayerGroup(doc, doc.currentLayer())),
          a(MakeInside(doc, ArtKind::kPath, top, "A")),
          b(MakeInside(doc, ArtKind::kPath, top, "B")),
          c(MakeInside(doc, ArtKind::kGroup, top, "C")),
          c1(MakeInside(doc, ArtKind::kPath, c, "c1")) {}
    Document doc;
    ArtId top, a, b, c, c1;
};

// Inheriting Sample lets the test bodies use its members directly; GoogleTest builds a new fixture
// for each TEST_F, so no edit carries over to the next test.
class ArtTree : public ::testing::Test, protected Sample {};

TEST_F(ArtTree, EachPlacementPutsTheNewArtWhereTheHostWould) {
    struct Case {
        Placement placement;
        const char* reference;
        const char* layerOrder;  // children of the layer group afterwards
        const char* groupOrder;  // children of C afterwards
    };
    // X is the new art and the leftmost name is the frontmost. Placing it kAbove B, for example,
    // puts it just in front of B and gives A X B C, while C's own children stay c1.
    const Case cases[] = {
        {Placement::kAbove, "B", "A X B C", "c1"},
        {Placement::kBelow, "B", "A B X C", "c1"},
        {Placement::kBelow, "C", "A B C X", "c1"},
        {Placement::kInsideOnTop, "C", "A B C", "X c1"},
        {Placement::kInsideOnBottom, "C", "A B C", "c1 X"},
        {Placement::kAboveAll, "", "X A B C", "c1"},
        {Placement::kBelowAll, "", "A B C X", "c1"},
        {Placement::kAboveAll, "C", "X A B C", "c1"},  // a reference is ignored here
    };
    for (const Case& k : cases) {
        // Each case needs an untouched tree, as every one of them leaves an X behind; the
        // fixture's own document is not used here.
        Sample t;
        // Only the first character counts. The rows without a reference hold just the terminating
        // null there and so pass a null id.
        const ArtId reference = *k.reference == 'B' ? t.b : *k.reference == 'C' ? t.c : ArtId{};
        const ArtId x = Make(t.doc, ArtKind::kPath, k.placement, reference, "X");
        const std::string label =
            "placement " + std::to_string(static_cast<int>(k.placement)) + " of " + k.reference;
        EXPECT_EQ(ChildNames(t.doc, t.top), k.layerOrder) << label;
        // The backwards reading is held to the same front-to-back string as the forward one, so
        // siblings linked properly in one direction only would fail here.
        EXPECT_EQ(ChildNamesBackwards(t.doc, t.top), k.layerOrder) << label;
        EXPECT_EQ(ChildNames(t.doc, t.c), k.groupOrder) << label;
        EXPECT_EQ(ChildNamesBackwards(t.doc, t.c), k.groupOrder) << label;
        EXPECT_EQ(t.doc.LayerOfArt(x), t.doc.currentLayer()) << label;
    }
}

TEST_F(ArtTree, PlacementsThatCannotBeDoneAreRefusedAndCreateNothing) {
    // Compared again at the end together with the child order, so a refusal that returns the right
    // status but leaves an art behind still fails.
    const size_t before = doc.artCount();
    Document other;
    const ArtId foreign = LayerGroup(other, other.currentLayer());
    // A is a path and cannot hold children, whereas placing beside the layer group fails for
    // another reason: it has no parent, hence no siblings.
    EXPECT_EQ(doc.NewArt(ArtKind::kPath, Placement::kInsideOnTop, a).status(),
              Status::kWrongArtKind);
    EXPECT_EQ(doc.NewArt(ArtKind::kPath, Placement::kAbove, top).status(), Status::kBadParameter);
    EXPECT_EQ(doc.NewArt(ArtKind::kPath, Placement::kAbove, ArtId{}).status(), Status::kBadHandle);
    // The foreign group is alive in its own document, yet here it must count as a bad handle and
    // not as some art of doc.
    EXPECT_EQ(doc.NewArt(ArtKind::kPath, Placement::kInsideOnTop, foreign).status(),
              Status::kBadHandle);
    EXPECT_EQ(doc.NewArt(ArtKind::kPath, static_cast<Placement>(99), a).status(),
              Status::kBadParameter);
    EXPECT_EQ(doc.NewArt(ArtKind::kLayerGroup, Placement::kAboveAll, ArtId{}).status(),
              Status::kWrongArtKind);
    EXPECT_EQ(doc.artCount(), before);
    EXPECT_EQ(ChildNames(doc, top), "A B C");
}

TEST_F(ArtTree, ParentAndLinksDescribeTheTree) {
    const Art* group = doc.FindArt(c);
    EXPECT_EQ(group->parent(), doc.FindArt(top));
    EXPECT_EQ(group->firstChild(), doc.FindArt(c1));
    EXPECT_EQ(doc.FindArt(c1)->parent(), group);
    EXPECT_EQ(doc.FindArt(top)->parent(), nullptr);
    EXPECT_EQ(doc.FindArt(top)->kind(), ArtKind::kLayerGroup);
    EXPECT_EQ(doc.FindArt(top)->ownLayer(), doc.FindLayer(doc.currentLayer()));
}

TEST_F(ArtTree, DisposingAGroupTakesItsChildrenAndClosesTheGap) {
    const ArtId deep = MakeInside(doc, ArtKind::kGroup, c, "deep");
    const ArtId deepest = MakeInside(doc, ArtKind::kText, deep, "deepest");
    const size_t before = doc.artCount();
    ASSERT_EQ(doc.DisposeArt(c), Status::kOk);
    // Four arts go at once: C, c1, deep and deepest.
    EXPECT_EQ(doc.artCount(), before - 4);
    for (ArtId gone : {c, c1, deep, deepest}) EXPECT_EQ(doc.FindArt(gone), nullptr);
    EXPECT_EQ(ChildNames(doc, top), "A B");
    EXPECT_EQ(ChildNamesBackwards(doc, top), "A B");
    // A is the first child, so this covers the other end of the list: B has to become first and
    // lose its link to a previous sibling.
    ASSERT_EQ(doc.DisposeArt(a), Status::kOk);
    EXPECT_EQ(ChildNames(doc, top), "B");
    EXPECT_EQ(doc.FindArt(b)->previousSibling(), nullptr);
}

TEST_F(ArtTree, ALayerGroupGoesOnlyWithItsLayer) {
    EXPECT_EQ(doc.DisposeArt(top), Status::kWrongArtKind);
    EXPECT_EQ(doc.MoveArt(top, Placement::kInsideOnTop, c), Status::kWrongArtKind);
    EXPECT_NE(doc.FindArt(top), nullptr);
}

TEST_F(ArtTree, MovingKeepsTheHandleAndRefusesToMoveIntoItself) {
    const LayerId second = doc.InsertLayer(LayerId{}, Placement::kBelowAll).value();
    ASSERT_EQ(doc.MoveArt(a, Placement::kInsideOnTop, c), Status::kOk);
    EXPECT_EQ(ChildNames(doc, top), "B C");
    EXPECT_EQ(ChildNames(doc, c), "A c1");
    // A was moved into C just before, so moving C carries it along, and A's layer has to follow
    // without A being named in the call.
    ASSERT_EQ(doc.MoveArt(c, Placement::kInsideOnBottom, LayerGroup(doc, second)), Status::kOk);
    EXPECT_EQ(doc.LayerOfArt(a), second);
    // Both moves would make C its own ancestor: the first directly, the second because the place
    // beside c1 lies inside C.
    EXPECT_EQ(doc.MoveArt(c, Placement::kInsideOnTop, c), Status::kBadParameter);
    EXPECT_EQ(doc.MoveArt(c, Placement::kAbove, c1), Status::kBadParameter);
    ASSERT_EQ(doc.MoveArt(b, Placement::kAbove, b), Status::kOk);  // onto itself: stays
    EXPECT_EQ(ChildNames(doc, top), "B");
}

TEST_F(ArtTree, TheInsertionPointDecidesWhereUserArtGoesAndFallsBackWhenItsArtDies) {
    EXPECT_EQ(doc.insertionPoint().art, top);
    EXPECT_EQ(doc.insertionPoint().placement, Placement::kInsideOnTop);
    const LayerId second = doc.InsertLayer(LayerId{}, Placement::kBelowAll).value();
    const ArtId inSecond = MakeInside(doc, ArtKind::kGroup, LayerGroup(doc, second), "G");
    ASSERT_EQ(doc.SetInsertionPoint(inSecond, Placement::kInsideOnBottom), Status::kOk);
    // Setting the insertion point also makes the layer of its art the current one.
    EXPECT_EQ(doc.currentLayer(), second);
    const ArtId drawn = doc.NewArtAtInsertionPoint(ArtKind::kPath).value();
    EXPECT_EQ(doc.FindArt(drawn)->parent(), doc.FindArt(inSecond));
    // A path cannot take art inside it, and kAboveAll names no place relative to an art, so
    // neither can be an insertion point.
    EXPECT_EQ(doc.SetInsertionPoint(a, Placement::kInsideOnTop), Status::kWrongArtKind);
    EXPECT_EQ(doc.SetInsertionPoint(a, Placement::kAboveAll), Status::kBadParameter);
    ASSERT_EQ(doc.DisposeArt(inSecond), Status::kOk);
    // The fallback is the group of the layer that held the dead art, not the first layer's group.
    EXPECT_EQ(doc.insertionPoint().art, LayerGroup(doc, second));
}

TEST_F(ArtTree, AboveAllGoesIntoTheIsolatedGroupWhileIsolated) {
    EXPECT_EQ(doc.EnterIsolation(a), Status::kWrongArtKind);
    EXPECT_EQ(doc.EnterIsolation(top), Status::kWrongArtKind);
    ASSERT_EQ(doc.EnterIsolation(c), Status::kOk);
    EXPECT_TRUE(doc.inIsolationMode());
    EXPECT_EQ(doc.isolatedArt(), c);
    // Outside isolation the same call puts X in front of A in the layer group, as the placement
    // table shows.
    Make(doc, ArtKind::kPath, Placement::kAboveAll, ArtId{}, "X");
    EXPECT_EQ(ChildNames(doc, c), "X c1");
    doc.LeaveIsolation();
    EXPECT_FALSE(doc.inIsolationMode());
    ASSERT_EQ(doc.EnterIsolation(c), Status::kOk);
    ASSERT_EQ(doc.DisposeArt(c), Status::kOk);  // disposing the isolated group ends isolation
    EXPECT_FALSE(doc.inIsolationMode());
}

}  // namespace
}  // namespace host::model
