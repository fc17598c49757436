/*
 * Tests writing a document to JSON, reading it back, and the list that keeps track of open
 * documents and their files. A deliberately varied document goes through a save and an open and is
 * compared both as JSON text and through the model. The tests for bad input wrap small faults in
 * an otherwise valid text and check the status as well as the message, which should name the place
 * of the fault. Tests that write a file remove it at their end.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include "ModelTestSupport.h"
#include "model/DocumentFile.h"
#include "model/DocumentList.h"

namespace host::model {
namespace {

using namespace testing;

// Puts the suite and test name into the file name, as in
// DocumentFile.SaveAndOpenKeepEverything.json, so tests that ask for the same name do not
// overwrite each other's files. It must be called while a test is running, because
// current_test_info is null otherwise.
std::filesystem::path TempFile(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::path(::testing::TempDir()) /
           (std::string(test->test_suite_name()) + "." + test->name() + "." + name);
}

// A document that uses every part of the format.
struct RichDocument {
    // Uses EXPECT throughout because a GoogleTest ASSERT contains a return with a value and does
    // not compile in a constructor. A failed step is therefore reported while construction goes
    // on.
    RichDocument() {
        const LayerId first = doc.currentLayer();
        EXPECT_EQ(doc.SetLayerTitle(first, u"Artwork"), Status::kOk);
        // Placed above all, this becomes the first layer and the original one the last; the save
        // test finds both by that position.
        frameLayer = doc.InsertLayer(LayerId{}, Placement::kAboveAll).value();
        EXPECT_EQ(doc.SetLayerTitle(frameLayer, u"Zorlat DO NOT MODIFY"), Status::kOk);
        EXPECT_EQ(doc.SetLayerFlag(frameLayer, LayerFlag::kPrinted, false), Status::kOk);
        EXPECT_EQ(doc.SetLayerFlag(frameLayer, LayerFlag::kTemplate, true), Status::kOk);
        // The flag is cleared before the art below is made in this layer, so these edits also show
        // that the model does not refuse changes in a layer that is not editable.
        EXPECT_EQ(doc.SetLayerFlag(frameLayer, LayerFlag::kEditable, false), Status::kOk);
        const LayerId sub = doc.InsertLayer(first, Placement::kInsideOnTop).value();
        EXPECT_EQ(doc.SetLayerTitle(sub, u"サブ"), Status::kOk);
        EXPECT_EQ(doc.SetLayerFlag(sub, LayerFlag::kVisible, false), Status::kOk);

        frame = MakeInside(doc, ArtKind::kGroup, LayerGroup(doc, frameLayer), "12");
        rectangle = MakeInside(doc, ArtKind::kPath, frame);
        // The middle segment has three different points, a fraction and a false flag, so fields
        // that were swapped or rounded on the way through the file would show.
        const Segment corners[] = {{{0, 40}, {0, 40}, {0, 40}, true},
                                   {{50, 40}, {49, 41}, {51.25, 39}, false},
                                   {{50, 100}, {50, 100}, {50, 100}, true}};
        EXPECT_EQ(doc.SetSegmentCount(rectangle, 3), Status::kOk);
        EXPECT_EQ(doc.SetSegments(rectangle, 0, corners), Status::kOk);
        EXPECT_EQ(doc.SetPathClosed(rectangle, true), Status::kOk);
        PathStyle style;
        style.fillOn = false;
        style.strokeColor = {0, 0, 0, 100};
        style.strokeWidth = 0;
        style.dashes = {3, 1.5};
        style.dashOffset = 0.25;
        EXPECT_EQ(doc.SetPathStyle(rectangle, style), Status::kOk);
        EXPECT_EQ(doc.SetShowCenter(rectangle, true), Status::kOk);
        label = doc.NewPointText(Placement::kInsideOnBottom, frame, {6, 90}).value();
        // Six UTF-16 units: two digits, a space, the kanji and a surrogate pair for the emoji. The
        // features on the next line are applied to the digits alone.
        EXPECT_EQ(doc.InsertText(label, 0, u"12 枠\U0001F600"), Status::kOk);
        EXPECT_EQ(doc.ApplyCharacterFeatures(label, 0, 2, {"ArialMT", 7.0}), Status::kOk);
        // Half of a surrogate pair is not valid UTF-16 and has no UTF-8 form, so a name or content
        // like this cannot be written as an ordinary JSON string and still come back unchanged.
        const ArtId lone = MakeInside(doc, ArtKind::kText, frame);
        EXPECT_EQ(doc.SetArtName(lone, std::u16string(1, u'\xD800')), Status::kOk);
        EXPECT_EQ(doc.InsertText(lone, 0, std::u16string(1, u'\xDC01')), Status::kOk);

        const DictionaryId dict = doc.ArtDictionary(frame).value();
        EXPECT_EQ(doc.SetEntry(dict, InternKey("kZORLAT_IDStr"), std::string("12")), Status::kOk);
        EXPECT_EQ(doc.SetEntry(dict, InternKey("kZORLAT_TypeStr"), int32_t{-1}), Status::kOk);
        // The explicit length keeps the null byte and the z after it; without it the string would
        // end at the null. The bytes are not UTF-8 either.
        EXPECT_EQ(doc.SetEntry(dict, InternKey("bytes"), std::string("\x83\x8c\0z", 4)),
                  Status::kOk);
        // JSON has no number for NaN, so the writer needs a form of its own for it.
        EXPECT_EQ(doc.SetEntry(dict, InternKey("nan"), std::nan("")), Status::kOk);
        EXPECT_EQ(doc.SetEntry(dict, InternKey("tenth"), 0.1), Status::kOk);
        EXPECT_EQ(doc.SetEntry(dict, InternKey("yes"), true), Status::kOk);
        doc.ArtDictionary(rectangle);  // an empty dictionary is kept as well
        EXPECT_EQ(
            doc.SetEntry(doc.documentDictionary(), InternKey("kZorlat_DKNextMOID"), int32_t{13}),
            Status::kOk);
        EXPECT_EQ(doc.SetEntry(doc.nonRecordedDictionary(), InternKey("scratch"), -2.5),
                  Status::kOk);

        inner = MakeInside(doc, ArtKind::kGroup, LayerGroup(doc, first), "inner");
        selected = MakeInside(doc, ArtKind::kPath, inner, "selected");
        MakeInside(doc, ArtKind::kPath, inner, "hidden");
        EXPECT_EQ(doc.SetArtAttributes(selected, kArtSelected, kArtSelected), Status::kOk);
        // The last child is the path named "hidden" made just above, whose id was not kept.
        EXPECT_EQ(doc.SetArtAttributes(doc.FindArt(inner)->lastChild()->id(),
                                       kArtHidden | kArtLocked, kArtHidden | kArtLocked),
                  Status::kOk);
        // The insertion point and the isolated art both refer to inner. The opened document gives
        // its arts handles of its own, so the file has to express such references in some other
        // way than by handle.
        EXPECT_EQ(doc.SetInsertionPoint(inner, Placement::kInsideOnBottom), Status::kOk);
        EXPECT_EQ(doc.EnterIsolation(inner), Status::kOk);
    }
    Document doc;
    LayerId frameLayer;
    ArtId frame, rectangle, label, inner, selected;
};

TEST(DocumentFile, SaveAndOpenKeepEverything) {
    RichDocument rich;
    const std::filesystem::path file = TempFile("json");
    ASSERT_TRUE(SaveDocument(rich.doc, file).ok());
    // A successful save clears the modified state, and a document that was just opened starts
    // without it too.
    EXPECT_FALSE(rich.doc.modified());
    Result<std::unique_ptr<Document>> opened = OpenDocument(file);
    ASSERT_TRUE(opened.ok()) << opened.message();
    const Document& back = *opened.value();
    // Comparing the written text covers every value the writer puts out, even the NaN, which would
    // not compare equal to itself as a double.
    EXPECT_EQ(DocumentToJson(back).value(), DocumentToJson(rich.doc).value());
    EXPECT_FALSE(back.modified());

    // The same facts read through the model, not only through the writer.
    const Layer* frameLayer = back.FindLayerByTitle(u"Zorlat DO NOT MODIFY");
    ASSERT_EQ(frameLayer, back.firstLayer());
    EXPECT_TRUE(frameLayer->isTemplate() && !frameLayer->printed() && !frameLayer->editable());
    // The original layer is the last one now, since the frame layer was inserted above it.
    const Layer* sub = back.lastLayer()->firstSubLayer();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->title(), u"サブ");
    EXPECT_FALSE(sub->visible());
    const Art* frame = frameLayer->group()->firstChild();
    EXPECT_EQ(frame->name(), u"12");
    const Dictionary& dict = *frame->dictionary();
    EXPECT_EQ(*dict.Find(InternKey("kZORLAT_IDStr")), DictionaryEntry(std::string("12")));
    EXPECT_EQ(*dict.Find(InternKey("bytes")), DictionaryEntry(std::string("\x83\x8c\0z", 4)));
    EXPECT_TRUE(std::isnan(std::get<double>(*dict.Find(InternKey("nan")))));
    // An exact comparison on purpose: 0.1 has no exact binary form, so it must be written with
    // enough digits to read back as the same double.
    EXPECT_EQ(std::get<double>(*dict.Find(InternKey("tenth"))), 0.1);
    const Art* rectangle = frame->firstChild();
    EXPECT_EQ(*rectangle->path(), *rich.doc.FindArt(rich.rectangle)->path());
    EXPECT_TRUE(rectangle->showCenter());
    // An empty dictionary must come back as an empty one, not as none.
    ASSERT_NE(rectangle->dictionary(), nullptr);
    EXPECT_TRUE(rectangle->dictionary()->empty());
    EXPECT_EQ(*rectangle->nextSibling()->text(), *rich.doc.FindArt(rich.label)->text());
    EXPECT_EQ(frame->lastChild()->name(), std::u16string(1, u'\xD800'));
    EXPECT_EQ(frame->lastChild()->text()->content(), std::u16string(1, u'\xDC01'));
    // Only the path was given the selected attribute, yet the group that holds it is listed with
    // it.
    EXPECT_EQ(Names(back, back.SelectedArt()), "inner selected");
    EXPECT_EQ(
        *back.FindDictionary(back.documentDictionary())->Find(InternKey("kZorlat_DKNextMOID")),
        DictionaryEntry(int32_t{13}));
    EXPECT_EQ(*back.FindDictionary(back.nonRecordedDictionary())->Find(InternKey("scratch")),
              DictionaryEntry(-2.5));
    ASSERT_TRUE(back.inIsolationMode());
    EXPECT_EQ(back.FindArt(back.isolatedArt())->name(), u"inner");
    EXPECT_EQ(back.insertionPoint().placement, Placement::kInsideOnBottom);
    EXPECT_EQ(back.FindArt(back.insertionPoint().art)->name(), u"inner");
    // The insertion point was set inside a group of this layer, which also made the layer current.
    EXPECT_EQ(back.currentLayer(), back.lastLayer()->id());
    std::filesystem::remove(file);
}

TEST(DocumentFile, BadFilesGiveAClearErrorAndNoDocument) {
    const std::string valid = DocumentToJson(Document()).value();
    // One layer with `extra` members; `top` adds members to the document object.
    const auto layerWith = [](const std::string& extra, const std::string& top = "") {
        // Both additions are spliced between existing members, so a non-empty extra begins with a
        // comma and a non-empty top ends with one.
        return R"({"format":"zorlat-host-document","version":1,"currentLayer":0,)" + top +
               R"("documentDictionary":[],"nonRecordedDictionary":[],"layers":[{"kind":"layer",)"
               R"("title":"L")" +
               extra + "}]}";
    };
    struct Case {
        const char* what;
        std::string text;
        const char* messagePart;
    };
    // Where the fault has a place, the expected part is its path: /layers/0/children/0/kind is the
    // kind of the first child of the first layer. The text "ab" is two units long, so a run of 3
    // goes past its end and a run of 1 leaves a unit without features. The integer 4294967296 is
    // 2^32, one more than 32 bits can hold.
    const Case cases[] = {
        {"empty", "", "not JSON"},
        {"truncated", valid.substr(0, valid.size() / 2), "not JSON"},
        {"another format", R"({"format":"x","version":1})", "not a zorlat host document"},
        {"a future version", R"({"format":"zorlat-host-document","version":2})", "version"},
        {"no layers", R"({"format":"zorlat-host-document","version":1,"layers":[]})", "/layers"},
        {"unknown kind", layerWith(R"(,"children":[{"kind":"circle"}])"),
         "/layers/0/children/0/kind"},
        {"a layer inside a group",
         layerWith(R"(,"children":[{"kind":"group","children":[{"kind":"layer","title":"x"}]}])"),
         "a layer inside a group"},
        {"runs longer than the text",
         layerWith(R"(,"children":[{"kind":"text","anchor":[0,0],"content":"ab",)"
                   R"("runs":[{"length":3,"font":"ArialMT","size":7}]}])"),
         "runs do not fit"},
        {"runs shorter than the text",
         layerWith(R"(,"children":[{"kind":"text","anchor":[0,0],"content":"ab",)"
                   R"("runs":[{"length":1,"font":"ArialMT","size":7}]}])"),
         "runs do not cover"},
        {"a segment of six numbers",
         layerWith(R"(,"children":[{"kind":"path","segments":[[0,0,0,0,0,0]]}])"), "segments/0"},
        {"an integer entry out of range",
         layerWith(R"(,"dictionary":[{"key":"k","type":"integer","value":4294967296}])"),
         "32-bit integer"},
        {"bad hex", layerWith(R"(,"dictionary":[{"key":"k","type":"string","hex":"zz"}])"), "hex"},
        {"current layer out of range", layerWith("", R"("currentLayer":5,)"), "/currentLayer"},
        {"isolating a layer", layerWith("", R"("isolatedArt":0,)"), "/isolatedArt"},
        {"a flag that is not a boolean", layerWith(R"(,"visible":1)"), "/layers/0/visible"},
        {"a path without its style colours",
         layerWith(R"(,"children":[{"kind":"path","segments":[],"style":{}}])"),
         "/layers/0/children/0/style"},
    };
    for (const Case& k : cases) {
        const Result<std::unique_ptr<Document>> result = DocumentFromJson(k.text);
        EXPECT_EQ(result.status(), Status::kMalformedFile) << k.what;
        EXPECT_NE(result.message().find(k.messagePart), std::string::npos)
            << k.what << ": " << result.message();
    }
    // The frame without additions has to load; otherwise the cases above could fail because of the
    // frame and not because of what they add.
    EXPECT_TRUE(DocumentFromJson(layerWith("")).ok());
}

TEST(DocumentFile, ValuesBeyondTheirFieldAreErrorsAtTheirPlaceNotWrappedAround) {
    const auto layerWith = [](const std::string& extra, const std::string& top = "") {
        return R"({"format":"zorlat-host-document","version":1,"currentLayer":0,)" + top +
               R"("documentDictionary":[],"nonRecordedDictionary":[],"layers":[{"kind":"layer",)"
               R"("title":"L")" +
               extra + "}]}";
    };
    // Cut to 32 bits, each number would turn into a plausible value: 4294967362 is 2^32 + 66 and
    // would become 66, the letter B; 8589934595 is 2 * 2^32 + 3 and would become 3, as would
    // -8589934589; 18446744073709551615 would become -1, and 4294967297 would become 1. A reader
    // that narrows before checking the range would accept them all.
    const std::pair<std::string, const char*> cases[] = {
        {layerWith(R"(,"children":[{"kind":"group","name":[65,4294967362]}])"),
         "/layers/0/children/0/name: "},
        {layerWith("", R"("insertionPoint":{"art":0,"placement":8589934595},)"),
         "/insertionPoint/placement: expected a 32-bit integer, from -2147483648 to 2147483647"},
        {layerWith("", R"("insertionPoint":{"art":0,"placement":-8589934589},)"),
         "/insertionPoint/placement: "},
        {layerWith(R"(,"dictionary":[{"key":"k","type":"integer","value":18446744073709551615}])"),
         "/layers/0/dictionary/0/value: "},
        {layerWith(R"(,"attributes":4294967297)"), "/layers/0/attributes: "},
    };
    for (const auto& [text, messagePart] : cases) {
        const Result<std::unique_ptr<Document>> result = DocumentFromJson(text);
        EXPECT_EQ(result.status(), Status::kMalformedFile) << text;
        EXPECT_NE(result.message().find(messagePart), std::string::npos)
            << messagePart << " in " << result.message();
    }
    // Here 3 is written plainly and accepted as kInsideOnTop, which shows that the wrapped
    // placements above would have passed as a valid one.
    const Result<std::unique_ptr<Document>> inRange =
        DocumentFromJson(layerWith("", R"("insertionPoint":{"art":0,"placement":3},)"));
    ASSERT_TRUE(inRange.ok()) << inRange.message();
    EXPECT_EQ(inRange.value()->insertionPoint().placement, Placement::kInsideOnTop);
}

TEST(DocumentFile, AHugeTokenIsQuotedByItsFirstBytesOnly) {
    const std::string huge(100000, 'x');
    struct Case {
        std::string text;
        const char* messagePart;
        std::string quoted;
    };
    // The quote is cut after 32 bytes and followed by the full size. In the first case these are
    // 32 of the 100000 x. In the second the string is never closed and the token counts its
    // opening quote, so 31 x follow the quote and the size is 100001.
    const Case cases[] = {
        {R"({"format":"zorlat-host-document","version":1,"layers":[{"kind":")" + huge + R"("}]})",
         "/layers/0/kind: expected", "not \"" + std::string(32, 'x') + "...\" (100000 bytes)"},
        {R"({"format":"zorlat-host-document","version":")" + huge,
         "not JSON: a syntax error at byte",
         "near \"\"" + std::string(31, 'x') + "...\" (100001 bytes)"},
    };
    for (const Case& k : cases) {
        const Result<std::unique_ptr<Document>> result = DocumentFromJson(k.text);
        EXPECT_EQ(result.status(), Status::kMalformedFile);
        EXPECT_NE(result.message().find(k.messagePart), std::string::npos) << result.message();
        EXPECT_NE(result.message().find(k.quoted), std::string::npos) << result.message();
        // The bound keeps the whole message short however long the token is, and the text printed
        // on failure is cut as well.
        EXPECT_LT(result.message().size(), 200u) << result.message().substr(0, 300);
    }
}

TEST(DocumentFile, MissingFilesAndTooDeepNestingAreErrors) {
    EXPECT_EQ(OpenDocument(TempFile("absent")).status(), Status::kFileError);
    // A directory exists but cannot be read as a document, and it is reported with the same status
    // as an absent file.
    EXPECT_EQ(OpenDocument(::testing::TempDir()).status(), Status::kFileError);
    Document doc;
    ArtId container = LayerGroup(doc, doc.currentLayer());
    // Each group goes inside the previous one, starting from the layer's group. That many levels
    // below a layer must be more than the writer accepts, so that writing fails with a status.
    for (int depth = 0; depth < kMaxFileNesting; ++depth)
        container = MakeInside(doc, ArtKind::kGroup, container);
    EXPECT_EQ(DocumentToJson(doc).status(), Status::kBadParameter);
    EXPECT_FALSE(SaveDocument(doc, TempFile("deep")).ok());
}

TEST(DocumentList, TracksTheCurrentDocumentAndResolvesHandlesToTheirDocument) {
    DocumentList list;
    // This reference is used long after more documents have joined, so the list must not move its
    // documents as it grows.
    Document& first = list.New();
    Document& second = list.New();
    EXPECT_EQ(list.current(), &second);
    const ArtId art = MakeInside(first, ArtKind::kPath, LayerGroup(first, first.currentLayer()));
    EXPECT_EQ(list.FindByHandle(art.value), &first);
    const std::filesystem::path file = TempFile("json");
    ASSERT_TRUE(list.Save(first, file).ok());
    EXPECT_EQ(list.FileOf(first), file);
    // The second document was never saved or opened from a file, so a save without a path has
    // nowhere to go. The first has had a file since the save above.
    EXPECT_EQ(list.Save(second).status, Status::kNotFound);
    Result<Document*> opened = list.Open(file);
    ASSERT_TRUE(opened.ok()) << opened.message();
    EXPECT_EQ(list.current(), opened.value());
    EXPECT_EQ(opened.value()->artCount(), first.artCount());
    EXPECT_EQ(list.FindByHandle(art.value), &first);  // the copy's handles are its own
    ASSERT_EQ(list.Close(&first), Status::kOk);
    EXPECT_EQ(list.FindByHandle(art.value), nullptr);
    // Three documents were in the list, the two new ones and the opened copy; closing the first
    // leaves two, and the failed open below must not add another.
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.Open(TempFile("absent")).status(), Status::kFileError);
    EXPECT_EQ(list.size(), 2u);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace host::model
