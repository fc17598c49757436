// The frame collection's layer: finding it, creating it, its flags, and keeping the user's new
// art out of it; and the test whether the selection holds a frame.
#include <functional>

#include "FrameModelFixture.h"
#include "model/FrameArtwork.h"
#include "model/FrameCollection.h"
#include "model/HandleSet.h"

namespace frame_model_test {
namespace {

using host::model::LayerFlag;

// The fixture's frameLayer() compares with its own copy of this text. If the two drift apart,
// frameLayer() gives null for layers made here and the tests check the wrong layer.
constexpr char16_t kTitle[] = u"Zorlat DO NOT MODIFY";

// Build draws the frame's art into the current document, so a document must be open. The record
// holds handles to that art, so returning it by value leaves the art in place. The rectangle is
// left, top, right, bottom with y pointing up: {0, 10, 10, 0} is a square of 10 by 10.
LayoutFrame BuiltFrame(const std::string& id, AIRealRect rect = {0, 10, 10, 0}) {
    LayoutFrame frame;
    frame.Build(rect, id);
    return frame;
}

TEST_F(FrameModelTest, FrameLayerIsTheFrontMostTopLevelLayerWithTheExactTitle) {
    const struct {
        const char* layout;
        // Adds layers to the new document; gives the layer that must be found, or null.
        std::function<LayerId(host::DocumentEditor&)> build;
    } cases[] = {
        {"front-most of two",
         [](host::DocumentEditor& e) {
             // A new layer goes in front of the others, so of two equal titles the second one must
             // be found.
             e.AddLayer(kTitle);
             return e.AddLayer(kTitle);
         }},
        {"behind another layer",
         [](host::DocumentEditor& e) {
             // The layer added afterwards covers this one, so the search has to go on past titles
             // that do not match.
             const LayerId frame = e.AddLayer(kTitle);
             e.AddLayer(u"Front");
             return frame;
         }},
        {"other letter case",
         [](host::DocumentEditor& e) {
             e.AddLayer(u"zorlat do not modify");
             e.AddLayer(u"ZORLAT DO NOT MODIFY");
             return LayerId{};
         }},
        {"longer title",
         [](host::DocumentEditor& e) {
             // The trailing space alone makes this a different title, so a comparison of the
             // beginning only would fail here.
             e.AddLayer(u"Zorlat DO NOT MODIFY ");
             return LayerId{};
         }},
        {"only a sub-layer",
         [](host::DocumentEditor& e) {
             // The title matches, but the search covers top-level layers and does not go down into
             // them.
             e.AddSubLayer(e.FirstLayer(), kTitle);
             return LayerId{};
         }},
    };
    for (const auto& c : cases) {
        // Each case needs its own document, or a titled layer from an earlier case would be found.
        // The editor is taken afterwards because it is bound to the document that is current at
        // that moment.
        session.app().documents().New();
        host::DocumentEditor edit = editor();
        const LayerId expected = c.build(edit);
        auto collection = FrameCollection::Open();
        // A default LayerId stands for "none" and is compared as a null handle, so one check
        // serves both kinds of case.
        EXPECT_EQ(collection->FrameLayer(), host::LayerHandle(expected)) << c.layout;
    }
}

// Open clears the printed and the template flag of the layer it finds. Both are set beforehand, so
// that reading false afterwards proves they were written.
TEST_F(FrameModelTest, OpenTurnsTheLayerBackIntoAPrintedLayerAndPointsInsertionAtIt) {
    host::DocumentEditor edit = editor();
    const LayerId layer = edit.AddLayer(kTitle);
    edit.SetLayerFlag(layer, LayerFlag::kPrinted, true);
    edit.SetLayerFlag(layer, LayerFlag::kTemplate, true);
    auto collection = FrameCollection::Open();
    const host::model::Layer* found = document().FindLayer(layer);
    EXPECT_FALSE(found->printed());
    EXPECT_FALSE(found->isTemplate());
    EXPECT_EQ(FrameInsertionArt, host::ArtHandle(found->group()));
    EXPECT_NE(collection->DocumentDictionary(), nullptr);

    // FrameInsertionArt is a global that outlives the document. Open has to set it to null when it
    // finds no layer, or it would still name the group in the previous document.
    session.app().documents().New();
    collection = FrameCollection::Open();
    EXPECT_EQ(collection->FrameLayer(), nullptr);
    EXPECT_EQ(FrameInsertionArt, nullptr) << "no layer, no insertion art";
}

// The hidden and editable setters answer the state from before the call, so a caller can put it
// back later. Hidden is the opposite of the model's visible flag, which is why the expected values
// look reversed.
TEST_F(FrameModelTest, LayerFlagsWithAFrameLayer) {
    const LayerId layer = editor().AddLayer(kTitle);
    auto collection = FrameCollection::Open();
    const host::model::Layer& model = *document().FindLayer(layer);

    EXPECT_FALSE(collection->SetLayerHidden(true)) << "it was visible";
    EXPECT_FALSE(model.visible());
    EXPECT_FALSE(collection->IsLayerVisible());
    // The revision is taken after the first write, so any change in it would come from the
    // repeated call alone.
    const uint64_t revision = document().revision();
    EXPECT_TRUE(collection->SetLayerHidden(true)) << "it was hidden";
    EXPECT_EQ(document().revision(), revision) << "an equal flag is not written";
    EXPECT_TRUE(collection->SetLayerHidden(false));
    EXPECT_TRUE(model.visible());

    // The answers follow the old state: true at first, then false for the repeated call, and false
    // once more for the call that turns editing on again.
    EXPECT_TRUE(collection->SetLayerEditable(false));
    EXPECT_FALSE(model.editable());
    EXPECT_FALSE(collection->SetLayerEditable(false));
    EXPECT_FALSE(collection->SetLayerEditable(true));
    EXPECT_TRUE(model.editable());

    // The template setter moves the printed and the template flag together, in both directions.
    collection->SetLayerTemplate(true);
    EXPECT_TRUE(model.printed());
    EXPECT_TRUE(model.isTemplate());
    collection->SetLayerTemplate(false);
    EXPECT_FALSE(model.printed());
    EXPECT_FALSE(model.isTemplate());
}

// With no layer to ask, the answers are those of an ordinary layer: not hidden, editable, visible.
// The setters must not create the layer either; the count stays at the one layer of a new
// document.
TEST_F(FrameModelTest, LayerFlagsWithoutAFrameLayerAnswerDefaultsAndTouchNothing) {
    auto collection = FrameCollection::Open();
    // Taken after Open, so that only the flag calls are measured.
    const uint64_t revision = document().revision();
    EXPECT_FALSE(collection->SetLayerHidden(true));
    EXPECT_TRUE(collection->SetLayerEditable(false));
    collection->SetLayerTemplate(true);
    EXPECT_TRUE(collection->IsLayerVisible());
    EXPECT_EQ(document().revision(), revision);
    EXPECT_EQ(layerCount(), 1u);
}

TEST_F(FrameModelTest, LayerFlagFailuresAnswerWhatWasRead) {
    editor().AddLayer(kTitle);
    auto collection = FrameCollection::Open();
    // The setter reads the old flag before it writes. When the read fails it answers the default
    // and skips the write, and the error does not reach the caller.
    session.faults().FailFunction("AI Layer Suite", "GetLayerVisible", 1,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    EXPECT_FALSE(collection->SetLayerHidden(true)) << "the default: visible";
    EXPECT_TRUE(frameLayer()->visible()) << "nothing written after a failed read";
    session.faults().FailFunction("AI Layer Suite", "SetLayerEditable", 1,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    // Here the read succeeds and the write fails. The answer is still the old state that was read,
    // true, and the layer stays editable.
    EXPECT_TRUE(collection->SetLayerEditable(false));
    session.faults().Clear();
    EXPECT_TRUE(frameLayer()->editable());
}

// Open alone creates no layer; the first Add does, and puts it at index 0, the front-most place.
TEST_F(FrameModelTest, FirstAddCreatesThePrintedTemplateFrameLayerInFront) {
    auto collection = FrameCollection::Open();
    ASSERT_EQ(frameLayer(), nullptr);
    LayoutFrame* held = collection->Add(BuiltFrame("1"));
    ASSERT_NE(held, nullptr);
    ASSERT_NE(frameLayer(), nullptr);
    EXPECT_EQ(document().TopLevelLayer(0), frameLayer()) << "above all layers";
    EXPECT_TRUE(frameLayer()->printed());
    EXPECT_TRUE(frameLayer()->isTemplate());
    EXPECT_EQ(collection->FrameLayer(), host::LayerHandle(frameLayer()));
    EXPECT_NE(art(held->groupArt).parent(), frameLayer()->group())
        << "adding moves no art into the layer";

    // The handle is copied out, so the later check does not depend on the held pointer still being
    // valid after a second Add.
    const AIArtHandle first = held->groupArt;
    collection->Add(BuiltFrame("2"));
    // Two is the document's own first layer plus the frame layer; the second Add reuses the one
    // already there.
    EXPECT_EQ(layerCount(), 2u) << "one frame layer";
    ASSERT_EQ(collection->Frames().size(), 2u);
    EXPECT_EQ(collection->Frames()[0].groupArt, first);
    EXPECT_EQ(collection->Frames()[1].GetFrameId(), "2");
}

TEST_F(FrameModelTest, IsolationModeListsFramesButCreatesNoLayer) {
    host::DocumentEditor edit = editor();
    const ArtId group = edit.AddGroup();
    edit.AddRectangle({0, 10, 10, 0}, group);
    // While a group is isolated, EnsureFrameLayer returns quietly without a layer. Add still has
    // to take the record, so listing a frame must not depend on the layer.
    edit.Isolate(group);
    auto collection = FrameCollection::Open();
    collection->EnsureFrameLayer();
    EXPECT_EQ(collection->FrameLayer(), nullptr);
    EXPECT_NE(collection->Add(BuiltFrame("1")), nullptr);
    EXPECT_EQ(collection->Frames().size(), 1u);
    EXPECT_EQ(layerCount(), 1u);

    edit.LeaveIsolation();
    // The missing layer is not remembered as a lasting state: the first Add after isolation ends
    // creates it.
    collection->Add(BuiltFrame("2"));
    EXPECT_NE(frameLayer(), nullptr) << "the next add tries again";
}

TEST_F(FrameModelTest, CloseDeletesRecordsAndReleasesTheDictionaryButKeepsTheArt) {
    auto collection = FrameCollection::Open();
    LayoutFrame* held = collection->Add(BuiltFrame("1"));
    // Close deletes the records, so held must not be used after it. The group's handle is copied
    // first to look the art up later.
    const AIArtHandle group = held->groupArt;
    // An open collection holds one reference to the document's dictionary. Close must give it
    // back, or the ledger check in the fixture's Finish would fail.
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kDictionaryRef), 1);
    collection->Close();
    EXPECT_TRUE(collection->Frames().empty());
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kDictionaryRef), 0);
    EXPECT_TRUE(exists(group));
    EXPECT_NE(frameLayer(), nullptr);
}

// The insertion point goes to the group of the front-most layer that is not a frame layer: first
// the one behind it, then the new layer added in front.
TEST_F(FrameModelTest, ResetInsertionPointSkipsTheFrameLayer) {
    host::DocumentEditor edit = editor();
    const LayerId first = edit.FirstLayer();
    edit.AddLayer(kTitle);
    ResetInsertionPoint();
    EXPECT_EQ(document().insertionPoint().art, edit.LayerGroup(first));

    const LayerId front = edit.AddLayer(u"Artwork");
    ResetInsertionPoint();
    EXPECT_EQ(document().insertionPoint().art, edit.LayerGroup(front));
}

TEST_F(FrameModelTest, ResetInsertionPointWithOnlyTheFrameLayerThrows) {
    host::DocumentEditor edit = editor();
    const LayerId first = edit.FirstLayer();
    // The frame layer is added before the other one is deleted, so the document is never left
    // without a layer.
    edit.AddLayer(kTitle);
    edit.DeleteLayer(first);
    ASSERT_EQ(layerCount(), 1u);
    EXPECT_THROW(ResetInsertionPoint(), ai::Error);

    // A second titled layer shows that the search passes over every frame layer, not just the
    // front-most one.
    edit.AddLayer(kTitle);
    EXPECT_THROW(ResetInsertionPoint(), ai::Error) << "two frame layers and nothing else";
}

TEST_F(FrameModelTest, SelectionHasFrameOnlyWhenASelectedArtCarriesAnId) {
    host::DocumentEditor edit = editor();
    const ArtId plain = edit.AddRectangle({100, 110, 110, 100});
    auto frame = BuiltFrame("1");
    const ArtId outer = edit.AddGroup();
    auto nested = BuiltFrame("2");
    // The outer group carries no ID of its own, so selecting it gives true only if the frame
    // inside it is found.
    edit.Move(host::ArtIdOf(nested.groupArt), host::model::Placement::kInsideOnTop, outer);

    const struct {
        const char* selection;
        std::vector<ArtId> selected;
        bool expected;
    } cases[] = {
        {"nothing", {}, false},
        {"plain art", {plain}, false},
        {"a frame group", {host::ArtIdOf(frame.groupArt)}, true},
        {"one member of a frame, which selects its group too",
         {host::ArtIdOf(frame.labelArt)},
         true},
        {"a frame inside another group", {outer}, true},
    };
    for (const auto& c : cases) {
        // Selections add up, so the one from the previous case has to go first.
        edit.DeselectAll();
        for (ArtId art : c.selected) edit.Select(art);
        EXPECT_EQ(SelectionHasFrame(), c.expected) << c.selection;
        // The query hands over a block of matching art that must be released on both outcomes,
        // also when a frame is found early.
        EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kMatchingArtBlock), 0)
            << c.selection;
    }
}

// The selection's membership test: every member found and no other, through the collisions
// of addresses that differ only in their high bits, a null member, and a set filled again.
TEST(HandleSet, AnswersExactlyTheMembersOfItsLastFilling) {
    std::vector<AIArtHandle> members;
    std::vector<AIArtHandle> others;
    // The handles are plain numbers and are never dereferenced. Members are multiples of 64, and
    // values whose low 40 bits are always 8, so a hash of the low bits alone puts those 600
    // together. The others are offset by 8 or end in 16: for i = 1 the members are 64 and 2^40 +
    // 8, the others 72 and 2^40 + 16. No value is in both lists.
    for (uintptr_t i = 1; i <= 600; ++i) {
        members.push_back(reinterpret_cast<AIArtHandle>(i * 64));
        members.push_back(reinterpret_cast<AIArtHandle>((i << 40) | 8));
        others.push_back(reinterpret_cast<AIArtHandle>(i * 64 + 8));
        others.push_back(reinterpret_cast<AIArtHandle>((i << 40) | 16));
    }
    zorlat::HandleSet<AIArtHandle> set;
    EXPECT_FALSE(set.Contains(members[0])) << "an empty set holds nothing";
    members.push_back(members[5]);  // a query may list an art twice
    set.Assign(members);
    for (AIArtHandle member : members) EXPECT_TRUE(set.Contains(member));
    for (AIArtHandle other : others) EXPECT_FALSE(set.Contains(other));
    // Null was not assigned, so it must not be reported, even if the set marks free places with
    // null.
    EXPECT_FALSE(set.Contains(nullptr));

    const std::vector<AIArtHandle> withNull{others[0], nullptr};
    // Assign replaces the content instead of adding to it, and null counts as a member once it is
    // listed.
    set.Assign(withNull);
    EXPECT_TRUE(set.Contains(nullptr));
    EXPECT_TRUE(set.Contains(others[0]));
    EXPECT_FALSE(set.Contains(members[0])) << "the earlier filling is gone";
}

}  // namespace
}  // namespace frame_model_test
