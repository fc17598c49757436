// The text engine's objects as the host hands them out: text ranges, character feature sets and
// font references. Each is counted in the ledger under its own kind, and a reference the ledger
// does not hold answers kBadHandleErr.
//
// A font reference is the address of the font's entry in the application's font table (entries
// never move), counted once per reference handed out; a font key is the font's table number.
#pragma once

#include <cstddef>
#include <optional>

#include "ATETypes.h"
#include "DocumentHandles.h"
#include "model/Fonts.h"

namespace host {

struct HostTextRange {
    model::ArtId text;
    // UTF-16 units; clamped to the text when the text was shortened through another range.
    size_t begin = 0;
    size_t end = 0;
};

struct HostCharFeatures {
    std::optional<model::FontId> font;
    std::optional<float> size;
};

inline ATEFontRef NewAteFontRef(HostApp& app, model::FontId font) {
    const model::FontInfo* info = model::InstalledFonts().Info(font);
    if (!info) Fail(kBadHandleErr);
    app.ledger().Open(LedgerKind::kAteFont, info, "text-engine font");
    return reinterpret_cast<ATEFontRef>(const_cast<model::FontInfo*>(info));
}

inline const model::FontInfo& ResolveAteFontInfo(HostApp& app, ATEFontRef font) {
    if (!font || !app.ledger().IsOpen(LedgerKind::kAteFont, font)) Fail(kBadHandleErr);
    return *reinterpret_cast<const model::FontInfo*>(font);
}

// The font key of a live font reference.
inline model::FontId ResolveAteFont(HostApp& app, ATEFontRef font) {
    const model::FontInfo& info = ResolveAteFontInfo(app, font);
    // The entry exists, so finding its name again gives its own number.
    return Check(model::InstalledFonts().Find(info.postScriptName, true));
}

inline HostCharFeatures& ResolveCharFeatures(HostApp& app, ATECharFeaturesRef features) {
    return *Resolve<HostCharFeatures>(app, LedgerKind::kCharFeatures, features);
}

inline ATECharFeaturesRef NewCharFeatures(HostApp& app, HostCharFeatures features) {
    auto* object = new HostCharFeatures(features);
    return IssueHandle<ATECharFeaturesRef>(app, LedgerKind::kCharFeatures, object,
                                           "character features");
}

}  // namespace host
