/*
 * Sets up a document with its two own dictionaries and a first layer, resolves layer and
 * dictionary ids, and keeps the isolated group. Construction leaves a current layer in place,
 * which placing art relies on when no group is isolated. Isolation is a pointer to a group that
 * redirects the placements above all and below all.
 */
#include "Document.h"

#include <atomic>
#include <stdexcept>

namespace host::model {
namespace {

// Numbers documents from 1 across threads; a serial past the limit of the handle layout throws
// instead of being used.
uint32_t NextDocumentSerial() {
    static std::atomic<uint32_t> last{0};
    const uint32_t serial = ++last;
    // A process that makes a quarter of a million documents has a bug worth stopping at.
    if (serial > handle_layout::kMaxDocumentSerial)
        throw std::length_error("too many documents in one process");
    return serial;
}

}  // namespace

const char* StatusName(Status status) {
    switch (status) {
        case Status::kOk:
            return "ok";
        case Status::kBadHandle:
            return "bad handle";
        case Status::kWrongArtKind:
            return "wrong art kind";
        case Status::kBadParameter:
            return "bad parameter";
        case Status::kNotFound:
            return "not found";
        case Status::kWrongType:
            return "wrong type";
        case Status::kNoBounds:
            return "no bounds";
        case Status::kRefused:
            return "refused";
        case Status::kLimitReached:
            return "limit reached";
        case Status::kFileError:
            return "file error";
        case Status::kMalformedFile:
            return "malformed file";
    }
    // Reached only by a value outside the enumeration. With no default label above, compilers can
    // warn about a status that lacks a name.
    return "unknown status";
}

// A new document starts with one layer, made current here so that current_ is set before art is
// placed.
Document::Document() : serial_(NextDocumentSerial()) {
    for (Dictionary** dictionary : {&documentDictionary_, &nonRecordedDictionary_}) {
        const auto place = dictionaries_.Emplace();
        *dictionary = dictionaries_.Find(place->index, place->generation);
        (*dictionary)->id_ = MakeId<ObjectKind::kDictionary>(place->index, place->generation);
    }
    const Result<LayerId> first = InsertLayer(LayerId{}, Placement::kAboveAll);
    current_ = MutableLayer(first.value());
    // Comes last, so that inserting the first layer does not make a new document look changed
    // since its last save.
    revision_ = savedRevision_ = 0;
}

Document::~Document() = default;

const Layer* Document::FindLayer(LayerId id) const { return MutableLayer(id); }
const Dictionary* Document::FindDictionary(DictionaryId id) const { return MutableDictionary(id); }

// Const so that the const lookups above can share it, though it hands out a mutable object.
Layer* Document::MutableLayer(LayerId id) const { return Resolve(layers_, id); }
Dictionary* Document::MutableDictionary(DictionaryId id) const {
    return Resolve(dictionaries_, id);
}

// Accepts plain groups only, not layer groups, paths or text. On an error the previous isolation
// stays as it was.
Status Document::EnterIsolation(ArtId group) {
    Art* art = MutableArt(group);
    if (!art) return Status::kBadHandle;
    if (art->kind_ != ArtKind::kGroup) return Status::kWrongArtKind;
    // Kept as a bare pointer, so ForgetDisposedArt has to clear it when the group is disposed.
    isolated_ = art;
    return Status::kOk;
}

void Document::LeaveIsolation() { isolated_ = nullptr; }

ArtId Document::isolatedArt() const { return isolated_ ? isolated_->id_ : ArtId{}; }

}  // namespace host::model
