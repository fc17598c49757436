// Horizontal point text: an anchor on the baseline, UTF-16 content and runs of character features.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Geometry.h"
#include "InlineVector.h"
#include "Status.h"

namespace host::model {

struct CharacterFeatures {
    std::string fontName =
        "MyriadPro-Regular";  // PostScript name as requested, even if substituted
    double size = 12.0;       // points
    friend bool operator==(const CharacterFeatures&, const CharacterFeatures&) = default;
};

// The font sizes the host's text takes, in points: the application's own range. A size outside
// it (or not a number) is refused wherever a size is set, in a document file as from a plug-in.
inline constexpr double kMinFontSize = 0.1;
inline constexpr double kMaxFontSize = 1296.0;
inline bool IsAcceptedFontSize(double size) { return size >= kMinFontSize && size <= kMaxFontSize; }

// A partial set of features applied to a range; what is unset stays as it was.
struct FeatureChange {
    std::optional<std::string> fontName;
    std::optional<double> size;
};

struct TextRun {
    size_t length = 0;  // UTF-16 code units
    CharacterFeatures features;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A text of one run (a frame's label) holds it in place, beside the document's arts.
using TextRuns = InlineVector<TextRun, 1>;

// Invariant: the run lengths add up to content.size(); there is always at least one run, so an
// emptied text keeps the features that new text typed into it will take.
class TextData {
  public:
    TextData() : runs_{TextRun{}} {}

    Point anchor;

    const std::u16string& content() const { return content_; }
    const TextRuns& runs() const { return runs_; }

    void Clear();
    // Removes [begin, end); removing everything is Clear, so the first features are kept.
    Status Erase(size_t begin, size_t end);
    // Inserted text takes the features of the character before the position (the first
    // character's when inserting at 0).
    Status Insert(size_t position, std::u16string_view text);
    Status Apply(size_t begin, size_t end, const FeatureChange& change);
    // The features at a position (those of the run holding it; the last run's at the end).
    const CharacterFeatures& FeaturesAt(size_t position) const;

    friend bool operator==(const TextData&, const TextData&) = default;

  private:
    void Merge();
    std::u16string content_;
    TextRuns runs_;
};

// Deterministic stand-in metrics: each character (a surrogate pair counts once) is 0.6 of its
// size wide; a line rises 0.75 of the largest size above the baseline and falls 0.25 below it.
inline constexpr double kCharacterWidthPerSize = 0.6;
inline constexpr double kAscentPerSize = 0.75;
inline constexpr double kDescentPerSize = 0.25;

Rect TextBounds(const TextData& text);

}  // namespace host::model
