// The plug-in's door to the AI Dictionary Suite. Keys are interned by the host and never
// released; a string entry's text is the host's, valid until the dictionary changes.
#pragma once

#include "hostcall/HostResult.h"
#include "hostcall/SuitePointers.h"

namespace zorlat {

struct DictionaryCalls {
    static HostResult<AIDictKey> Key(const char* text) {
        AIDictKey key = nullptr;
        const AIErr code = sAIDictionary()->Key(text, &key);
        return {code, key};
    }
    static HostResult<int32_t> IntegerEntry(AIDictionaryRef dictionary, AIDictKey key) {
        int32_t value = 0;
        const AIErr code = sAIDictionary()->GetIntegerEntry(dictionary, key, &value);
        return {code, value};
    }
    static HostStatus SetIntegerEntry(AIDictionaryRef dictionary, AIDictKey key, int32_t value) {
        return HostStatus(sAIDictionary()->SetIntegerEntry(dictionary, key, value));
    }
    // The text stays the host's: read it before the dictionary changes or is released.
    static HostResult<const char*> StringEntry(AIDictionaryRef dictionary, AIDictKey key) {
        const char* value = nullptr;
        const AIErr code = sAIDictionary()->GetStringEntry(dictionary, key, &value);
        return {code, value};
    }
    // The host copies the text.
    static HostStatus SetStringEntry(AIDictionaryRef dictionary, AIDictKey key, const char* value) {
        return HostStatus(sAIDictionary()->SetStringEntry(dictionary, key, value));
    }
    static HostStatus DeleteEntry(AIDictionaryRef dictionary, AIDictKey key) {
        return HostStatus(sAIDictionary()->DeleteEntry(dictionary, key));
    }
    // Gives back one reference (DictionaryRef calls it).
    static HostStatus Release(AIDictionaryRef dictionary) {
        return HostStatus(sAIDictionary()->Release(dictionary));
    }
};

}  // namespace zorlat
