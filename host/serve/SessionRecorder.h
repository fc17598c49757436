// What the person did in the page, as a `zorlat-host run` script: each line is what the host
// did for one message, in document points, so replaying the script does the same to the same
// starting document. An answer to a question comes before the line of the action that asked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::serve {

// A number as the script reads it back to the same double: plain decimal, no exponent.
std::string ScriptNumber(double value);
// A word as the script reads it back: quoted (with \" and \\) when it would not stand alone.
std::string ScriptWord(std::string_view text);

class SessionRecorder {
  public:
    // Past this many lines the recording stops and the script says so, so that a long session
    // does not grow without bound.
    static constexpr size_t kMaxLines = 1 << 20;

    // The first lines: how the session began (an `open` or `new`, the settings).
    void Begin(std::vector<std::string> lines);
    // One command, its words already written as the script spells them; raw text after them
    // (an extension's payload) as it stands.
    void Command(const std::vector<std::string>& words,
                 const std::optional<std::string>& rest = std::nullopt);
    // A comment line, for what the replay does by itself.
    void Note(const std::string& text) { Add("# " + text); }
    // A question the plug-in asked during the action now being done was answered so.
    void Answered(bool yes) { answers_.push_back(yes); }

    std::string Script() const;
    size_t lines() const { return lines_.size(); }

  private:
    void Add(std::string line);

    std::vector<std::string> lines_;
    std::vector<bool> answers_;
    bool stopped_ = false;
};

}  // namespace host::serve
