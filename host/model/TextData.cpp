/*
 * Edits and measures a text kept as one UTF-16 string beside a list of feature runs that cover it
 * in order. An edit checks its range first, so a refused one changes nothing, then updates the
 * string and the run lengths together. Erase and Apply walk the runs with a running offset, clamp
 * the range to each run and leave it to Merge to drop empty runs and join equal neighbours. Insert
 * only lengthens one run and needs no Merge.
 */
#include "TextData.h"

#include <algorithm>

namespace host::model {

void TextData::Clear() {
    // Copied, not referenced: clearing runs_ destroys the run these features live in.
    CharacterFeatures kept = runs_.front().features;
    content_.clear();
    runs_.clear();
    runs_.push_back(TextRun{0, std::move(kept)});
}

Status TextData::Erase(size_t begin, size_t end) {
    if (begin > end || end > content_.size()) return Status::kBadParameter;
    if (begin == end) return Status::kOk;
    if (begin == 0 && end == content_.size()) {
        Clear();
        return Status::kOk;
    }
    size_t start = 0;
    for (TextRun& run : runs_) {
        const size_t runEnd = start + run.length;
        // Clamping gives this run's share of the range, empty when they do not meet. With runs of
        // 5 and 5, erasing [3, 7) cuts 3 to 5 from the first and 5 to 7 from the second, leaving 3
        // and 3.
        const size_t cutBegin = std::clamp(begin, start, runEnd);
        const size_t cutEnd = std::clamp(end, start, runEnd);
        start = runEnd;
        run.length -= cutEnd - cutBegin;
    }
    content_.erase(begin, end - begin);
    Merge();
    return Status::kOk;
}

Status TextData::Insert(size_t position, std::u16string_view text) {
    if (position > content_.size()) return Status::kBadParameter;
    if (text.empty()) return Status::kOk;
    // The run that holds the character just before the position grows.
    size_t start = 0;
    size_t runIndex = 0;
    if (position > 0) {
        for (; runIndex < runs_.size(); ++runIndex) {
            // A position on a border belongs to the run before it: with runs of 3 and 4, inserting
            // at 3 lengthens the first. Position 0 skips the search and takes run 0.
            if (position <= start + runs_[runIndex].length && runs_[runIndex].length > 0) break;
            start += runs_[runIndex].length;
        }
    }
    runs_[runIndex].length += text.size();
    content_.insert(position, text);
    return Status::kOk;
}

Status TextData::Apply(size_t begin, size_t end, const FeatureChange& change) {
    if (begin > end || end > content_.size()) return Status::kBadParameter;
    auto changed = [&](CharacterFeatures f) {
        if (change.fontName) f.fontName = *change.fontName;
        if (change.size) f.size = *change.size;
        return f;
    };
    if (content_.empty()) {
        // Nothing to cover: the change applies to what will be typed.
        runs_.front().features = changed(runs_.front().features);
        return Status::kOk;
    }
    if (begin == end) return Status::kOk;
    TextRuns result;
    size_t start = 0;
    for (const TextRun& run : runs_) {
        const size_t runEnd = start + run.length;
        const size_t cutBegin = std::clamp(begin, start, runEnd);
        const size_t cutEnd = std::clamp(end, start, runEnd);
        // A run yields up to three pieces: a run of 10 with the range [2, 6) becomes 2 unchanged,
        // 4 changed and 4 unchanged. A run outside the range comes through whole as the first or
        // last piece.
        if (cutBegin > start) result.push_back({cutBegin - start, run.features});
        if (cutEnd > cutBegin) result.push_back({cutEnd - cutBegin, changed(run.features)});
        if (runEnd > cutEnd) result.push_back({runEnd - cutEnd, run.features});
        start = runEnd;
    }
    runs_ = std::move(result);
    Merge();
    return Status::kOk;
}

const CharacterFeatures& TextData::FeaturesAt(size_t position) const {
    size_t start = 0;
    for (const TextRun& run : runs_) {
        // Strictly less, so a border gives the run that starts there, unlike in Insert.
        if (position < start + run.length) return run.features;
        start += run.length;
    }
    return runs_.back().features;
}

void TextData::Merge() {
    // Not reserved: a text that merges to one run keeps it in place.
    TextRuns merged;
    for (TextRun& run : runs_) {
        // An empty run survives only as the sole run of an empty text, where it carries the
        // features for later typing.
        if (run.length == 0 && !(content_.empty() && merged.empty())) continue;
        if (!merged.empty() && merged.back().features == run.features)
            merged.back().length += run.length;
        else
            merged.push_back(std::move(run));
    }
    if (merged.empty()) merged.push_back(TextRun{0, runs_.front().features});
    runs_ = std::move(merged);
}

Rect TextBounds(const TextData& text) {
    const std::u16string& s = text.content();
    double width = 0;
    double largest = 0;
    size_t i = 0;
    for (const TextRun& run : text.runs()) {
        const size_t runEnd = i + run.length;
        for (; i < runEnd; ++i) {
            // A pair is measured at its leading half, with that half's run; an unpaired trailing
            // half still counts as a character.
            const bool trailingHalf = s[i] >= 0xDC00 && s[i] <= 0xDFFF && i > 0 &&
                                      s[i - 1] >= 0xD800 && s[i - 1] <= 0xDBFF;
            if (!trailingHalf) width += kCharacterWidthPerSize * run.features.size;
        }
        largest = std::max(largest, run.features.size);
    }
    if (s.empty()) largest = text.runs().front().features.size;
    return {text.anchor.h, text.anchor.v + kAscentPerSize * largest, text.anchor.h + width,
            text.anchor.v - kDescentPerSize * largest};
}

}  // namespace host::model
