// Reading a script: lines into words, and words into numbers. A script is outside input, so
// every malformed line has a defined answer (an error text) and nothing here throws.
//
// A line is words separated by blanks or tabs; `#` outside quotes starts a comment. A word that
// begins with `"` runs to the next unescaped `"`, with `\"` and `\\` standing for `"` and `\`;
// it must be followed by a blank, a comment or the end of the line. A line may also end in raw
// text, taken as it stands (see ParseLine).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::program {

struct Word {
    std::string text;
    bool quoted = false;
};

struct ScriptLine {
    int number = 0;
    std::vector<Word> words;  // empty for a blank or comment line
    // The raw rest of the line after the words, when the syntax asked for it (see ParseLine).
    std::optional<std::string> rest;
};

// The longest line read; longer ones are refused rather than held.
inline constexpr size_t kMaxLineLength = 1 << 20;

// Decides, from the words read so far, that the rest of the line is raw text: everything after
// the blanks that follow the last word, up to the end of the line, trailing blanks removed.
using RawRestRule = std::function<bool(const std::vector<Word>&)>;

struct ParseResult {
    std::optional<ScriptLine> line;
    std::string error;  // set when line is empty
};

// One line, without its line break (a trailing carriage return is dropped).
ParseResult ParseLine(std::string_view text, int number, const RawRestRule& rawRest = {});

// A decimal number: an optional sign, digits, and an optional fraction (`12`, `-3.5`, `+0.25`,
// `.5`, `7.`); no exponent, no blanks, and the value must be finite. Nothing for anything else.
std::optional<double> ParseNumber(std::string_view text);
// An integer: an optional sign and digits, within [min, max].
std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max);

}  // namespace host::program
