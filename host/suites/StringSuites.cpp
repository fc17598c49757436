// AI Unicode String Suite.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "AIUnicodeStringSuite.h"
#include "CodePage.h"
#include "HostHandles.h"
#include "ReleaseMarks.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"
#include "core/Utf.h"

namespace host {

// Holds text as UTF-16 objects behind ledger handles and converts it at the edges. The New calls
// decode the caller's bytes or units into such an object, and Dispose gives the object back to the
// application's string store. The As calls go the other way: they encode into a new malloc block
// with a terminating zero, which the ledger counts separately from the string. A block therefore
// does not depend on the string it was made from.
char* NewTerminatedBlock(HostApp& app, const std::string& bytes) {
    auto* block = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (!block) Fail(kOutOfMemoryErr);
    std::memcpy(block, bytes.data(), bytes.size());
    block[bytes.size()] = '\0';
    app.ledger().Open(LedgerKind::kBlock, block, "block");
    return block;
}

namespace {

#define STRING_CALL(function, ...) SUITE_CALL(kAIUnicodeStringSuite, function, __VA_ARGS__)

AIErr AIAPI NewFromUTF8(const char* bytes, size_t byteCount, AIUnicodeStringRef* text) {
    STRING_CALL("NewFromUTF8", [&](HostApp& app) -> AIErr {
        RequireArguments(text);
        // Null bytes with a count of 0 make an empty string; null with a larger count is refused.
        if (!bytes && byteCount > 0) return kBadParameterErr;
        auto decoded = Utf8ToUtf16(std::string_view(bytes ? bytes : "", byteCount));
        // Bytes that cannot be decoded make no string, and the output is left as it was.
        if (!decoded) return kBadParameterErr;
        *text = NewHostString(app, std::move(*decoded));
        return kNoErr;
    });
}

// Reads the bytes in the application's code page. AsPlatform encodes with the same setting, so the
// two use one encoding while it is unchanged.
AIErr AIAPI NewFromPlatform(const char* bytes, size_t byteCount, AIUnicodeStringRef* text) {
    STRING_CALL("NewFromPlatform", [&](HostApp& app) -> AIErr {
        RequireArguments(text);
        if (!bytes && byteCount > 0) return kBadParameterErr;
        *text = NewHostString(
            app,
            os::PlatformToUtf16(std::string_view(bytes ? bytes : "", byteCount), app.codePage()));
        return kNoErr;
    });
}

AIErr AIAPI NewFromUTF16(const uint16_t* units, size_t unitCount, AIUnicodeStringRef* text) {
    STRING_CALL("NewFromUTF16", [&](HostApp& app) -> AIErr {
        RequireArguments(text);
        if (!units && unitCount > 0) return kBadParameterErr;
        std::u16string value(unitCount, u'\0');
        // Units are converted one by one because uint16_t and char16_t are distinct types.
        // Surrogates are not checked for pairing.
        for (size_t i = 0; i < unitCount; ++i) value[i] = static_cast<char16_t>(units[i]);
        *text = NewHostString(app, std::move(value));
        return kNoErr;
    });
}

// The new string has its own object and handle, so disposing of either leaves the other usable.
AIErr AIAPI Copy(AIUnicodeStringRef source, AIUnicodeStringRef* copy) {
    STRING_CALL("Copy", [&](HostApp& app) -> AIErr {
        RequireArguments(copy);
        *copy = NewHostString(app, ResolveString(app, source).text);
        return kNoErr;
    });
}

const ReleaseMark kDisposeReleases{kAIUnicodeStringSuite, "Dispose", {LedgerKind::kUnicodeString}};
AIErr AIAPI Dispose(AIUnicodeStringRef text) {
    STRING_CALL("Dispose", [&](HostApp& app) -> AIErr {
        // The object is taken before the close, as the handle no longer resolves afterwards.
        HostString* object = &ResolveString(app, text);
        CloseHandle(app, LedgerKind::kUnicodeString, text);
        // The object goes back to the store it was taken from, not to delete, since NewHostString
        // gets its objects there.
        app.strings().Give(object);
        return kNoErr;
    });
}

// Counts UTF-16 units, not characters: one outside the Basic Multilingual Plane counts as 2.
AIErr AIAPI Length(AIUnicodeStringRef text, size_t* unitCount) {
    STRING_CALL("Length", [&](HostApp& app) -> AIErr {
        RequireArguments(unitCount);
        *unitCount = ResolveString(app, text).text.size();
        return kNoErr;
    });
}

AIErr AIAPI GetUTF16(AIUnicodeStringRef text, uint16_t* units, size_t capacity, size_t* unitCount) {
    STRING_CALL("GetUTF16", [&](HostApp& app) -> AIErr {
        RequireArguments(unitCount);
        // Null units with capacity 0 are allowed, so a caller can ask for the length first and
        // then call again with a large enough buffer.
        if (!units && capacity > 0) return kBadParameterErr;
        const std::u16string& value = ResolveString(app, text).text;
        // Copies what fits but reports the full length: with 5 units and capacity 3, 3 are copied
        // and unitCount is 5. A unitCount above the capacity thus means the text was cut. No
        // terminating zero is added.
        size_t copied = std::min(capacity, value.size());
        for (size_t i = 0; i < copied; ++i) units[i] = value[i];
        *unitCount = value.size();
        return kNoErr;
    });
}

AIErr AIAPI AsUTF8(AIUnicodeStringRef text, char** block, size_t* byteCount) {
    STRING_CALL("AsUTF8", [&](HostApp& app) -> AIErr {
        RequireArguments(block);
        std::string bytes = Utf16ToUtf8(ResolveString(app, text).text);
        *block = NewTerminatedBlock(app, bytes);
        // The count is optional and leaves out the terminating zero. It is the only true length if
        // the text itself contains zeros.
        if (byteCount) *byteCount = bytes.size();
        return kNoErr;
    });
}

AIErr AIAPI AsPlatform(AIUnicodeStringRef text, char** block, size_t* byteCount) {
    STRING_CALL("AsPlatform", [&](HostApp& app) -> AIErr {
        RequireArguments(block);
        std::string bytes = os::Utf16ToPlatform(ResolveString(app, text).text, app.codePage());
        *block = NewTerminatedBlock(app, bytes);
        if (byteCount) *byteCount = bytes.size();
        return kNoErr;
    });
}

AIErr AIAPI Compare(AIUnicodeStringRef a, AIUnicodeStringRef b, int32_t* order) {
    STRING_CALL("Compare", [&](HostApp& app) -> AIErr {
        RequireArguments(order);
        // Compares unit by unit, without regard to language or case. The size of the library's
        // result is unspecified, so only its sign is passed on, as -1, 0 or 1.
        int result = ResolveString(app, a).text.compare(ResolveString(app, b).text);
        *order = result < 0 ? -1 : (result > 0 ? 1 : 0);
        return kNoErr;
    });
}

// The entries are matched by position, so their order must follow the members of the suite's
// structure.
const AIUnicodeStringSuite kUnicodeStringSuite = {
    NewFromUTF8, NewFromPlatform, NewFromUTF16, Copy,       Dispose,
    Length,      GetUTF16,        AsUTF8,       AsPlatform, Compare};

}  // namespace

void RegisterStringServices(SuiteRegistry& registry) {
    registry.Add(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion, &kUnicodeStringSuite);
}

}  // namespace host
