#include "SessionRecorder.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace host::serve {

std::string ScriptNumber(double value) {
    if (!std::isfinite(value)) return "0";
    // Shortest fixed digits that read back as the same double; no exponent, which the script
    // does not read.
    char text[400];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    return std::string(text, end);
}

std::string ScriptWord(std::string_view text) {
    bool plain = !text.empty() && text.front() != '"';
    for (char ch : text)
        if (ch == ' ' || ch == '\t' || ch == '#' || ch == '"' || ch == '\\' || ch == '\r' ||
            ch == '\n')
            plain = false;
    if (plain) return std::string(text);
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') quoted += '\\';
        quoted += ch;
    }
    return quoted + "\"";
}

void SessionRecorder::Begin(std::vector<std::string> lines) {
    lines_.clear();
    answers_.clear();
    stopped_ = false;
    for (std::string& line : lines) Add(std::move(line));
}

void SessionRecorder::Command(const std::vector<std::string>& words,
                              const std::optional<std::string>& rest) {
    for (bool yes : answers_) Add(yes ? "answer yes" : "answer no");
    answers_.clear();
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    if (rest) {
        // The script takes raw text to the end of its line, blanks around it removed: text that
        // would not come back the same is not replayable, and the script says so.
        const bool fits = rest->find_first_of("\r\n") == std::string::npos &&
                          (rest->empty() || (rest->front() != ' ' && rest->front() != '\t' &&
                                             rest->back() != ' ' && rest->back() != '\t'));
        if (!fits) {
            Add("# not replayable (text on more than one line or with blanks at its ends): " +
                line);
            return;
        }
        line += " " + *rest;
    }
    Add(std::move(line));
}

void SessionRecorder::Add(std::string line) {
    if (stopped_) return;
    if (lines_.size() + 1 >= kMaxLines) {
        lines_.push_back("# the recording stopped here: the session went on past " +
                         std::to_string(kMaxLines) + " lines");
        stopped_ = true;
        return;
    }
    lines_.push_back(std::move(line));
}

std::string SessionRecorder::Script() const {
    std::string text =
        "# recorded by zorlat-host serve: replay with zorlat-host run, in the documents folder\n";
    for (const std::string& line : lines_) text += line + "\n";
    return text;
}

}  // namespace host::serve
