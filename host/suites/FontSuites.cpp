// AI Font Suite and ATE Font Suite: the application's font table, found by PostScript name with
// substitution of a missing font, and the text engine's references to its fonts.
#include <algorithm>
#include <cstring>

#include "AIFontSuite.h"
#include "ATEFontSuite.h"
#include "ReleaseMarks.h"
#include "SuiteCall.h"
#include "SuiteFamilies.h"
#include "TextObjects.h"

namespace host {

namespace {

// The key is the font id itself, widened to a pointer. Nothing is allocated or entered in the
// ledger, so a key needs no release.
AIFontKey FontKeyOf(model::FontId font) {
    return reinterpret_cast<AIFontKey>(static_cast<uintptr_t>(font));
}

const model::FontInfo& ResolveFontKey(AIFontKey key) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(key);
    // The range test comes before the narrowing cast. With a 32-bit id, 0x100000005 would
    // otherwise be cut to 5 and name a different font.
    const model::FontInfo* info =
        value <= UINT32_MAX ? model::InstalledFonts().Info(static_cast<model::FontId>(value))
                            : nullptr;
    if (!info) Fail(kBadHandleErr);
    return *info;
}

#define FONT_CALL(function, ...) SUITE_CALL(kAIFontSuite, function, __VA_ARGS__)

// Every installed font serves every technology and script: the stand-in has no others.
AIErr AIAPI FindFont(const char* postscriptName, int32_t /*technology*/, int32_t /*script*/,
                     AIBoolean substitute, AIFontKey* font) {
    FONT_CALL("FindFont", [&](HostApp&) -> AIErr {
        RequireArguments(postscriptName, font);
        model::Result<model::FontId> found =
            model::InstalledFonts().Find(postscriptName, substitute != 0);
        // On failure the caller's key is left unwritten.
        if (!found.ok()) return CodeOf(found.status());
        *font = FontKeyOf(found.value());
        return kNoErr;
    });
}

AIErr AIAPI FontFromFontKey(AIFontKey font, ATEFontRef* ateFont) {
    FONT_CALL("FontFromFontKey", [&](HostApp& app) -> AIErr {
        RequireArguments(ateFont);
        // Called for its check alone: the cast below would turn an unknown key into a reference
        // without complaint.
        ResolveFontKey(font);
        *ateFont =
            NewAteFontRef(app, static_cast<model::FontId>(reinterpret_cast<uintptr_t>(font)));
        return kNoErr;
    });
}

AIErr AIAPI FontKeyFromFont(ATEFontRef ateFont, AIFontKey* font) {
    FONT_CALL("FontKeyFromFont", [&](HostApp& app) -> AIErr {
        RequireArguments(font);
        *font = FontKeyOf(ResolveAteFont(app, ateFont));
        return kNoErr;
    });
}

AIErr AIAPI GetPostScriptFontName(AIFontKey font, char* name, size_t capacity) {
    FONT_CALL("GetPostScriptFontName", [&](HostApp&) -> AIErr {
        RequireArguments(name);
        // There would be no room for the terminator, and capacity - 1 below would wrap round to
        // the largest size_t, so the whole name would be copied.
        if (capacity == 0) return kBadParameterErr;
        const std::string& text = ResolveFontKey(font).postScriptName;
        // A long name is cut without an error. With capacity 8, "Helvetica" (9 bytes) gives min(9,
        // 7) = 7, so "Helveti" is copied and the terminator goes to name[7].
        const size_t copied = std::min(text.size(), capacity - 1);
        std::memcpy(name, text.data(), copied);
        name[copied] = '\0';
        return kNoErr;
    });
}

const AIFontSuite kFontSuite = {FindFont, FontFromFontKey, FontKeyFromFont, GetPostScriptFontName};

const ReleaseMark kAteFontReleaseReleases{kATEFontSuite, "Release", {LedgerKind::kAteFont}};
ATEErr AIAPI AteFontRelease(ATEFontRef font) {
    SUITE_CALL(kATEFontSuite, "Release", [&](HostApp& app) -> AIErr {
        // The reference must resolve before its entry is closed; the font information returned is
        // not used.
        ResolveAteFontInfo(app, font);
        // Closes the ledger entry and deletes nothing here, unlike the release of a hit reference.
        app.ledger().Close(LedgerKind::kAteFont, font);
        return kNoErr;
    });
}

const ATEFontSuite kAteFontSuite = {AteFontRelease};

}  // namespace

// The two suites are registered together because font keys and text engine references convert into
// each other through the functions above.
void RegisterFontServices(SuiteRegistry& registry) {
    registry.Add(kAIFontSuite, kAIFontSuiteVersion, &kFontSuite);
    registry.Add(kATEFontSuite, kATEFontSuiteVersion, &kAteFontSuite);
}

}  // namespace host
