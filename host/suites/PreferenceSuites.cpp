// AI Preference Suite over the application's preference store, which lives in a file between
// runs (see HostApp).
#include <algorithm>
#include <cstring>
#include <string>

#include "AIPreferenceSuite.h"
#include "DocumentHandles.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"

namespace host {

namespace {

#define PREFERENCE_CALL(function, ...) SUITE_CALL(kAIPreferenceSuite, function, __VA_ARGS__)

// The stored value; a missing key is kNotFoundErr, another type kWrongPreferenceTypeErr.
template <class T>
T Stored(model::Result<T> result) {
    // The wrong type is picked out first to give it an error of its own; every other status is
    // left to Check, which also unwraps the value.
    if (result.status() == model::Status::kWrongType) Fail(kWrongPreferenceTypeErr);
    return Check(std::move(result));
}

// The common end of the four Put functions. It checks the prefix and key for them, so they check
// only what is their own, and the type of the value passed in decides the type stored.
void Put(HostApp& app, const char* prefix, const char* key, model::PreferenceValue value) {
    RequireArguments(prefix, key);
    Check(app.preferences().Put(prefix, key, std::move(value)));
}

AIErr AIAPI GetBooleanPreference(const char* prefix, const char* key, AIBoolean* value) {
    PREFERENCE_CALL("GetBooleanPreference", [&](HostApp& app) -> AIErr {
        RequireArguments(prefix, key, value);
        *value = Stored(app.preferences().GetBoolean(prefix, key));
        return kNoErr;
    });
}

AIErr AIAPI PutBooleanPreference(const char* prefix, const char* key, AIBoolean value) {
    PREFERENCE_CALL("PutBooleanPreference", [&](HostApp& app) -> AIErr {
        // The comparison gives a bool, so any nonzero AIBoolean is stored as true.
        Put(app, prefix, key, value != 0);
        return kNoErr;
    });
}

AIErr AIAPI GetIntegerPreference(const char* prefix, const char* key, int32_t* value) {
    PREFERENCE_CALL("GetIntegerPreference", [&](HostApp& app) -> AIErr {
        RequireArguments(prefix, key, value);
        *value = Stored(app.preferences().GetInteger(prefix, key));
        return kNoErr;
    });
}

AIErr AIAPI PutIntegerPreference(const char* prefix, const char* key, int32_t value) {
    PREFERENCE_CALL("PutIntegerPreference", [&](HostApp& app) -> AIErr {
        Put(app, prefix, key, value);
        return kNoErr;
    });
}

AIErr AIAPI GetRealPreference(const char* prefix, const char* key, AIReal* value) {
    PREFERENCE_CALL("GetRealPreference", [&](HostApp& app) -> AIErr {
        RequireArguments(prefix, key, value);
        *value = Stored(app.preferences().GetReal(prefix, key));
        return kNoErr;
    });
}

AIErr AIAPI PutRealPreference(const char* prefix, const char* key, AIReal value) {
    PREFERENCE_CALL("PutRealPreference", [&](HostApp& app) -> AIErr {
        Put(app, prefix, key, value);
        return kNoErr;
    });
}

AIErr AIAPI GetStringPreference(const char* prefix, const char* key, char* buffer,
                                size_t capacity) {
    PREFERENCE_CALL("GetStringPreference", [&](HostApp& app) -> AIErr {
        RequireArguments(prefix, key, buffer);
        // Needed before the subtraction below: capacity - 1 would wrap round to a huge number, and
        // there would be no room even for the terminating zero.
        if (capacity == 0) return kBadParameterErr;
        const std::string text = Stored(app.preferences().GetString(prefix, key));
        // One byte is kept for the terminating zero. With capacity 4, "abcdef" is copied as "abc"
        // and a zero. The call still returns kNoErr, so text that exactly fills the buffer may
        // have been cut. The limit counts bytes, not characters.
        const size_t copied = std::min(text.size(), capacity - 1);
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
        return kNoErr;
    });
}

AIErr AIAPI PutStringPreference(const char* prefix, const char* key, const char* value) {
    PREFERENCE_CALL("PutStringPreference", [&](HostApp& app) -> AIErr {
        // Must come before the string is built, because a std::string cannot be made from a null
        // pointer and Put checks only the prefix and key.
        RequireArguments(value);
        // Made into a std::string here, so that what is stored is a copy of the text and not the
        // caller's pointer.
        Put(app, prefix, key, std::string(value));
        return kNoErr;
    });
}

// Get and Put alternate for each type, in the order of the interface's struct; the functions are
// matched to its members by position only.
const AIPreferenceSuite kPreferenceSuite = {
    GetBooleanPreference, PutBooleanPreference, GetIntegerPreference, PutIntegerPreference,
    GetRealPreference,    PutRealPreference,    GetStringPreference,  PutStringPreference,
};

}  // namespace

void RegisterPreferenceServices(SuiteRegistry& registry) {
    registry.Add(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &kPreferenceSuite);
}

}  // namespace host
