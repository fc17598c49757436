// The plug-in's doors to the text suites: the AI Text Frame Suite and the AI Font Suite, whose
// failures are the application's, and the text engine's text range, character features and
// font suites, whose failures are the text engine's (TextStatus).
#pragma once

#include "hostcall/HostResult.h"
#include "hostcall/SuitePointers.h"

namespace zorlat {

struct TextFrameCalls {
    static HostResult<AIArtHandle> NewPointText(int16_t placement, AIArtHandle prep,
                                                int32_t orientation, AIRealPoint anchor) {
        AIArtHandle text = nullptr;
        const AIErr code =
            sAITextFrame()->NewPointText(placement, prep, orientation, anchor, &text);
        return {code, text};
    }
    // A new text range over the frame's text, which the caller releases (TextRangeRef::Out).
    static HostStatus GetTextRange(AIArtHandle text, ATETextRangeRef* range) {
        return HostStatus(sAITextFrame()->GetATETextRange(text, range));
    }
};

struct FontCalls {
    // The font of that PostScript name; with substitute, the host's stand-in for a missing one.
    static HostResult<AIFontKey> Find(const char* postscriptName, int32_t technology,
                                      int32_t script, bool substitute) {
        AIFontKey font = nullptr;
        const AIErr code =
            sAIFont()->FindFont(postscriptName, technology, script, substitute ? 1 : 0, &font);
        return {code, font};
    }
    // A new text-engine reference to the font, which the caller releases (TextFontRef::Out).
    static HostStatus TextFont(AIFontKey font, ATEFontRef* textFont) {
        return HostStatus(sAIFont()->FontFromFontKey(font, textFont));
    }
};

struct TextRangeCalls {
    static TextStatus Remove(ATETextRangeRef range) {
        return TextStatus(sATETextRange()->Remove(range));
    }
    // The range grows over what is inserted into it.
    static TextStatus InsertAfter(ATETextRangeRef range, const uint16_t* text, int32_t length) {
        return TextStatus(sATETextRange()->InsertAfter(range, text, length));
    }
    static TextStatus SetLocalCharFeatures(ATETextRangeRef range, ATECharFeaturesRef features) {
        return TextStatus(sATETextRange()->SetLocalCharFeatures(range, features));
    }
    static TextStatus Release(ATETextRangeRef range) {
        return TextStatus(sATETextRange()->Release(range));
    }
};

struct CharFeaturesCalls {
    // A new, empty set of features, which the caller releases (CharFeaturesRef::Out).
    static TextStatus Initialize(ATECharFeaturesRef* features) {
        return TextStatus(sATECharFeatures()->Initialize(features));
    }
    // The features take their own reference to the font.
    static TextStatus SetFont(ATECharFeaturesRef features, ATEFontRef font) {
        return TextStatus(sATECharFeatures()->SetFont(features, font));
    }
    static TextStatus SetFontSize(ATECharFeaturesRef features, float size) {
        return TextStatus(sATECharFeatures()->SetFontSize(features, size));
    }
    static TextStatus Release(ATECharFeaturesRef features) {
        return TextStatus(sATECharFeatures()->Release(features));
    }
};

struct TextFontCalls {
    static TextStatus Release(ATEFontRef font) { return TextStatus(sATEFont()->Release(font)); }
};

}  // namespace zorlat
