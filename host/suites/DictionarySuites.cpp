// AI Dictionary Suite: keys, counted references and typed entries of art and document
// dictionaries.
#include <string>

#include "AIDictionarySuite.h"
#include "DocumentHandles.h"
#include "ReleaseMarks.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

// Gives plug-ins typed access to dictionary entries through counted references and interned keys.
// Key turns a text into a number dressed as a pointer, and KeyOf checks it on the way back in.
// Scalar getters run through ReadEntry and FindEntry, setters through SetEntry and the document.
// Strings are read on a path of their own, because the caller gets a pointer that the host's
// string holder has to keep. Each AddRef opens a ledger entry and each Release closes one; the
// last one also drops the held strings.
#define DICTIONARY_CALL(function, ...) SUITE_CALL(kAIDictionarySuite, function, __VA_ARGS__)

// A key is its interned number; a value the host never handed out is refused.
model::DictionaryKey KeyOf(AIDictKey key) {
    const auto value = reinterpret_cast<uintptr_t>(key);
    // The range is checked before the narrowing cast. Cut to 32 bits, 0x100000005 would become 5
    // and pass for another key.
    if (value == 0 || value > UINT32_MAX) Fail(kBadParameterErr);
    const auto number = static_cast<model::DictionaryKey>(value);
    // An empty text is how KeyText shows that the number belongs to no interned key.
    if (model::KeyText(number).empty()) Fail(kBadParameterErr);
    return number;
}

// A missing entry is the common answer of a scan over many dictionaries, so it comes back as a
// code rather than as a thrown failure.
template <class T>
AIErr FindEntry(const DictionaryTarget& target, AIDictKey key, const T** typed) {
    // A bad key still leaves through Fail inside KeyOf; only a missing entry or one of another
    // type comes back as a code.
    const model::DictionaryEntry* entry = target.dictionary.Find(KeyOf(key));
    if (!entry) return kNoSuchKeyErr;
    *typed = std::get_if<T>(entry);
    // get_if matches the stored type exactly and converts nothing, so reading an integer entry as
    // a real gives kWrongEntryTypeErr.
    return *typed ? kNoErr : kWrongEntryTypeErr;
}

// T is the type the entry is stored as and Out the type the plug-in receives, for example double
// and AIReal. The two must not be mixed up, as FindEntry looks for exactly T. On an error value is
// not written.
template <class T, class Out>
AIErr ReadEntry(HostApp& app, AIDictionaryRef dictionary, AIDictKey key, Out* value) {
    RequireArguments(value);
    const T* typed = nullptr;
    if (AIErr error = FindEntry(ResolveDictionary(app, dictionary), key, &typed)) return error;
    *value = static_cast<Out>(*typed);
    return kNoErr;
}

void SetEntry(HostApp& app, AIDictionaryRef dictionary, AIDictKey key,
              model::DictionaryEntry value) {
    const DictionaryTarget target = ResolveDictionary(app, dictionary);
    // Reads use target.dictionary directly, but writes go through the document by id, which also
    // reports whether the change was accepted.
    Check(target.document.SetEntry(target.id, KeyOf(key), std::move(value)));
}

AIErr AIAPI Key(const char* text, AIDictKey* key) {
    DICTIONARY_CALL("Key", [&](HostApp&) -> AIErr {
        RequireArguments(text, key);
        const model::DictionaryKey number = model::InternKey(text);
        // Zero means the text was not accepted as a key; KeyOf refuses the same number, so it can
        // never stand for a real one.
        if (number == 0) return kBadParameterErr;
        *key = reinterpret_cast<AIDictKey>(static_cast<uintptr_t>(number));
        return kNoErr;
    });
}

AIErr AIAPI AddRef(AIDictionaryRef dictionary) {
    DICTIONARY_CALL("AddRef", [&](HostApp& app) -> AIErr {
        // A reference can only be added to one that already passes this check; AddRef does not
        // make a first reference out of nothing.
        RequireDictionaryRef(app, dictionary);
        app.ledger().Open(LedgerKind::kDictionaryRef, dictionary, "dictionary");
        return kNoErr;
    });
}

const ReleaseMark kReleaseReleases{kAIDictionarySuite, "Release", {LedgerKind::kDictionaryRef}};
AIErr AIAPI Release(AIDictionaryRef dictionary) {
    DICTIONARY_CALL("Release", [&](HostApp& app) -> AIErr {
        RequireDictionaryRef(app, dictionary);
        app.ledger().Close(LedgerKind::kDictionaryRef, dictionary);
        // Asked after the close, so it tells whether other references remain. With two open, the
        // first Release keeps the held strings and the second forgets them.
        if (!app.ledger().IsOpen(LedgerKind::kDictionaryRef, dictionary))
            app.dictionaryStrings().Forget(IdOf<model::ObjectKind::kDictionary>(dictionary).value);
        return kNoErr;
    });
}

// Says only that an entry exists, whatever its type; a typed getter can still answer
// kWrongEntryTypeErr for the same key.
AIErr AIAPI IsKnown(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* known) {
    DICTIONARY_CALL("IsKnown", [&](HostApp& app) -> AIErr {
        RequireArguments(known);
        *known = ResolveDictionary(app, dictionary).dictionary.Find(KeyOf(key)) != nullptr;
        return kNoErr;
    });
}

AIErr AIAPI DeleteEntry(AIDictionaryRef dictionary, AIDictKey key) {
    DICTIONARY_CALL("DeleteEntry", [&](HostApp& app) -> AIErr {
        const DictionaryTarget target = ResolveDictionary(app, dictionary);
        const model::Status status = target.document.DeleteEntry(target.id, KeyOf(key));
        // Taken out before Check so that deleting a missing entry gives the same plain code as
        // reading one.
        if (status == model::Status::kNotFound) return kNoSuchKeyErr;
        Check(status);
        return kNoErr;
    });
}

AIErr AIAPI GetIntegerEntry(AIDictionaryRef dictionary, AIDictKey key, int32_t* value) {
    DICTIONARY_CALL("GetIntegerEntry", [&](HostApp& app) -> AIErr {
        return ReadEntry<int32_t>(app, dictionary, key, value);
    });
}

AIErr AIAPI SetIntegerEntry(AIDictionaryRef dictionary, AIDictKey key, int32_t value) {
    DICTIONARY_CALL("SetIntegerEntry", [&](HostApp& app) -> AIErr {
        SetEntry(app, dictionary, key, value);
        return kNoErr;
    });
}

AIErr AIAPI GetRealEntry(AIDictionaryRef dictionary, AIDictKey key, AIReal* value) {
    DICTIONARY_CALL("GetRealEntry", [&](HostApp& app) -> AIErr {
        return ReadEntry<double>(app, dictionary, key, value);
    });
}

AIErr AIAPI SetRealEntry(AIDictionaryRef dictionary, AIDictKey key, AIReal value) {
    DICTIONARY_CALL("SetRealEntry", [&](HostApp& app) -> AIErr {
        SetEntry(app, dictionary, key, value);
        return kNoErr;
    });
}

AIErr AIAPI GetBooleanEntry(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* value) {
    DICTIONARY_CALL("GetBooleanEntry", [&](HostApp& app) -> AIErr {
        return ReadEntry<bool>(app, dictionary, key, value);
    });
}

AIErr AIAPI SetBooleanEntry(AIDictionaryRef dictionary, AIDictKey key, AIBoolean value) {
    DICTIONARY_CALL("SetBooleanEntry", [&](HostApp& app) -> AIErr {
        // The comparison yields a real bool, so the entry is stored as the type GetBooleanEntry
        // asks for and not as a number.
        SetEntry(app, dictionary, key, value != 0);
        return kNoErr;
    });
}

AIErr AIAPI GetStringEntry(AIDictionaryRef dictionary, AIDictKey key, const char** value) {
    DICTIONARY_CALL("GetStringEntry", [&](HostApp& app) -> AIErr {
        RequireArguments(value);
        const DictionaryTarget target = ResolveDictionary(app, dictionary);
        const std::string* text = nullptr;
        if (AIErr error = FindEntry(target, key, &text)) return error;
        *value = app.dictionaryStrings().Hold(target.id.value, KeyOf(key), *text);
        return kNoErr;
    });
}

AIErr AIAPI SetStringEntry(AIDictionaryRef dictionary, AIDictKey key, const char* value) {
    DICTIONARY_CALL("SetStringEntry", [&](HostApp& app) -> AIErr {
        RequireArguments(value);
        // Made a std::string explicitly, since a bare char pointer could turn into a bool in the
        // entry's variant under older language rules. It also copies the text, so the caller's
        // buffer need not outlive the call.
        SetEntry(app, dictionary, key, std::string(value));
        return kNoErr;
    });
}

// Matched to the suite's fields by position, so the order here must follow AIDictionarySuite.
const AIDictionarySuite kDictionarySuite = {
    Key,
    AddRef,
    Release,
    IsKnown,
    DeleteEntry,
    GetIntegerEntry,
    SetIntegerEntry,
    GetRealEntry,
    SetRealEntry,
    GetBooleanEntry,
    SetBooleanEntry,
    GetStringEntry,
    SetStringEntry,
};

}  // namespace

void RegisterDictionaryServices(SuiteRegistry& registry) {
    registry.Add(kAIDictionarySuite, kAIDictionarySuiteVersion, &kDictionarySuite);
}

}  // namespace host
