// Art dictionaries, the document's dictionaries and their entries.
#include "Document.h"

namespace host::model {

Result<DictionaryId> Document::ArtDictionary(ArtId id) {
    Art* art = MutableArt(id);
    if (!art) return Status::kBadHandle;
    // Later calls return the same id. A new dictionary is empty, so the art's tag and the
    // revisions are left alone.
    if (!art->dictionary_) {
        const auto place = dictionaries_.Emplace();
        if (!place) return Status::kLimitReached;
        Dictionary* dictionary = dictionaries_.Find(place->index, place->generation);
        dictionary->id_ = MakeId<ObjectKind::kDictionary>(place->index, place->generation);
        dictionary->owner_ = art;
        art->dictionary_ = dictionary;
    }
    return art->dictionary_->id_;
}

void Document::NoteEntries(const Dictionary* dictionary) {
    if (!dictionary->owner_) return;
    ++entriesRevision_;
    // The shift drops the generation bits and the mask cuts off the kind and document above the
    // index, leaving the slot whose tag ArtHasEntries reads.
    const auto index =
        static_cast<uint32_t>(dictionary->owner_->id_.value >> handle_layout::kGenerationBits) &
        handle_layout::kMaxIndex;
    arts_.SetTag(index, dictionary->empty() ? 0 : 1);
}

// Copies the entire entry list, not just one key, so it has to run before Set or Erase for undo to
// get the earlier state.
void Document::RecordEntries(Dictionary* dictionary) {
    if (recording_ && dictionary != nonRecordedDictionary_)
        Record(journal::EntriesChanged{dictionary, entryCopies_.MakeOwned(dictionary->entries_)});
}

Status Document::SetEntry(DictionaryId id, DictionaryKey key, DictionaryEntry entry) {
    Dictionary* dictionary = MutableDictionary(id);
    if (!dictionary) return Status::kBadHandle;
    // Also refuses key 0 and keys never handed out, before anything is recorded.
    if (KeyText(key).empty()) return Status::kBadParameter;
    RecordEntries(dictionary);
    dictionary->Set(key, std::move(entry));
    // Must follow the change, since the tag is taken from whether the dictionary is now empty:
    // erasing the last of one entry turns it from 1 to 0.
    NoteEntries(dictionary);
    Changed();
    return Status::kOk;
}

Status Document::DeleteEntry(DictionaryId id, DictionaryKey key) {
    Dictionary* dictionary = MutableDictionary(id);
    if (!dictionary) return Status::kBadHandle;
    // An absent key leaves no journal record and no new revision.
    if (!dictionary->Find(key)) return Status::kNotFound;
    RecordEntries(dictionary);
    dictionary->Erase(key);
    NoteEntries(dictionary);
    Changed();
    return Status::kOk;
}

}  // namespace host::model
