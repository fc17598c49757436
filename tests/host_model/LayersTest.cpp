/*
 * Checks how a document creates, orders, nests, finds, flags and deletes its layers. A layer is
 * both a node in a list of layers and a group in the art tree, so the tests look at both sides and
 * expect them to agree. Layers are inserted relative to a reference layer or to the whole
 * document, and the tests then read the order back through titles, links and handles. Refused
 * calls are checked by their status.
 */
#include "ModelTestSupport.h"

namespace host::model {
namespace {

using namespace testing;

// Walks the list once by the next links and once by the previous links, filling the second list
// from the front so that both end up in the same order. A broken link in either direction shows up
// as a difference.
std::string TopLevelTitles(const Document& doc) {
    std::vector<std::string> forwards;
    for (const Layer* l = doc.firstLayer(); l; l = l->next())
        forwards.push_back(Narrow(l->title()));
    std::vector<std::string> backwards;
    for (const Layer* l = doc.lastLayer(); l; l = l->previous())
        backwards.insert(backwards.begin(), Narrow(l->title()));
    EXPECT_EQ(forwards, backwards) << "next and previous links disagree";
    return Joined(forwards);
}

// Uses EXPECT because ASSERT can only be used in functions that return void. The title appears in
// the failure message, which tells apart several insertions in one test.
LayerId Insert(Document& doc, LayerId reference, Placement placement, const char* title) {
    const Result<LayerId> layer = doc.InsertLayer(reference, placement);
    EXPECT_TRUE(layer.ok()) << title << ": " << StatusName(layer.status());
    EXPECT_EQ(doc.SetLayerTitle(layer.value(), U(title)), Status::kOk);
    return layer.value();
}

TEST(Layers, ANewDocumentHasOneCurrentLayerWithDefaultFlags) {
    Document doc;
    ASSERT_EQ(doc.topLevelLayerCount(), 1u);
    const Layer* layer = doc.firstLayer();
    EXPECT_EQ(layer->title(), u"Layer 1");
    EXPECT_EQ(doc.currentLayer(), layer->id());
    EXPECT_TRUE(layer->visible() && layer->editable() && layer->printed());
    EXPECT_FALSE(layer->isTemplate());
    EXPECT_EQ(layer->group()->kind(), ArtKind::kLayerGroup);
    EXPECT_FALSE(doc.modified());
    // No title is given, so the document numbers the layer itself: the second one becomes "Layer
    // 2" even though it is placed at the bottom.
    const LayerId second = doc.InsertLayer(LayerId{}, Placement::kBelowAll).value();
    EXPECT_EQ(doc.lastLayer()->id(), second);
    EXPECT_EQ(doc.lastLayer()->title(), u"Layer 2");
}

TEST(Layers, TopLevelPlacementsOrderTheLayers) {
    Document doc;
    const LayerId first = doc.currentLayer();
    ASSERT_EQ(doc.SetLayerTitle(first, u"L1"), Status::kOk);
    const LayerId top = Insert(doc, LayerId{}, Placement::kAboveAll, "Top");
    Insert(doc, LayerId{}, Placement::kBelowAll, "Bottom");
    // With Top, L1 and Bottom in place, this goes directly in front of L1 and not to the top of
    // the list. The next call goes directly behind Top, which gives Top, BelowTop, AboveL1, L1,
    // Bottom.
    Insert(doc, first, Placement::kAbove, "AboveL1");
    Insert(doc, top, Placement::kBelow, "BelowTop");
    EXPECT_EQ(TopLevelTitles(doc), "Top BelowTop AboveL1 L1 Bottom");
    EXPECT_EQ(doc.topLevelLayerCount(), 5u);
    // Positions count from zero at the top, so L1 is at 3, and 5 is the first position past the
    // end.
    EXPECT_EQ(doc.TopLevelLayer(3)->id(), first);
    EXPECT_EQ(doc.TopLevelLayer(5), nullptr);
    // Above needs a layer to be above, so a null reference is a bad handle here, while AboveAll
    // accepts it.
    EXPECT_EQ(doc.InsertLayer(LayerId{}, Placement::kAbove).status(), Status::kBadHandle);
}

TEST(Layers, SubLayersSitInTheirParentsGroupInLayerOrder) {
    Document doc;
    const LayerId parent = doc.currentLayer();
    const ArtId group = LayerGroup(doc, parent);
    MakeInside(doc, ArtKind::kPath, group, "art");
    // The children of the parent's group grow from "art" to "art g2", then "g1 art g2", then "g1
    // art g2 g3". Art and sub-layer groups share one child list, while the layer links skip the
    // art.
    const LayerId s2 = Insert(doc, parent, Placement::kInsideOnBottom, "s2");
    const LayerId s1 = Insert(doc, parent, Placement::kInsideOnTop, "s1");
    const LayerId s3 = Insert(doc, s2, Placement::kBelow, "s3");
    const LayerId nested = Insert(doc, s3, Placement::kInsideOnTop, "nested");
    ASSERT_EQ(doc.SetArtName(LayerGroup(doc, s1), u"g1"), Status::kOk);
    ASSERT_EQ(doc.SetArtName(LayerGroup(doc, s2), u"g2"), Status::kOk);
    ASSERT_EQ(doc.SetArtName(LayerGroup(doc, s3), u"g3"), Status::kOk);

    EXPECT_EQ(ChildNames(doc, group), "g1 art g2 g3");
    const Layer* p = doc.FindLayer(parent);
    EXPECT_EQ(p->firstSubLayer()->id(), s1);
    EXPECT_EQ(p->firstSubLayer()->next()->id(), s2);
    EXPECT_EQ(p->lastSubLayer()->id(), s3);
    EXPECT_EQ(doc.FindLayer(nested)->parent()->id(), s3);
    // Sub-layers do not count as top-level layers, however many are nested.
    EXPECT_EQ(doc.topLevelLayerCount(), 1u);
    const ArtId deep = MakeInside(doc, ArtKind::kPath, LayerGroup(doc, nested));
    EXPECT_EQ(doc.LayerOfArt(deep), nested);
}

TEST(Layers, DeletingTakesArtAndSubLayersAndMovesTheCurrentLayer) {
    Document doc;
    const LayerId keep = doc.currentLayer();
    const LayerId doomed = Insert(doc, LayerId{}, Placement::kAboveAll, "doomed");
    const LayerId sub = Insert(doc, doomed, Placement::kInsideOnTop, "sub");
    const ArtId art = MakeInside(doc, ArtKind::kPath, LayerGroup(doc, sub));
    // The current layer is made a sub-layer of the one to be deleted, so the document has to
    // notice that it disappears along with its parent.
    ASSERT_EQ(doc.SetCurrentLayer(sub), Status::kOk);
    ASSERT_EQ(doc.DeleteLayer(doomed), Status::kOk);
    for (LayerId gone : {doomed, sub}) EXPECT_EQ(doc.FindLayer(gone), nullptr);
    EXPECT_EQ(doc.FindArt(art), nullptr);
    EXPECT_EQ(doc.currentLayer(), keep);
    EXPECT_EQ(doc.DeleteLayer(keep), Status::kRefused);  // a document keeps one layer
    EXPECT_EQ(doc.DeleteLayer(doomed), Status::kBadHandle);
}

TEST(Layers, FindByTitleIsExactAndSearchesSubLayersInOrder) {
    Document doc;
    const LayerId first = doc.currentLayer();
    const LayerId sub = Insert(doc, first, Placement::kInsideOnTop, "Zorlat DO NOT MODIFY");
    const LayerId later = Insert(doc, LayerId{}, Placement::kBelowAll, "Zorlat DO NOT MODIFY");
    Insert(doc, LayerId{}, Placement::kBelowAll, "zorlat do not modify");
    // Two layers have this title. The sub-layer of the first top-level layer is found before the
    // next top-level layer, and once it is deleted the later one is found.
    EXPECT_EQ(doc.FindLayerByTitle(u"Zorlat DO NOT MODIFY")->id(), sub);
    EXPECT_EQ(doc.FindLayerByTitle(u"Zorlat DO NOT MODIF"), nullptr);
    ASSERT_EQ(doc.DeleteLayer(sub), Status::kOk);
    EXPECT_EQ(doc.FindLayerByTitle(u"Zorlat DO NOT MODIFY")->id(), later);
}

TEST(Layers, FlagsChangeOneAtATimeAndOnlyRealChangesCount) {
    Document doc;
    const LayerId layer = doc.currentLayer();
    const LayerFlag flags[] = {LayerFlag::kVisible, LayerFlag::kEditable, LayerFlag::kPrinted,
                               LayerFlag::kTemplate};
    for (LayerFlag flag : flags) {
        const bool before = doc.FindLayer(layer)->flag(flag);
        const uint64_t revision = doc.revision();
        // Setting a flag to the value it already has succeeds but must leave the revision alone;
        // only the real change below may raise it.
        ASSERT_EQ(doc.SetLayerFlag(layer, flag, before), Status::kOk);
        EXPECT_EQ(doc.revision(), revision) << static_cast<int>(flag);
        ASSERT_EQ(doc.SetLayerFlag(layer, flag, !before), Status::kOk);
        EXPECT_GT(doc.revision(), revision) << static_cast<int>(flag);
        for (LayerFlag other : flags) {
            // A default Layer gives the expected value of the flags that were not touched. This
            // holds because the end of each round puts the changed flag back.
            const bool expected = other == flag ? !before : Layer{}.flag(other);
            EXPECT_EQ(doc.FindLayer(layer)->flag(other), expected) << static_cast<int>(flag);
        }
        ASSERT_EQ(doc.SetLayerFlag(layer, flag, before), Status::kOk);
    }
}

TEST(Layers, NoLayerIsMadeInIsolationMode) {
    Document doc;
    const ArtId group = MakeInside(doc, ArtKind::kGroup, LayerGroup(doc, doc.currentLayer()));
    ASSERT_EQ(doc.EnterIsolation(group), Status::kOk);
    // The group stays isolated, so the insertion is refused as a whole and the layer count does
    // not change.
    EXPECT_EQ(doc.InsertLayer(LayerId{}, Placement::kAboveAll).status(), Status::kRefused);
    EXPECT_EQ(doc.topLevelLayerCount(), 1u);
}

}  // namespace
}  // namespace host::model
