/*
 * Splits a script line into words and turns words into numbers, answering malformed input with an
 * error text or an empty optional. ParseLine drives a LineReader, whose one position only moves
 * forward: skip blanks, ask whether the rest is raw, stop at the end or a comment, else read a
 * word. ParseNumber and ParseInteger check the spelling by hand before std::from_chars converts
 * it, so the accepted forms do not depend on what from_chars allows.
 */
#include "ScriptParser.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace host::program {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}

    void SkipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    }
    bool AtEnd() const { return at_ >= text_.size() || text_[at_] == '#'; }
    std::string_view Rest() const {
        std::string_view rest = text_.substr(at_);
        while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
        return rest;
    }

    // The next word; false with the error set when it is malformed.
    bool Next(Word& word, std::string& error) {
        word = {};
        // Reads the current character unchecked, so the caller must have found AtEnd() false
        // first, as ParseLine does.
        if (text_[at_] == '"') return Quoted(word, error);
        const size_t start = at_;
        while (at_ < text_.size() && !IsBlank(text_[at_]) && text_[at_] != '#') {
            if (text_[at_] == '"') {
                error =
                    "a quote inside the word " + std::string(text_.substr(start, at_ - start + 1));
                return false;
            }
            ++at_;
        }
        word.text = std::string(text_.substr(start, at_ - start));
        return true;
    }

  private:
    bool Quoted(Word& word, std::string& error) {
        // Steps past the opening quote but keeps its position for the error, which counts columns
        // from 1: a quote at offset 5 is reported as column 6.
        const size_t start = at_++;
        word.quoted = true;
        for (;;) {
            if (at_ >= text_.size()) {
                error = "quoted text starting at column " + std::to_string(start + 1) +
                        " has no closing quote";
                return false;
            }
            const char c = text_[at_++];
            if (c == '"') break;
            // A backslash escapes only a quote or another backslash; before anything else it
            // stays, so `"C:\dir"` gives `C:\dir`.
            if (c == '\\' && at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\\')) {
                word.text += text_[at_++];
                continue;
            }
            word.text += c;
        }
        if (at_ < text_.size() && !IsBlank(text_[at_]) && text_[at_] != '#') {
            error =
                "quoted text must be followed by a blank (column " + std::to_string(at_ + 1) + ")";
            return false;
        }
        return true;
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

ParseResult ParseLine(std::string_view text, int number, const RawRestRule& rawRest) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.size() > kMaxLineLength) return {std::nullopt, "the line is too long"};
    if (text.find('\0') != std::string_view::npos)
        return {std::nullopt, "the line holds a zero byte"};
    ScriptLine line;
    line.number = number;
    LineReader reader(text);
    for (;;) {
        reader.SkipBlanks();
        // Asked before AtEnd so that a `#` in raw text is kept rather than taken as a comment.
        // When nothing follows the words, rest is set to an empty string, not left unset.
        if (rawRest && !line.words.empty() && rawRest(line.words)) {
            line.rest = std::string(reader.Rest());
            break;
        }
        if (reader.AtEnd()) break;
        Word word;
        std::string error;
        if (!reader.Next(word, error)) return {std::nullopt, error};
        line.words.push_back(std::move(word));
    }
    return {std::move(line), {}};
}

std::optional<double> ParseNumber(std::string_view text) {
    std::string_view body = text;
    // from_chars takes no plus sign, so the sign comes off here and a minus is put back at the
    // end; a second sign, as in `+-5`, then fails the digit scan.
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
    size_t digits = 0;
    size_t i = 0;
    while (i < body.size() && IsDigit(body[i])) ++i, ++digits;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && IsDigit(body[i])) ++i, ++digits;
    }
    // Refuses a lone sign or point, which has no digits, and any leftover such as the `e5` in
    // `1e5`.
    if (digits == 0 || i != body.size()) return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != body.data() + body.size() || !std::isfinite(value))
        return std::nullopt;
    return text[0] == '-' ? -value : value;
}

std::optional<int64_t> ParseInteger(std::string_view text, int64_t min, int64_t max) {
    std::string_view body = text;
    const bool negative = !body.empty() && body[0] == '-';
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
    if (body.empty()) return std::nullopt;
    for (char c : body)
        if (!IsDigit(c)) return std::nullopt;
    uint64_t magnitude = 0;
    // A run of digits too long for 64 bits makes from_chars report an error, so it is refused
    // rather than wrapped.
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
    if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
    // Beyond any range a caller asks for; keeps the negation below in range.
    if (magnitude > (uint64_t(1) << 62)) return std::nullopt;
    const int64_t value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    if (value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace host::program
