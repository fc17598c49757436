/*
 * Checks the numeric keys that stand for entry names, and the dictionaries that store values under
 * them. InternKey takes no document, so a key can be used with the dictionaries of different
 * documents. Entries are written through the Document by dictionary id and read back through the
 * Dictionary itself or through ArtHasEntries. The undo test steps between two journal marks and
 * checks after each step that both ways of asking agree.
 */
#include "ModelTestSupport.h"

namespace host::model {
namespace {

using namespace testing;

TEST(DictionaryKeys, TheSameTextGivesTheSameKeyEverywhere) {
    const DictionaryKey id = InternKey("kZORLAT_IDStr");
    // Real text does not get the key 0, which lets SetEntry refuse 0 as a bad parameter further
    // down.
    EXPECT_NE(id, 0u);
    EXPECT_EQ(InternKey("kZORLAT_IDStr"), id);
    EXPECT_NE(InternKey("kZORLAT_TypeStr"), id);
    EXPECT_EQ(KeyText(id), "kZORLAT_IDStr");
    EXPECT_EQ(InternKey(""), 0u);
    EXPECT_EQ(KeyText(0), "");
    EXPECT_EQ(KeyText(0xFFFFFFu), "");
}

TEST(Dictionaries, AnArtDictionaryIsMadeOnFirstAccessAndStaysTheSame) {
    Document doc;
    const ArtId art = MakeInside(doc, ArtKind::kGroup, LayerGroup(doc, doc.currentLayer()));
    EXPECT_EQ(doc.FindArt(art)->dictionary(), nullptr);
    // Read before the art has a dictionary, so the comparison below shows that making one on first
    // access does not count as a change to the document.
    const uint64_t revision = doc.revision();
    const DictionaryId first = doc.ArtDictionary(art).value();
    EXPECT_EQ(doc.ArtDictionary(art).value(), first);
    EXPECT_EQ(doc.FindDictionary(first)->owner(), doc.FindArt(art));
    EXPECT_EQ(doc.revision(), revision);
    EXPECT_NE(doc.documentDictionary(), doc.nonRecordedDictionary());
    // Only an art's dictionary has an owner; the document's own one answers null.
    EXPECT_EQ(doc.FindDictionary(doc.documentDictionary())->owner(), nullptr);
    EXPECT_EQ(doc.ArtDictionary(ArtId{}).status(), Status::kBadHandle);
}

// ArtHasEntries is kept beside the art's slot; after each step it must say what the art's
// dictionary says.
TEST(Dictionaries, WhetherAnArtHasEntriesFollowsItsDictionaryThroughEditsAndUndo) {
    Document doc;
    const ArtId layer = LayerGroup(doc, doc.currentLayer());
    const ArtId art = MakeInside(doc, ArtKind::kGroup, layer);
    const DictionaryKey key = InternKey("kZORLAT_IDStr");
    // An art that cannot be found must give no answer, not false. A failed ASSERT inside the
    // lambda leaves only the lambda, so the remaining steps of the test still run.
    const auto expectAgrees = [&](const char* step) {
        const Art* found = doc.FindArt(art);
        const std::optional<bool> has = doc.ArtHasEntries(art);
        ASSERT_EQ(has.has_value(), found != nullptr) << step;
        if (!found) return;
        // Having no dictionary and having an empty one both count as having no entries.
        EXPECT_EQ(*has, found->dictionary() && !found->dictionary()->empty()) << step;
    };
    expectAgrees("made");
    const DictionaryId dict = doc.ArtDictionary(art).value();
    expectAgrees("empty dictionary");
    const JournalMark mark = doc.Mark();
    ASSERT_EQ(doc.SetEntry(dict, key, DictionaryEntry{int32_t{1}}), Status::kOk);
    expectAgrees("entry set");
    EXPECT_EQ(doc.ArtHasEntries(art), std::optional<bool>(true));
    // The second mark lies after the entry was set. Undoing to it brings a deleted entry back,
    // while undoing to the first mark removes the entry as well.
    const JournalMark set = doc.Mark();
    ASSERT_EQ(doc.DeleteEntry(dict, key), Status::kOk);
    expectAgrees("entry deleted");
    EXPECT_EQ(doc.ArtHasEntries(art), std::optional<bool>(false));
    // This undo passes true, and the Redo that follows has to find the deletion and apply it
    // again.
    ASSERT_EQ(doc.UndoToMark(set, true), Status::kOk);
    expectAgrees("deletion undone");
    EXPECT_EQ(doc.ArtHasEntries(art), std::optional<bool>(true));
    ASSERT_TRUE(doc.Redo());
    expectAgrees("deletion redone");
    ASSERT_EQ(doc.UndoToMark(set), Status::kOk);
    ASSERT_EQ(doc.DisposeArt(art), Status::kOk);
    expectAgrees("disposed");
    ASSERT_EQ(doc.UndoToMark(set), Status::kOk);
    expectAgrees("disposal undone");
    EXPECT_EQ(doc.ArtHasEntries(art), std::optional<bool>(true));
    ASSERT_EQ(doc.UndoToMark(mark), Status::kOk);
    expectAgrees("back to the start");
    // With the journal forgotten the disposal before it can no longer be undone into, and the
    // art's slot becomes free for the next one.
    doc.ForgetJournal();
    ASSERT_EQ(doc.DisposeArt(art), Status::kOk);
    // The freed slot's next art starts without entries.
    const ArtId next = MakeInside(doc, ArtKind::kGroup, layer);
    EXPECT_EQ(doc.ArtHasEntries(next), std::optional<bool>(false));
    EXPECT_EQ(doc.ArtHasEntries(art), std::nullopt);
    EXPECT_EQ(doc.ArtHasEntries(ArtId{}), std::nullopt);
    // A dictionary's handle read as an art's gives no answer, although the dictionary belonged to
    // this document.
    EXPECT_EQ(doc.ArtHasEntries(ArtId{dict.value}), std::nullopt);
}

TEST(Dictionaries, EntriesKeepTheirTypeAndBytesAndCanBeReplacedOrDeleted) {
    Document doc;
    const DictionaryId dict = doc.documentDictionary();
    const std::string shiftJis = "\x83\x8c\x83\x43";  // not UTF-8; stored as given
    const std::pair<const char*, DictionaryEntry> entries[] = {
        {"int", int32_t{-7}},     {"real", 0.1}, {"bool", true}, {"string", shiftJis},
        {"empty", std::string()},
    };
    for (const auto& [key, value] : entries)
        ASSERT_EQ(doc.SetEntry(dict, InternKey(key), value), Status::kOk);
    // The reference is held across the edits below, so replacing and deleting entries must show
    // through it without another lookup.
    const Dictionary& d = *doc.FindDictionary(dict);
    for (const auto& [key, value] : entries) {
        ASSERT_NE(d.Find(InternKey(key)), nullptr) << key;
        EXPECT_EQ(*d.Find(InternKey(key)), value) << key;
    }
    EXPECT_EQ(TypeOf(*d.Find(InternKey("real"))), EntryType::kReal);
    ASSERT_EQ(doc.SetEntry(dict, InternKey("int"), std::string("now text")), Status::kOk);
    EXPECT_EQ(TypeOf(*d.Find(InternKey("int"))), EntryType::kString);
    // Still five, because setting an existing key replaces its entry, even when the type changes
    // from integer to string.
    EXPECT_EQ(d.size(), 5u);
    EXPECT_EQ(d.entries().front().first, InternKey("int"));  // replacing keeps the position
    ASSERT_EQ(doc.DeleteEntry(dict, InternKey("bool")), Status::kOk);
    EXPECT_EQ(d.Find(InternKey("bool")), nullptr);
    // Deleting the same key twice is reported and not passed over in silence.
    EXPECT_EQ(doc.DeleteEntry(dict, InternKey("bool")), Status::kNotFound);
    EXPECT_EQ(doc.SetEntry(dict, 0, int32_t{1}), Status::kBadParameter);
    EXPECT_EQ(doc.SetEntry(dict, 0xFFFFFFu, int32_t{1}), Status::kBadParameter);
}

}  // namespace
}  // namespace host::model
