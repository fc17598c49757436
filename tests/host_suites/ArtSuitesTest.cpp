// AI Art Suite, AI Document Suite and AI Isolation Mode through their C tables.
#include <functional>
#include <vector>

#include "SuiteTestSupport.h"

namespace host_suites_test {
namespace {

using host::model::ArtId;
using host::model::Point;
using host::model::Rect;

// The tests build or alter a document directly with the editor, then ask about it through the
// suites' function tables, or work the other way round. A fault in a suite call is therefore not
// hidden by the same call having made the setup.
class ArtSuites : public SuiteTest {
  protected:
    // Walks from the first child along its siblings until the handle is null and joins the names
    // with blanks. One string such as "a new b" thus checks both membership and order, front to
    // back. A container without children gives an empty string.
    std::string ChildNames(AIArtHandle container) {
        std::string names;
        AIArtHandle child = nullptr;
        EXPECT_EQ(art->GetArtFirstChild(container, &child), kNoErr);
        while (child) {
            if (!names.empty()) names += ' ';
            names += host::Utf16ToUtf8(ArtName(child));
            // The same variable is input and output. The current handle is passed by value, so
            // overwriting it with the next sibling is fine, and a null ends the loop.
            EXPECT_EQ(art->GetArtSibling(child, &child), kNoErr);
        }
        return names;
    }
    // Names the art through the editor and returns its handle, so tests can tell art apart by name
    // in ChildNames.
    AIArtHandle Named(ArtId id, const char* name) {
        edit->SetName(id, U(name));
        return H(id);
    }
};

// The tree is the layer's art group, then "g", then "a" and "b". The checks go through it in each
// direction: to the parent, to the first child and to the prior sibling.
TEST_F(ArtSuites, TreeWalksFollowTheDocument) {
    const AIArtHandle group = Named(edit->AddGroup(), "g");
    const AIArtHandle a = Named(edit->AddRectangle({0, 10, 10, 0}, host::ArtIdOf(group)), "a");
    // New art normally goes in front of its siblings. Adding at the back from here on makes the
    // order "a b" and not "b a".
    edit->AddAtBack(true);
    const AIArtHandle b =
        Named(edit->AddText({0, 0}, u"t", "ArialMT", 10, host::ArtIdOf(group)), "b");

    AILayerHandle layer = nullptr;
    ASSERT_OK(layers->GetFirstLayer(&layer));
    AIArtHandle layerGroup = nullptr;
    ASSERT_OK(art->GetFirstArtOfLayer(layer, &layerGroup));
    int16_t type = 0;
    ASSERT_OK(art->GetArtType(layerGroup, &type));
    EXPECT_EQ(type, kGroupArt) << "a layer's art group is group art";
    // The output starts with a valid handle, so a null afterwards proves that the call wrote it.
    // The child handle below is prepared the same way.
    AIArtHandle parent = group;
    ASSERT_OK(art->GetArtParent(layerGroup, &parent));
    EXPECT_EQ(parent, nullptr);

    EXPECT_EQ(ChildNames(group), "a b");
    AIArtHandle prior = nullptr;
    ASSERT_OK(art->GetArtPriorSibling(b, &prior));
    EXPECT_EQ(prior, a);
    ASSERT_OK(art->GetArtPriorSibling(a, &prior));
    EXPECT_EQ(prior, nullptr);
    ASSERT_OK(art->GetArtParent(a, &parent));
    EXPECT_EQ(parent, group);
    ASSERT_OK(art->GetArtParent(group, &parent));
    EXPECT_EQ(parent, layerGroup);
    AIArtHandle child = group;
    ASSERT_OK(art->GetArtFirstChild(a, &child));
    EXPECT_EQ(child, nullptr) << "a path has no children";
    // The pairs cover the three kinds of art in the tree. The type is written to one shared
    // variable, which each pass overwrites.
    for (auto [handle, expected] :
         {std::pair{group, kGroupArt}, {a, kPathArt}, {b, kTextFrameArt}}) {
        ASSERT_OK(art->GetArtType(handle, &type));
        EXPECT_EQ(type, expected);
    }
    AILayerHandle of = nullptr;
    ASSERT_OK(art->GetLayerOfArt(b, &of));
    EXPECT_EQ(of, layer);
}

TEST_F(ArtSuites, NewArtGoesWherePlacementSays) {
    struct Case {
        int16_t placement;
        const char* reference;  // "g" the group, "b" its second child, "" none
        const char* groupAfter;
        const char* layerAfter;
    };
    // Above means in front, which is earlier in the list. The last row places art above "g"
    // itself, so the new art becomes a sibling of the group on the layer and the group's own
    // contents stay "a b".
    const Case cases[] = {
        {kPlaceAbove, "b", "a new b", "g"},       {kPlaceBelow, "b", "a b new", "g"},
        {kPlaceInsideOnTop, "g", "new a b", "g"}, {kPlaceInsideOnBottom, "g", "a b new", "g"},
        {kPlaceAboveAll, "", "a b", "new g"},     {kPlaceAbove, "g", "a b", "new g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.placement) + " relative to '" + c.reference + "'");
        // A fresh document keeps the art made by one case out of the next. New also makes it the
        // current document, which is the one the suite calls work on.
        host::model::Document& fresh = app->documents().New();
        host::DocumentEditor local(fresh);
        const ArtId g = local.AddGroup();
        local.SetName(g, u"g");
        local.AddAtBack(true);
        local.SetName(local.AddGroup(g), u"a");
        const ArtId b = local.AddGroup(g);
        local.SetName(b, u"b");
        // An empty reference becomes a null handle, which kPlaceAboveAll accepts because it places
        // art relative to the layer and not to other art.
        const AIArtHandle reference = std::string(c.reference) == "g"   ? H(g)
                                      : std::string(c.reference) == "b" ? H(b)
                                                                        : nullptr;
        AIArtHandle made = nullptr;
        ASSERT_OK(art->NewArt(kPathArt, c.placement, reference, &made));
        AIUnicodeStringRef name = NewString(u"new");
        ASSERT_OK(art->SetArtName(made, name));
        // The caller still owns its string after SetArtName and must dispose of it. The art keeps
        // the name, as the ChildNames checks that follow show.
        ASSERT_OK(strings->Dispose(name));
        EXPECT_EQ(ChildNames(H(g)), c.groupAfter);
        EXPECT_EQ(ChildNames(H(local.LayerGroup(local.FirstLayer()))), c.layerAfter);
        // Closing makes the fixture's own document current again, which the checks after the loop
        // need because they use art made with edit. The reference fresh and the editor local must
        // not be used after this.
        app->documents().Close(&fresh);
    }
    AIArtHandle made = nullptr;
    const AIArtHandle shape = H(edit->AddRectangle({0, 1, 1, 0}));
    // The refusals differ by cause: a path as container or an unknown art type is a bad type, an
    // undefined placement is a bad parameter, and a relative placement without a reference is a
    // bad handle.
    EXPECT_CODE(kBadArtTypeErr, art->NewArt(kPathArt, kPlaceInsideOnTop, shape, &made))
        << "only groups hold art";
    EXPECT_CODE(kBadArtTypeErr, art->NewArt(kUnknownArt, kPlaceAboveAll, nullptr, &made));
    EXPECT_CODE(kBadParameterErr, art->NewArt(kPathArt, 9, shape, &made));
    EXPECT_CODE(kBadHandleErr, art->NewArt(kPathArt, kPlaceAbove, nullptr, &made));
}

TEST_F(ArtSuites, NamesAreHostStringsWithADefault) {
    const AIArtHandle shape = H(edit->AddRectangle({0, 1, 1, 0}));
    AIUnicodeStringRef name = nullptr;
    AIBoolean isDefault = false;
    // Art without a name of its own still answers with a text, here "<Path>". The default flag is
    // what tells this apart from a name somebody gave it.
    ASSERT_OK(art->GetArtName(shape, &name, &isDefault));
    EXPECT_TRUE(isDefault);
    EXPECT_EQ(Take(name), u"<Path>");
    name = NewString(u"レイアウト枠 12");
    ASSERT_OK(art->SetArtName(shape, name));
    ASSERT_OK(strings->Dispose(name));
    ASSERT_OK(art->GetArtName(shape, &name, &isDefault));
    EXPECT_FALSE(isDefault);
    EXPECT_EQ(Take(name), u"レイアウト枠 12");
    // The ledger counts strings handed out and not yet disposed of. Zero means that both the
    // strings made here and those returned by GetArtName were given back, the latter through Take.
    EXPECT_EQ(app->ledger().Outstanding(host::LedgerKind::kUnicodeString), 0);
}

TEST_F(ArtSuites, SelectionOfGroupsFollowsTheirContents) {
    const ArtId group = edit->AddGroup();
    const ArtId a = edit->AddRectangle({0, 1, 1, 0}, group);
    const ArtId b = edit->AddRectangle({0, 1, 1, 0}, group);
    int32_t bits = -1;
    // The second argument is a mask of the bits to change and the third holds their new values.
    // Bits outside the mask keep their state.
    ASSERT_OK(art->SetArtUserAttr(H(a), kArtSelected, kArtSelected));
    // One of the two children is selected, so the group reports selected but not fully selected.
    ASSERT_OK(art->GetArtUserAttr(H(group), kArtSelected | kArtFullySelected, &bits));
    EXPECT_EQ(bits, kArtSelected) << "partly selected";
    // A mask of -1 asks for every bit. A path has no parts to be selected separately at this
    // level, so it reports both selection bits together.
    ASSERT_OK(art->GetArtUserAttr(H(a), -1, &bits));
    EXPECT_EQ(bits, kArtSelected | kArtFullySelected);
    ASSERT_OK(art->SetArtUserAttr(H(group), kArtSelected, kArtSelected));
    ASSERT_OK(art->GetArtUserAttr(H(b), kArtSelected, &bits));
    EXPECT_EQ(bits, kArtSelected) << "selecting a group selects what it holds";
    // Both bits are in the mask and the values are 0, so the whole group is deselected, and the
    // change passes down to its children.
    ASSERT_OK(art->SetArtUserAttr(H(group), kArtSelected | kArtFullySelected, 0));
    ASSERT_OK(art->GetArtUserAttr(H(a), -1, &bits));
    EXPECT_EQ(bits, 0);
    ASSERT_OK(art->SetArtUserAttr(H(a), kArtLocked, kArtLocked));
    // Hidden is asked for as well and stays clear, which shows that locking sets no other bit of
    // the two.
    ASSERT_OK(art->GetArtUserAttr(H(a), kArtLocked | kArtHidden, &bits));
    EXPECT_EQ(bits, kArtLocked);
}

TEST_F(ArtSuites, BoundsOfPathsTextsAndGroups) {
    // A new path strokes 1 pt wide, so its stroked bounds are half a point larger.
    const ArtId group = edit->AddGroup();
    const ArtId rectangle = edit->AddRectangle({0, 100, 50, 40}, group);
    // The text's box comes from its anchor and size: 12 wide for two characters at size 10,
    // reaching 7.5 above the baseline at 20 and 2.5 below it. That gives right 22, top 27.5 and
    // bottom 17.5.
    const ArtId text = edit->AddText({10, 20}, u"ab", "ArialMT", 10, group);
    // The hidden rectangle lies well outside the other art, so leaving it in or out changes the
    // group's bounds. With it they start at -100 and 200, and without it at 0 and 100. The bottom
    // is the text's 17.5 either way.
    const ArtId hidden = edit->AddRectangle({-100, 200, -90, 190}, group);
    edit->Hide(hidden, true);
    const ArtId empty = edit->AddGroup();
    // The matrix doubles both axes and then adds 5 across and -5 up. Left 0 becomes 5, top 100
    // becomes 195, right 50 becomes 105 and bottom 40 becomes 75.
    const AIRealMatrix shift{2, 0, 0, 2, 5, -5};
    struct Case {
        const char* what;
        ArtId art;
        const AIRealMatrix* transform;
        int32_t flags;
        AIRealRect expected;
    };
    const Case cases[] = {
        {"path without stroke", rectangle, nullptr, kNoStrokeBounds, {0, 100, 50, 40}},
        {"path with stroke", rectangle, nullptr, 0, {-0.5, 100.5, 50.5, 39.5}},
        {"text from anchor and size", text, nullptr, kNoStrokeBounds, {10, 27.5, 22, 17.5}},
        {"group with its hidden child", group, nullptr, kNoStrokeBounds, {-100, 200, 50, 17.5}},
        {"group, visible only",
         group,
         nullptr,
         kVisibleBounds | kNoStrokeBounds,
         {0, 100, 50, 17.5}},
        {"scaled and moved path", rectangle, &shift, kNoStrokeBounds, {5, 195, 105, 75}},
    };
    // The results are compared exactly and not within a tolerance, which works because every
    // expected value is a multiple of a half and so has no rounding in binary.
    for (const Case& c : cases) {
        AIRealRect r{};
        ASSERT_OK(art->GetArtTransformBounds(H(c.art), c.transform, c.flags, &r)) << c.what;
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    }
    AIRealRect r{};
    // There is no rectangle that would describe an empty group, so the call fails instead of
    // answering zeros that would look like a real position.
    EXPECT_CODE(kBadParameterErr,
                art->GetArtTransformBounds(H(empty), nullptr, kNoStrokeBounds, &r))
        << "an empty group has no extent";
    EXPECT_CODE(kBadParameterErr, art->GetArtTransformBounds(H(rectangle), nullptr, 0x40, &r));
}

TEST_F(ArtSuites, DisposedForeignAndMadeUpHandlesAnswerBadHandle) {
    const ArtId group = edit->AddGroup();
    const ArtId inside = edit->AddRectangle({0, 1, 1, 0}, group);
    host::model::Document& other = app->documents().New();
    const ArtId foreign = host::DocumentEditor(other).AddGroup();
    // New made the other document current. Switching back is what makes the last handle foreign,
    // and it also lets the group be disposed of in its own document.
    ASSERT_EQ(app->documents().SetCurrent(&app->documents().at(0)), host::model::Status::kOk);
    // Disposing of a group takes its contents with it, so the handle of the rectangle inside goes
    // bad without being disposed of itself.
    ASSERT_OK(art->DisposeArt(H(group)));

    // These are five ways to be bad: disposed directly, disposed with its group, belonging to a
    // document that is not current, null, and a number that was not handed out as a handle.
    const AIArtHandle bad[] = {H(group), H(inside), H(foreign), nullptr,
                               reinterpret_cast<AIArtHandle>(uintptr_t{0x1234})};
    for (AIArtHandle handle : bad) {
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(handle));
        AIArtHandle out = nullptr;
        int16_t type = 0;
        int32_t bits = 0;
        AIRealRect r{};
        AIDictionaryRef dictionary = nullptr;
        AIUnicodeStringRef name = nullptr;
        AIBoolean flag = true;
        EXPECT_CODE(kBadHandleErr, art->GetArtType(handle, &type));
        EXPECT_CODE(kBadHandleErr, art->GetArtParent(handle, &out));
        EXPECT_CODE(kBadHandleErr, art->GetArtSibling(handle, &out));
        EXPECT_CODE(kBadHandleErr, art->GetArtName(handle, &name, nullptr));
        EXPECT_CODE(kBadHandleErr, art->SetArtUserAttr(handle, kArtSelected, kArtSelected));
        EXPECT_CODE(kBadHandleErr, art->GetArtUserAttr(handle, -1, &bits));
        EXPECT_CODE(kBadHandleErr,
                    art->GetArtTransformBounds(handle, nullptr, kNoStrokeBounds, &r));
        EXPECT_CODE(kBadHandleErr, art->GetDictionary(handle, &dictionary));
        EXPECT_CODE(kBadHandleErr, art->DisposeArt(handle));
        EXPECT_CODE(kBadHandleErr, art->SetInsertionPoint(handle));
        EXPECT_CODE(kBadHandleErr, path->SetPathClosed(handle, true));
        EXPECT_CODE(kBadHandleErr, isolation->EnterIsolationMode(handle));
        // ValidArt is the exception among these calls. It succeeds for a bad handle and gives the
        // verdict through the flag, which starts as true so that a false must have been written.
        ASSERT_OK(art->ValidArt(handle, &flag));
        EXPECT_FALSE(flag);
    }
    AIBoolean valid = false;
    ASSERT_EQ(app->documents().SetCurrent(&other), host::model::Status::kOk);
    ASSERT_OK(art->ValidArt(H(foreign), &valid));
    EXPECT_TRUE(valid) << "the same handle is good once its document is current";
}

TEST_F(ArtSuites, InsertionPointAndArtDictionaries) {
    const ArtId group = edit->AddGroup();
    const ArtId path1 = edit->AddRectangle({0, 1, 1, 0}, group);
    ASSERT_OK(art->SetInsertionPoint(H(group)));
    AIArtHandle at = nullptr;
    int16_t placement = 0;
    AIBoolean editable = false;
    ASSERT_OK(art->GetInsertionPoint(&at, &placement, &editable));
    EXPECT_EQ(at, H(group));
    // A group as insertion point means inside it, at the front. A path cannot hold art, so further
    // down the same call with a path answers just above it.
    EXPECT_EQ(placement, kPlaceInsideOnTop);
    EXPECT_TRUE(editable);
    ASSERT_OK(art->SetInsertionPoint(H(path1)));
    // The layer is locked after the insertion point was set, so the answer has to follow the
    // layer's present state and not the state at the time of setting.
    edit->SetLayerFlag(edit->FirstLayer(), host::model::LayerFlag::kEditable, false);
    ASSERT_OK(art->GetInsertionPoint(&at, &placement, &editable));
    EXPECT_EQ(at, H(path1));
    EXPECT_EQ(placement, kPlaceAbove);
    EXPECT_FALSE(editable) << "its layer is locked";

    AIBoolean has = true;
    ASSERT_OK(art->HasDictionary(H(group), &has));
    EXPECT_FALSE(has);
    AIDictionaryRef first = nullptr;
    AIDictionaryRef second = nullptr;
    // Asking for the dictionary does not by itself make the art count as having one. Code that
    // uses HasDictionary as a test must have stored an entry first.
    ASSERT_OK(art->GetDictionary(H(group), &first));
    ASSERT_OK(art->HasDictionary(H(group), &has));
    EXPECT_FALSE(has) << "an empty dictionary counts as none";
    ASSERT_OK(art->GetDictionary(H(group), &second));
    EXPECT_EQ(first, second);
    // Both calls return the same reference, yet each adds one to its count, so every GetDictionary
    // needs a Release of its own.
    EXPECT_EQ(app->ledger().Count(host::LedgerKind::kDictionaryRef, first), 2)
        << "every reference counts";
    ASSERT_OK(dict->SetIntegerEntry(first, Key("kZORLAT_TypeStr"), 7));
    ASSERT_OK(art->HasDictionary(H(group), &has));
    EXPECT_TRUE(has);
    ASSERT_OK(dict->Release(first));
    ASSERT_OK(dict->Release(second));
    // The two releases above used up the count of 2, so a third is refused with an error and does
    // not pass unnoticed.
    EXPECT_CODE(kBadHandleErr, dict->Release(second)) << "released once too often";
}

TEST_F(ArtSuites, ShowCenterAndFaultsInjectedByName) {
    const AIArtHandle path1 = H(edit->AddRectangle({0, 1, 1, 0}));
    AIBoolean show = true;
    ASSERT_OK(art->GetArtShowCenter(path1, &show));
    EXPECT_FALSE(show);
    ASSERT_OK(art->SetArtShowCenter(path1, true));
    ASSERT_OK(art->GetArtShowCenter(path1, &show));
    EXPECT_TRUE(show);

    const AIErr code = AI_FOURCC('F', 'A', 'U', 'L');
    // The number 2 picks the second call counted from here: the first NewArt goes through and the
    // second answers the chosen code.
    app->faults().FailFunction(kAIArtSuite, "NewArt", 2, code);
    const size_t before = document().artCount();
    AIArtHandle made = nullptr;
    ASSERT_OK(art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &made));
    // The handle from the successful call is cleared, so that a null after the failed call shows
    // that nothing was handed out.
    made = nullptr;
    EXPECT_CODE(code, art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &made));
    EXPECT_EQ(made, nullptr);
    // One more than before accounts for the first, successful call alone.
    EXPECT_EQ(document().artCount(), before + 1) << "the failed call made nothing";
    app->faults().Clear();
}

TEST_F(ArtSuites, DocumentSuiteDictionariesSyncAndFile) {
    AIDictionaryRef recorded = nullptr;
    AIDictionaryRef unrecorded = nullptr;
    ASSERT_OK(doc->GetDictionary(&recorded));
    ASSERT_OK(doc->GetNonRecordedDictionary(&unrecorded));
    EXPECT_NE(recorded, unrecorded);
    ASSERT_OK(dict->SetIntegerEntry(recorded, Key("kZorlat_DKNextMOID"), 2));
    int32_t next = 0;
    AIDictionaryRef again = nullptr;
    // The dictionary is fetched a second time, so the value read back comes from the document's
    // own store and not just from the first reference.
    ASSERT_OK(doc->GetDictionary(&again));
    ASSERT_OK(dict->GetIntegerEntry(again, Key("kZorlat_DKNextMOID"), &next));
    EXPECT_EQ(next, 2);
    // Three references were taken, two of them to the recorded dictionary, and each one is given
    // back.
    for (AIDictionaryRef ref : {recorded, unrecorded, again}) ASSERT_OK(dict->Release(ref));
    ASSERT_OK(doc->SyncDocument());

    SPPlatformFileSpec file{};
    EXPECT_CODE(kNotFoundErr, doc->GetDocumentFileSpec(&file)) << "never saved";
    const std::filesystem::path saved = folder_.path() / "saved.json";
    // Saving through the documents collection also records the file as the document's own, which
    // is why the file query that failed above now succeeds.
    ASSERT_TRUE(app->documents().Save(document(), saved).ok());
    ASSERT_OK(doc->GetDocumentFileSpec(&file));
    // The path arrives as UTF-8 bytes. Reading them as char8_t makes the path constructor decode
    // them as UTF-8 on every platform, whatever the local encoding is.
    EXPECT_EQ(std::filesystem::path(reinterpret_cast<const char8_t*>(file.path)), saved);
    AIDocumentHandle first = nullptr;
    AIDocumentHandle second = nullptr;
    ASSERT_OK(doc->GetDocument(&first));
    // The new document becomes current, so GetDocument now answers with a different handle.
    app->documents().New();
    ASSERT_OK(doc->GetDocument(&second));
    EXPECT_NE(first, second);
}

TEST_F(ArtSuites, WithoutADocumentEveryCallSaysSo) {
    while (app->documents().size() > 0) app->documents().Close(&app->documents().at(0));
    AIDictionaryRef dictionary = nullptr;
    AIArtHandle out = nullptr;
    AILayerHandle layer = nullptr;
    int32_t count = 0;
    AIArtHandle** matches = nullptr;
    AIBoolean flag = true;
    int16_t placement = 0;
    // The calls are wrapped in functions so that a single loop can check them. They capture the
    // output variables by reference, so those must be declared before the table and outlive it.
    const std::pair<const char*, std::function<AIErr()>> calls[] = {
        {"GetDictionary", [&] { return doc->GetDictionary(&dictionary); }},
        {"SyncDocument", [&] { return doc->SyncDocument(); }},
        {"NewArt", [&] { return art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &out); }},
        {"GetInsertionPoint", [&] { return art->GetInsertionPoint(&out, &placement, nullptr); }},
        {"GetFirstLayer", [&] { return layers->GetFirstLayer(&layer); }},
        {"GetSelectedArt", [&] { return matching->GetSelectedArt(&matches, &count); }},
        {"IsInIsolationMode", [&] { return isolation->IsInIsolationMode(&flag); }},
    };
    for (const auto& [name, call] : calls) EXPECT_CODE(kNoDocumentErr, call()) << name;
    // Even without a document ValidArt succeeds and answers false. The handle is still null, as
    // the refused NewArt made nothing.
    ASSERT_OK(art->ValidArt(out, &flag));
    EXPECT_FALSE(flag);
}

}  // namespace
}  // namespace host_suites_test

namespace host_suites_test {
namespace {

// The host refuses to build, change or dispose art in a locked layer or a locked group, as the
// application does; unlocked again, the same calls go through.
class LockedArt : public ArtSuites {
  protected:
    // The three places are the layer, the group that directly holds the art, and the group around
    // that one. The last shows that a lock works through more than one level.
    enum class Lock { kLayer, kGroup, kOuterGroup };
    // Locks or unlocks one place. A layer is locked by making it not editable, so the value is
    // inverted there, while groups use their locked bit. Changing that bit must work on a group
    // that is already locked, since there would be no other way here to unlock it.
    void SetLock(Lock lock, bool locked) {
        AILayerHandle layer = nullptr;
        ASSERT_OK(layers->GetFirstLayer(&layer));
        switch (lock) {
            case Lock::kLayer:
                ASSERT_OK(layers->SetLayerEditable(layer, !locked));
                break;
            case Lock::kGroup:
                ASSERT_OK(art->SetArtUserAttr(group, kArtLocked, locked ? kArtLocked : 0));
                break;
            case Lock::kOuterGroup:
                ASSERT_OK(art->SetArtUserAttr(outer, kArtLocked, locked ? kArtLocked : 0));
                break;
        }
    }
    void SetUp() override {
        // The base set-up has to run first, because it provides the editor and the suites used
        // below.
        ArtSuites::SetUp();
        outer = H(edit->AddGroup());
        // The nesting is the layer, then outer, then group, and in group the path member and the
        // text label. Every lock place is thus an ancestor of both.
        group = H(edit->AddGroup(host::ArtIdOf(outer)));
        member = H(edit->AddRectangle({0, 10, 10, 0}, host::ArtIdOf(group)));
        label = H(edit->AddText({0, 0}, u"t", "ArialMT", 10, host::ArtIdOf(group)));
    }
    AIArtHandle outer = nullptr;
    AIArtHandle group = nullptr;
    AIArtHandle member = nullptr;
    AIArtHandle label = nullptr;
};

// An edit under a name for the failure message. The call is repeated for every lock, once refused
// and once carried out, so it has to be repeatable and answer with the code of the edit itself.
struct LockedEdit {
    const char* name;
    std::function<AIErr()> call;
};

TEST_F(LockedArt, EditsInsideLockedArtAreRefusedUntilItIsUnlocked) {
    // The segment and the text are captured by reference in the edits below, so they must live as
    // long as the table does.
    const AIPathSegment segment{{1, 1}, {1, 1}, {1, 1}, 1};
    const std::u16string text = u"x";
    const LockedEdit edits[] = {
        {"new art inside",
         [&] {
             // The new handle is dropped, because just the answer code matters. Art made in the
             // unlocked passes stays in the group and does not disturb the other edits.
             AIArtHandle made = nullptr;
             return art->NewArt(kPathArt, kPlaceInsideOnBottom, group, &made);
         }},
        {"new art beside a member",
         [&] {
             AIArtHandle made = nullptr;
             return art->NewArt(kPathArt, kPlaceAbove, member, &made);
         }},
        {"new point text inside",
         [&] {
             AIArtHandle made = nullptr;
             return textFrame->NewPointText(kPlaceInsideOnTop, group, kHorizontalTextOrientation,
                                            {0, 0}, &made);
         }},
        {"segment count", [&] { return path->SetPathSegmentCount(member, 4); }},
        {"segments", [&] { return path->SetPathSegments(member, 0, 1, &segment); }},
        {"closed flag", [&] { return path->SetPathClosed(member, true); }},
        {"text inserted",
         [&] {
             ATETextRangeRef r = nullptr;
             // Getting a text range is reading, so it has to succeed even while the art is locked.
             // The refusal is expected from the insertion alone.
             EXPECT_EQ(textFrame->GetATETextRange(label, &r), kNoErr);
             // The code is kept in a variable so that the range is released in both outcomes
             // before the code is returned.
             const AIErr e =
                 range->InsertAfter(r, reinterpret_cast<const uint16_t*>(text.data()), 1);
             EXPECT_EQ(range->Release(r), kNoErr);
             return e;
         }},
        {"text removed",
         [&] {
             ATETextRangeRef r = nullptr;
             EXPECT_EQ(textFrame->GetATETextRange(label, &r), kNoErr);
             // This removes the label's whole text. The insertion stands earlier in the table, so
             // in every unlocked round there is at least the inserted character to remove.
             const AIErr e = range->Remove(r);
             EXPECT_EQ(range->Release(r), kNoErr);
             return e;
         }},
    };
    for (const Lock lock : {Lock::kLayer, Lock::kGroup, Lock::kOuterGroup}) {
        for (const LockedEdit& e : edits) {
            SCOPED_TRACE(std::string(e.name) + " with lock " + std::to_string(int(lock)));
            SetLock(lock, true);
            // The same call is tried locked and then unlocked. Its success the second time shows
            // that the lock was the reason for the refusal, and not a wrong argument.
            EXPECT_CODE(kArtLockedErr, e.call());
            SetLock(lock, false);
            EXPECT_EQ(e.call(), kNoErr);
        }
        // Disposing is kept out of the table, because the unlocked half of the loop would carry it
        // out and leave the later rounds without a member. Here it is tried under the lock alone,
        // and it goes through once after the loop.
        SetLock(lock, true);
        EXPECT_CODE(kArtLockedErr, art->DisposeArt(member));
        SetLock(lock, false);
    }
    ASSERT_OK(art->DisposeArt(member));
    // So far the locked thing was a container of the art being edited. Here the lock is on the
    // very group that is to be disposed of.
    ASSERT_OK(art->SetArtUserAttr(outer, kArtLocked, kArtLocked));
    EXPECT_CODE(kArtLockedErr, art->DisposeArt(outer)) << "locked art itself is refused too";
}

}  // namespace
}  // namespace host_suites_test
