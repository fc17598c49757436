// What makes a group a frame: the ID and type entries of its art dictionary, the binding of a
// record to its children, and the document's next-ID counter.
#include "FrameModelFixture.h"
#include "model/FrameCollection.h"
#include "model/LayoutFrame.h"

namespace frame_model_test {
namespace {

using host::model::DictionaryEntry;

// A suite of its own lets the macro at the end of the file instantiate these tests by name, once
// for UTF-8 and once for Shift-JIS.
class IdentityTextTest : public FrameTextTest {};

// NextFrameId gives out the stored number and stores the one after it, so the entry is always one
// ahead of the last ID. Open writes no entry; the first call does.
TEST_F(FrameModelTest, CounterHandsOutOneThenTwoAndStoresTheNext) {
    auto collection = FrameCollection::Open();
    EXPECT_EQ(documentEntry("kZorlat_DKNextMOID"), nullptr);
    EXPECT_EQ(collection->NextFrameId(), 1);
    EXPECT_EQ(*documentEntry("kZorlat_DKNextMOID"), DictionaryEntry(int32_t{2}));
    EXPECT_EQ(collection->NextFrameId(), 2);
    EXPECT_EQ(*documentEntry("kZorlat_DKNextMOID"), DictionaryEntry(int32_t{3}));

    // The counter lives in the document, not in the collection.
    collection = FrameCollection::Open();
    // The new collection reads the stored 3; a count kept in the object would start again at 1.
    EXPECT_EQ(collection->NextFrameId(), 3);
}

// With an entry present the frames are not scanned: frame "900" is ignored, 41 is given out and 42
// stored. The entry alone decides, even when a frame has a higher number.
TEST_F(FrameModelTest, CounterContinuesFromTheStoredValueAndNeverLooksAtFrames) {
    editor().SetDocumentEntry("kZorlat_DKNextMOID", int32_t{41});
    LayoutFrame frame;
    frame.Build({0, 10, 10, 0}, "900");
    auto collection = FrameCollection::Open();
    EXPECT_EQ(collection->NextFrameId(), 41);
    EXPECT_EQ(*documentEntry("kZorlat_DKNextMOID"), DictionaryEntry(int32_t{42}));
}

// A document without the counter entry: frames pasted in, or a document written elsewhere.
struct AbsentCounterCase {
    const char* name;
    // IDs of the frames built in the document before the first number is asked for.
    std::vector<std::string> frameIds;
    // Counter put into the document's non-recorded dictionary; nullopt leaves that dictionary
    // without one.
    std::optional<int32_t> nonRecordedCounter;
    // The first number given out; the entry stored afterwards must be one more.
    int32_t expected;
};

// The start is the larger of the highest numeric ID plus one and the other dictionary's counter,
// and at least 1. IDs 1 and 12 with counter 5 give 13; IDs 1 and 2 with counter 10 give 10. "x9"
// is not counted, or the third case would give 10 instead of 8.
TEST_F(FrameModelTest, AnAbsentCounterStartsAboveTheFramesOrAtTheOtherDictionarysCounter) {
    const AbsentCounterCase cases[] = {
        {"no frames", {}, std::nullopt, 1},
        {"numbered frames", {"1", "2"}, std::nullopt, 3},
        {"frames out of order and one not numeric", {"7", "x9", "002"}, std::nullopt, 8},
        {"the other dictionary's counter above the frames", {"1", "2"}, 10, 10},
        {"the other dictionary's counter below the frames", {"1", "12"}, 5, 13},
        {"the other dictionary's counter below 1", {}, 0, 1},
    };
    for (const AbsentCounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document per case, since the frames and the stored counter of the case before
        // would change the result.
        session.app().documents().New();
        for (const std::string& id : c.frameIds) {
            // The record goes away at the end of each turn while its art stays. The frames are
            // therefore found in the document, not in a collection's list, which is empty here.
            LayoutFrame frame;
            frame.Build({0, 10, 10, 0}, id);
        }
        if (c.nonRecordedCounter) {
            ASSERT_EQ(document().SetEntry(document().nonRecordedDictionary(),
                                          host::model::InternKey("kZorlat_DKNextMOID"),
                                          DictionaryEntry(*c.nonRecordedCounter)),
                      host::model::Status::kOk);
        }
        auto collection = FrameCollection::Open();
        EXPECT_EQ(collection->NextFrameId(), c.expected);
        // The result is stored in the document's ordinary dictionary, whichever source it came
        // from, so later calls continue from there.
        EXPECT_EQ(*documentEntry("kZorlat_DKNextMOID"), DictionaryEntry(c.expected + 1));
    }
}

TEST_F(FrameModelTest, WithoutADocumentDictionaryNoNumberIsHandedOut) {
    // The fault has to be set before Open, because that is where the collection fetches its
    // dictionary.
    session.faults().FailFunction("AI Document Suite", "GetDictionary", 1,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    auto collection = FrameCollection::Open();
    // The failure is cleared and NextFrameId still throws, twice: a collection opened without a
    // dictionary does not fetch one later.
    session.faults().Clear();
    EXPECT_THROW(collection->NextFrameId(), ai::Error) << "a 1 here could repeat an ID";
    EXPECT_THROW(collection->NextFrameId(), ai::Error);
    EXPECT_EQ(documentEntry("kZorlat_DKNextMOID"), nullptr);
}

// An ID counts only if it is a non-empty string. An entry of another type reads as no ID and
// raises no error.
TEST_F(FrameModelTest, OnlyANonEmptyIdEntryMakesAFrame) {
    host::DocumentEditor edit = editor();
    const struct {
        const char* what;
        std::optional<DictionaryEntry> id;
        std::string expected;
    } cases[] = {
        {"no entry", std::nullopt, ""},
        {"empty entry", DictionaryEntry(std::string()), ""},
        {"integer entry", DictionaryEntry(int32_t{7}), ""},
        {"digits", DictionaryEntry(std::string("7")), "7"},
    };
    for (const auto& c : cases) {
        const ArtId group = edit.AddGroup();
        if (c.id) edit.SetEntry(group, "kZORLAT_IDStr", *c.id);
        LayoutFrame frame;
        frame.AttachToGroup(host::ArtHandle(group));
        EXPECT_EQ(frame.GetFrameId(), c.expected) << c.what;
        // The ID can be read through a bound record or straight from an art handle, and both ways
        // must agree on what a frame is.
        EXPECT_EQ(FrameIdOfArt(host::ArtHandle(group)), c.expected) << c.what;
    }
    EXPECT_EQ(FrameIdOfArt(nullptr), "");
}

// Minus one means "no type". Zero is a real stored value and must stay distinct from it, and a
// real number is not converted to an integer.
TEST_F(FrameModelTest, TypeReadsMinusOneUnlessAnIntegerIsStored) {
    host::DocumentEditor edit = editor();
    const struct {
        const char* what;
        std::optional<DictionaryEntry> type;
        int32_t expected;
    } cases[] = {
        {"no entry", std::nullopt, -1},
        {"real entry", DictionaryEntry(3.0), -1},
        {"integer", DictionaryEntry(int32_t{3}), 3},
        {"zero", DictionaryEntry(int32_t{0}), 0},
    };
    for (const auto& c : cases) {
        const ArtId group = edit.AddGroup();
        edit.SetEntry(group, "kZORLAT_IDStr", std::string("1"));
        if (c.type) edit.SetEntry(group, "kZORLAT_TypeStr", *c.type);
        LayoutFrame frame;
        frame.AttachToGroup(host::ArtHandle(group));
        EXPECT_EQ(frame.GetFrameType(), c.expected) << c.what;
    }
    LayoutFrame frame;
    frame.AttachToGroup(host::ArtHandle(edit.AddGroup()));
    // This group has no ID, yet the type is written, and a negative value is stored unchanged.
    frame.SetFrameType(-7);
    EXPECT_EQ(*entry(frame.groupArt, "kZORLAT_TypeStr"), DictionaryEntry(int32_t{-7}));
}

TEST_F(FrameModelTest, BindingAGroupOfThreeChildrenFillsThreeHandles) {
    host::DocumentEditor edit = editor();
    const ArtId group = edit.AddGroup();
    // With this on, the children lie from front to back in the order they are made, which is the
    // order in which binding fills the handles.
    edit.AddAtBack(true);
    const ArtId first = edit.AddPath({{0, 0}}, true, group);
    const ArtId second = edit.AddRectangle({0, 10, 10, 0}, group);
    const ArtId third = edit.AddText({0, 0}, u"x", "ArialMT", 7, group);
    LayoutFrame frame;
    frame.labelArt = host::ArtHandle(first);  // binding forgets what the record held
    frame.AttachToGroup(host::ArtHandle(group));
    EXPECT_EQ(frame.groupArt, host::ArtHandle(group));
    EXPECT_EQ(frame.pointArt, host::ArtHandle(first));
    EXPECT_EQ(frame.rectangleArt, host::ArtHandle(second));
    EXPECT_EQ(frame.diagonalArt1, host::ArtHandle(third)) << "the kind of art is not checked";
    // Handles beyond the last child become null, so a group with too few children still binds
    // without an error.
    EXPECT_EQ(frame.diagonalArt2, nullptr);
    EXPECT_EQ(frame.labelArt, nullptr);
    EXPECT_TRUE(frame.Contains(host::ArtHandle(third)));
    EXPECT_FALSE(frame.Contains(nullptr)) << "null handles are no members";

    LayoutFrame empty;
    // A group with no children is accepted too, and leaves the child handles null.
    empty.AttachToGroup(host::ArtHandle(edit.AddGroup()));
    EXPECT_EQ(empty.pointArt, nullptr);
}

// SetFrameId does not look for other frames with the same ID; whoever calls it has to keep IDs
// unique.
TEST_F(FrameModelTest, TwoFramesMayShareAnId) {
    LayoutFrame a, b;
    a.Build({0, 10, 10, 0}, "5");
    b.Build({20, 10, 30, 0}, "6");
    b.SetFrameId("5");
    EXPECT_EQ(a.GetFrameId(), "5");
    EXPECT_EQ(b.GetFrameId(), "5");
    EXPECT_EQ(art(b.labelArt).text()->content(), u"5");
}

TEST_P(IdentityTextTest, SetFrameIdReplacesTheLabelAndNamesTheGroup) {
    LayoutFrame frame;
    frame.Build({0, 100, 50, 40}, "12345");
    // In Shift-JIS the character takes two bytes, the second of which is also the ASCII letter g.
    // Converting byte by byte would therefore spoil the label and the name.
    const std::string id = PlatformId("3");
    frame.SetFrameId(id);
    EXPECT_EQ(frame.GetFrameId(), id) << "the entry holds the platform bytes";
    // The entry keeps platform bytes, while the label and the group's name are Unicode, so both
    // need a conversion. Five old characters give way to two, so leftovers from a partial
    // replacement would show.
    EXPECT_EQ(art(frame.labelArt).text()->content(), u"枠3") << "the whole text is replaced";
    EXPECT_EQ(art(frame.groupArt).name(), u"枠3");
    EXPECT_EQ(art(frame.labelArt).text()->runs()[0].features.fontName, "ArialMT")
        << "the label keeps its character features";

    LayoutFrame built;
    // Build must convert its ID in the same way as SetFrameId does.
    built.Build({0, 100, 50, 40}, PlatformId("77"));
    EXPECT_EQ(built.GetFrameId(), PlatformId("77"));
    EXPECT_EQ(art(built.labelArt).text()->content(), u"枠77");
    EXPECT_EQ(art(built.groupArt).name(), u"枠77");
}

// SetFrameId writes the entry, then the label, then the group's name. A failure at the label
// leaves the new ID "2" beside the old text and name "1"; nothing is rolled back.
TEST_P(IdentityTextTest, SetFrameIdWritesTheEntryEvenWhenTheLabelFails) {
    LayoutFrame frame;
    frame.Build({0, 100, 50, 40}, "1");
    session.faults().FailFunction("ATE TextRange Suite", "Remove", 1,
                                  AI_FOURCC('N', 'O', 'P', 'E'));
    // Caught by hand rather than with EXPECT_THROW, so that the error code can be checked as well:
    // the text engine's error must arrive unchanged.
    try {
        frame.SetFrameId("2");
        ADD_FAILURE() << "expected the text engine's failure";
    } catch (const ATE::Exception& error) {
        EXPECT_EQ(error.Code(), AI_FOURCC('N', 'O', 'P', 'E'));
    }
    session.faults().Clear();
    EXPECT_EQ(frame.GetFrameId(), "2");
    EXPECT_EQ(art(frame.labelArt).text()->content(), u"1");
    EXPECT_EQ(art(frame.groupArt).name(), u"1") << "the name comes after the label";
}

// Without this line the TEST_P cases above would have no parameters and would not run.
FRAME_MODEL_CODE_PAGES(IdentityTextTest);

}  // namespace
}  // namespace frame_model_test
