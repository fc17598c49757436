/*
 * Checks that a handle leads to the one object it was made for, and to nothing once that object is
 * gone. The first tests pack and unpack the kind, document serial, index and generation that make
 * up a handle; the later ones go through Document and SlotTable, where a freed slot is used again
 * under the same index with a higher generation. That raised generation is what makes the old
 * handle stale. Other tests check that arts keep their addresses through growth and undo, and that
 * a reused slot shows nothing of its former art.
 */
#include <set>

#include "ModelTestSupport.h"
#include "model/SlotTable.h"

namespace host::model {
namespace {

using namespace testing;

TEST(Handles, PackAndUnpackKeepEveryPartAtItsLimits) {
    using namespace handle_layout;
    // The first case holds the least valid index and generation, 0 and 1. The second fills
    // document, index and generation to their limits, so that a part spilling into its neighbour
    // would change the value read back.
    const HandleParts cases[] = {
        {ObjectKind::kArt, 1, 0, 1},
        {ObjectKind::kLayer, kMaxDocumentSerial, kMaxIndex, kMaxGeneration},
        {ObjectKind::kDictionary, 77, 123456, 999},
    };
    for (const HandleParts& parts : cases) {
        const auto back = UnpackHandle(PackHandle(parts));
        ASSERT_TRUE(back) << parts.index;
        EXPECT_EQ(back->kind, parts.kind);
        EXPECT_EQ(back->document, parts.document);
        EXPECT_EQ(back->index, parts.index);
        EXPECT_EQ(back->generation, parts.generation);
    }
}

TEST(Handles, ValuesNoDocumentMakesAreRejected) {
    using namespace handle_layout;
    // Each bad value is this good handle with one part cleared, so only that part can be the
    // reason for its rejection. The kind takes the top two bits, the generation the lowest ones,
    // and the document serial sits above index and generation. Index 0 is not among the cases,
    // because it is valid.
    const uint64_t art = PackHandle({ObjectKind::kArt, 5, 7, 3});
    const std::pair<const char*, uint64_t> cases[] = {
        {"null", 0},
        {"kind 0", art & ~(uint64_t{3} << 62)},
        {"generation 0", art & ~uint64_t{kMaxGeneration}},
        {"document 0", art & ~(uint64_t{kMaxDocumentSerial} << (kIndexBits + kGenerationBits))},
    };
    for (const auto& [what, value] : cases) EXPECT_FALSE(UnpackHandle(value)) << what;
}

TEST(Handles, DisposedArtNeverResolvesAndItsSlotGetsANewHandle) {
    Document doc;
    const ArtId group = LayerGroup(doc, doc.currentLayer());
    std::set<uint64_t> seen;
    std::vector<ArtId> dead;
    // Each art is disposed of before the next is made, and no journal mark is taken, so a slot can
    // be used again at once. A repeated handle would then come from a generation that did not move
    // on.
    for (int i = 0; i < 1000; ++i) {
        const ArtId art = MakeInside(doc, ArtKind::kPath, group);
        ASSERT_TRUE(seen.insert(art.value).second) << "handle handed out twice at " << i;
        ASSERT_EQ(doc.DisposeArt(art), Status::kOk);
        dead.push_back(art);
    }
    // Runs after all the slots have been reused, when a lookup by index alone could land on a
    // later art.
    for (ArtId art : dead) {
        EXPECT_EQ(doc.FindArt(art), nullptr);
        EXPECT_EQ(doc.DisposeArt(art), Status::kBadHandle);
        EXPECT_EQ(doc.SetArtName(art, u"x"), Status::kBadHandle);
        EXPECT_FALSE(doc.LayerOfArt(art));
    }
}

// Arts live in blocks of slots; anything holding an art's address (the journal, the tree links)
// relies on it staying put while the document grows, buries and revives.
TEST(Handles, ArtsKeepTheirAddressesAsTheDocumentGrowsAndUndoes) {
    Document doc;
    const ArtId group = LayerGroup(doc, doc.currentLayer());
    std::vector<ArtId> arts;
    std::vector<const Art*> places;
    for (int i = 0; i < 3000; ++i) {
        arts.push_back(MakeInside(doc, ArtKind::kPath, group));
        places.push_back(doc.FindArt(arts.back()));
    }
    // From here on disposed arts must be kept for undo, so the texts made below may not take over
    // their slots.
    const JournalMark mark = doc.Mark();
    // Disposes of the even positions, 1500 of the 3000 arts; the undo has to revive these and
    // remove the 3000 texts.
    for (size_t i = 0; i < arts.size(); i += 2) ASSERT_EQ(doc.DisposeArt(arts[i]), Status::kOk);
    for (int i = 0; i < 3000; ++i) MakeInside(doc, ArtKind::kText, group);
    ASSERT_EQ(doc.UndoToMark(mark), Status::kOk);
    // Ends the recording, so that the next disposals free their slots for good instead of keeping
    // the arts for an undo.
    doc.ForgetJournal();
    for (size_t i = 0; i < arts.size(); ++i)
        ASSERT_EQ(doc.FindArt(arts[i]), places[i]) << "art " << i;
    // Freed slots take new arts under new handles; the old ones stay dead.
    std::set<uint64_t> seen;
    // The old handles go in first, so a new art that gets any of them back fails the insert below.
    for (ArtId art : arts) seen.insert(art.value);
    for (size_t i = 0; i < arts.size(); i += 2) ASSERT_EQ(doc.DisposeArt(arts[i]), Status::kOk);
    // 2000 new arts against 1500 freed slots: enough to fill all the freed ones and still need
    // others.
    for (int i = 0; i < 2000; ++i) {
        const ArtId art = MakeInside(doc, ArtKind::kGroup, group);
        ASSERT_TRUE(seen.insert(art.value).second) << "handle handed out twice at " << i;
    }
    for (size_t i = 0; i < arts.size(); ++i) {
        // The even positions were disposed of a second time and must find nothing; the odd ones
        // were never touched and must still be at their first address.
        const Art* expected = i % 2 == 0 ? nullptr : places[i];
        EXPECT_EQ(doc.FindArt(arts[i]), expected) << "art " << i;
    }
}

TEST(Handles, ChildrenAndDictionariesOfADisposedGroupGoStaleToo) {
    Document doc;
    const ArtId top = LayerGroup(doc, doc.currentLayer());
    const ArtId group = MakeInside(doc, ArtKind::kGroup, top);
    const ArtId child = MakeInside(doc, ArtKind::kPath, group);
    // The dictionary belongs to the child, so it is two steps below the group that is disposed of.
    const DictionaryId dictionary = doc.ArtDictionary(child).value();
    ASSERT_EQ(doc.DisposeArt(group), Status::kOk);
    EXPECT_EQ(doc.FindArt(child), nullptr);
    EXPECT_EQ(doc.FindDictionary(dictionary), nullptr);
    EXPECT_EQ(doc.SetEntry(dictionary, InternKey("k"), int32_t{1}), Status::kBadHandle);
}

TEST(Handles, AHandleOfAnotherDocumentOrKindDoesNotResolve) {
    Document one;
    Document two;
    const ArtId art = MakeInside(one, ArtKind::kPath, LayerGroup(one, one.currentLayer()));
    EXPECT_NE(one.serial(), two.serial());
    EXPECT_EQ(DocumentSerialOf(art.value), one.serial());
    EXPECT_EQ(two.FindArt(art), nullptr);
    EXPECT_EQ(two.DisposeArt(art), Status::kBadHandle);
    // The same slot of the same document, read as another kind of object.
    EXPECT_EQ(one.FindLayer(LayerId{art.value}), nullptr);
    EXPECT_EQ(one.FindDictionary(DictionaryId{art.value}), nullptr);
    // The other way round: a valid layer handle read as an art.
    EXPECT_EQ(one.FindArt(ArtId{one.currentLayer().value}), nullptr);
}

// A freed art's storage is reused in place by the slot's next art, which must start as new
// whatever the one before held.
TEST(Handles, AnArtMadeInADisposedArtsSlotStartsAsNew) {
    // The old art is a path each time while the new one varies, so the slot is reused both for the
    // same kind and for a different one.
    for (const ArtKind kind : {ArtKind::kPath, ArtKind::kGroup, ArtKind::kText}) {
        Document doc;
        const ArtId group = LayerGroup(doc, doc.currentLayer());
        const ArtId old = MakeInside(doc, ArtKind::kPath, group, "old");
        // From here to the disposal the old art is given values other than those of a new art, so
        // that anything left behind shows in the checks below.
        PathStyle style;
        style.dashes = {2, 3};
        style.strokeWidth = 4;
        ASSERT_EQ(doc.SetSegmentCount(old, 4), Status::kOk);
        ASSERT_EQ(doc.SetPathClosed(old, true), Status::kOk);
        ASSERT_EQ(doc.SetPathStyle(old, style), Status::kOk);
        ASSERT_EQ(doc.SetShowCenter(old, true), Status::kOk);
        ASSERT_EQ(doc.SetArtAttributes(old, kArtSelected | kArtLocked, kArtSelected | kArtLocked),
                  Status::kOk);
        const DictionaryId dictionary = doc.ArtDictionary(old).value();
        ASSERT_EQ(doc.SetEntry(dictionary, InternKey("k"), DictionaryEntry{1}), Status::kOk);
        ASSERT_EQ(doc.DisposeArt(old), Status::kOk);

        const ArtId made = MakeInside(doc, kind, group);
        // The test only means something if the new art really took the old one's slot, hence an
        // ASSERT.
        ASSERT_EQ(UnpackHandle(made.value)->index, UnpackHandle(old.value)->index);
        const Art* art = doc.FindArt(made);
        ASSERT_NE(art, nullptr);
        const int k = static_cast<int>(kind);
        EXPECT_EQ(art->kind(), kind) << k;
        EXPECT_EQ(art->name(), u"") << k;
        EXPECT_EQ(art->attributes(), 0u) << k;
        EXPECT_FALSE(art->showCenter()) << k;
        EXPECT_EQ(art->dictionary(), nullptr) << k;
        EXPECT_EQ(doc.ArtHasEntries(made), std::optional<bool>(false)) << k;
        EXPECT_EQ(art->firstChild(), nullptr) << k;
        // A path or a text counts as one leaf itself, while a group counts what is in it, here
        // nothing.
        EXPECT_EQ(art->leafCount(), kind == ArtKind::kGroup ? 0u : 1u) << k;
        EXPECT_EQ(art->path() != nullptr, kind == ArtKind::kPath) << k;
        EXPECT_EQ(art->text() != nullptr, kind == ArtKind::kText) << k;
        if (art->path()) {
            EXPECT_EQ(*art->path(), PathData{}) << k;
        }
        // A path without segments and a group without children have no bounds. Text is left out of
        // this check.
        if (kind != ArtKind::kText) {
            EXPECT_EQ(doc.ArtBounds(made, {}).status(), Status::kNoBounds) << k;
        }
        EXPECT_EQ(doc.FindArt(old), nullptr) << k;
    }
}

TEST(SlotTable, ARecycledObjectIsMadeOnceAndDestroyedOnce) {
    // Counts constructions and destructions through the caller's counters, which outlive the
    // table. Without arguments both pointers are null and nothing is counted.
    struct Counted {
        int* made;
        int* destroyed;
        int recycled = 0;
        explicit Counted(int* m = nullptr, int* d = nullptr) : made(m), destroyed(d) {
            if (made) ++*made;
        }
        ~Counted() {
            if (destroyed) ++*destroyed;
        }
        // The table calls this on the object it kept in a freed slot, in place of destroying it
        // and making another.
        void Recycle() { ++recycled; }
    };
    int made = 0;
    int destroyed = 0;
    {
        SlotTable<Counted> table;
        auto place = table.Emplace(&made, &destroyed);
        for (int i = 0; i < 3; ++i) {
            table.Release(place->index);
            place = table.Emplace();  // the object kept in the freed slot, made as new again
            // The first object has generation 1 and each reuse adds one, so the passes with i = 0,
            // 1 and 2 expect 2, 3 and 4.
            ASSERT_EQ(place->generation, static_cast<uint32_t>(i + 2));
        }
        EXPECT_EQ(table.Find(place->index, place->generation)->recycled, 3);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(destroyed, 0);
        // Released once more, so the object is in a freed slot when the table ends, and must still
        // be destroyed exactly once.
        table.Release(place->index);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(SlotTable, ASlotWhoseGenerationsAreUsedUpIsRetired) {
    SlotTable<int> table;
    auto place = table.Emplace(0);
    const uint32_t first = place->index;
    // The slot starts at generation 1 and each pass raises it by one, so after kMaxGeneration - 1
    // passes it holds the last generation there is.
    for (uint32_t g = 1; g < handle_layout::kMaxGeneration; ++g) {
        table.Release(place->index);
        place = table.Emplace(0);
        ASSERT_EQ(place->index, first);
    }
    EXPECT_EQ(place->generation, handle_layout::kMaxGeneration);
    // No generation is left for this slot. Starting again from a low one would make long-dead
    // handles resolve, so the next object must go to another slot.
    table.Release(place->index);
    const auto next = table.Emplace(1);
    EXPECT_NE(next->index, first);
    EXPECT_EQ(table.Find(first, handle_layout::kMaxGeneration), nullptr);
}

}  // namespace
}  // namespace host::model
