// AI Layer Suite and isolation mode.
#include "SuiteTestSupport.h"

namespace host_suites_test {
namespace {

using host::model::LayerFlag;

// Checks layer insertion, titles, lookup, deletion, flags and the effect of isolation mode on new
// layers and art. The tests act through the layers and isolation suites and compare the answers
// with the document model, which edit fills and document() exposes. Suite handles and model ids
// name the same objects, with H and LayerIdOf or ArtIdOf converting between them. Layers listed
// through the suite come front-most first, and the expected results rely on that order.
class LayerSuites : public SuiteTest {
  protected:
    // Walks from the first layer until GetNextLayer gives a null handle, joining the titles with
    // '|'. Sub-layers are not visited, so the string shows exactly the top-level order.
    std::string TopLevelTitles() {
        std::string titles;
        AILayerHandle layer = nullptr;
        EXPECT_EQ(layers->GetFirstLayer(&layer), kNoErr);
        while (layer) {
            if (!titles.empty()) titles += '|';
            titles += host::Utf16ToUtf8(LayerTitle(layer));
            EXPECT_EQ(layers->GetNextLayer(layer, &layer), kNoErr);
        }
        return titles;
    }
};

TEST_F(LayerSuites, InsertTitleFindAndDelete) {
    AILayerHandle first = nullptr;
    ASSERT_OK(layers->GetFirstLayer(&first));
    AILayerHandle front = nullptr, below = nullptr, above = nullptr;
    // The stack grows from "Layer 1" to front, Layer 1, then front, below, Layer 1, and finally
    // above, front, below, Layer 1. Inserting next to front, not at the ends, shows that the
    // placement is relative to the layer given.
    ASSERT_OK(layers->InsertLayer(nullptr, kLayerPlaceAboveAll, &front));
    ASSERT_OK(layers->InsertLayer(front, kLayerPlaceBelow, &below));
    ASSERT_OK(layers->InsertLayer(front, kLayerPlaceAbove, &above));
    // Only the first element spells out std::pair; the other braces take its type. The pair holds
    // the title as a pointer, so titles of different lengths fit in one list.
    for (auto [layer, title] : {std::pair{front, u"Zorlat DO NOT MODIFY"},
                                {below, u"below"},
                                {above, u"zorlat do not modify"}}) {
        AIUnicodeStringRef text = NewString(title);
        ASSERT_OK(layers->SetLayerTitle(layer, text));
        // The string is disposed before the titles are read back, so the layer has to keep the
        // text without relying on the caller's reference.
        ASSERT_OK(strings->Dispose(text));
    }
    EXPECT_EQ(TopLevelTitles(), "zorlat do not modify|Zorlat DO NOT MODIFY|below|Layer 1");
    int32_t count = 0;
    ASSERT_OK(layers->CountLayers(&count));
    EXPECT_EQ(count, 4);

    // A sub-layer with the title is never found; letter case matters.
    edit->AddSubLayer(host::LayerIdOf(first), u"Sub");
    const AILayerHandle sub = H(edit->AddSubLayer(host::LayerIdOf(first), u"Zorlat DO NOT MODIFY"));
    struct Case {
        const char16_t* title;
        AIErr expected;
        AILayerHandle found;
    };
    // The last title differs from that of front only by a trailing space, so the whole text has to
    // match, with no trimming.
    const Case cases[] = {
        {u"Zorlat DO NOT MODIFY", kNoErr, front},
        {u"zorlat do not modify", kNoErr, above},
        {u"Sub", kNotFoundErr, nullptr},
        {u"Zorlat DO NOT MODIFY ", kNotFoundErr, nullptr},
    };
    for (const Case& c : cases) {
        AIUnicodeStringRef text = NewString(c.title);
        // Starts as null and is compared in every case, so a failed lookup must not leave a handle
        // behind.
        AILayerHandle found = nullptr;
        EXPECT_CODE(c.expected, layers->GetLayerByTitle(text, &found))
            << host::Utf16ToUtf8(c.title);
        EXPECT_EQ(found, c.found) << host::Utf16ToUtf8(c.title);
        ASSERT_OK(strings->Dispose(text));
    }
    AILayerHandle parent = nullptr, child = nullptr;
    ASSERT_OK(layers->GetParentLayer(sub, &parent));
    EXPECT_EQ(parent, first);
    ASSERT_OK(layers->GetFirstChildLayer(first, &child));
    EXPECT_EQ(child, sub) << "sub-layers are inserted front-most";

    ASSERT_OK(layers->DeleteLayer(front));
    EXPECT_CODE(kBadHandleErr, layers->SetLayerVisible(front, false)) << "deleted";
    // Leaves first as the only top-level layer. Its two sub-layers do not count, so the next
    // delete is still refused.
    for (AILayerHandle layer : {above, below}) ASSERT_OK(layers->DeleteLayer(layer));
    EXPECT_CODE(kLayerRefusedErr, layers->DeleteLayer(first)) << "the last top-level layer stays";
    AILayerHandle none = nullptr;
    EXPECT_CODE(kBadParameterErr, layers->InsertLayer(first, 3, &none));
    EXPECT_CODE(kBadParameterErr, layers->InsertLayer(sub, kLayerPlaceAbove, &none))
        << "new layers are top-level";
}

TEST_F(LayerSuites, FourFlagsEachReadBackWhatWasSet) {
    AILayerHandle layer = nullptr;
    ASSERT_OK(layers->GetFirstLayer(&layer));
    using Getter = AIErr(AIAPI*)(AILayerHandle, AIBoolean*);
    using Setter = AIErr(AIAPI*)(AILayerHandle, AIBoolean);
    // One row per flag: its getter and setter as plain function pointers from the suite, the value
    // a new layer has, and the model flag that the setter must reach.
    struct Case {
        const char* flag;
        Getter get;
        Setter set;
        bool initially;
        LayerFlag model;
    };
    const Case cases[] = {
        {"visible", layers->GetLayerVisible, layers->SetLayerVisible, true, LayerFlag::kVisible},
        {"editable", layers->GetLayerEditable, layers->SetLayerEditable, true,
         LayerFlag::kEditable},
        {"printed", layers->GetLayerPrinted, layers->SetLayerPrinted, true, LayerFlag::kPrinted},
        {"template", layers->GetLayerIsTemplate, layers->SetLayerIsTemplate, false,
         LayerFlag::kTemplate},
    };
    // A reference, not a copy, so the changes made through the suite show up in it during the
    // loop.
    const host::model::Layer& model = *document().FindLayer(host::LayerIdOf(layer));
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a getter that reports success without
        // writing anything fails the next check.
        AIBoolean value = !c.initially;
        ASSERT_OK(c.get(layer, &value)) << c.flag;
        EXPECT_EQ(value != 0, c.initially) << c.flag;
        ASSERT_OK(c.set(layer, !c.initially)) << c.flag;
        ASSERT_OK(c.get(layer, &value)) << c.flag;
        EXPECT_EQ(value != 0, !c.initially) << c.flag;
        EXPECT_EQ(model.flag(c.model), !c.initially) << c.flag << " reached the model";
        for (const Case& other : cases) {
            if (&other == &c) continue;
            // Flags are not put back after their case, so rows before c hold the flipped value and
            // rows after it the initial one. In the "printed" case, visible and editable must read
            // false, and template is still false because it has not been touched. Both pointers
            // lie in the same array, so comparing them compares row positions.
            const bool flipped = &other < &c;  // set by an earlier case
            EXPECT_EQ(model.flag(other.model), flipped ? !other.initially : other.initially)
                << c.flag << " left " << other.flag << " alone";
        }
    }
}

TEST_F(LayerSuites, IsolationModeRefusesNewLayers) {
    const AIArtHandle group = H(edit->AddGroup());
    const AIArtHandle path1 = H(edit->AddRectangle({0, 1, 1, 0}, host::ArtIdOf(group)));
    // Both outputs start with the wrong answer, true and group, so the calls have to write false
    // and null themselves.
    AIBoolean isolated = true;
    AIArtHandle which = group;
    ASSERT_OK(isolation->IsInIsolationMode(&isolated));
    EXPECT_FALSE(isolated);
    ASSERT_OK(isolation->GetIsolatedArt(&which));
    EXPECT_EQ(which, nullptr);
    EXPECT_CODE(kBadArtTypeErr, isolation->EnterIsolationMode(path1)) << "only a group is isolated";
    ASSERT_OK(isolation->EnterIsolationMode(group));
    ASSERT_OK(isolation->IsInIsolationMode(&isolated));
    EXPECT_TRUE(isolated);
    ASSERT_OK(isolation->GetIsolatedArt(&which));
    EXPECT_EQ(which, group);
    AILayerHandle layer = nullptr;
    // The same call succeeds at the end of the test, after isolation is left, so the refusal comes
    // from the mode and not from the arguments.
    EXPECT_CODE(kLayerRefusedErr, layers->InsertLayer(nullptr, kLayerPlaceAboveAll, &layer));
    AIArtHandle made = nullptr;
    // Passes the same placement that puts art at the top of the document elsewhere, with no art to
    // place it against; the mode alone sends it into the group.
    ASSERT_OK(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made));
    AIArtHandle parent = nullptr;
    ASSERT_OK(art->GetArtParent(made, &parent));
    EXPECT_EQ(parent, group) << "new art goes into the isolated group";
    ASSERT_OK(isolation->ExitIsolationMode());
    ASSERT_OK(isolation->IsInIsolationMode(&isolated));
    EXPECT_FALSE(isolated);
    ASSERT_OK(layers->InsertLayer(nullptr, kLayerPlaceAboveAll, &layer));
}

}  // namespace
}  // namespace host_suites_test
