// The script's commands: their names, how many arguments each takes, and what each does to
// the session. A command that a user could not give (a bad argument, a frame that does not
// exist, a click with no document) throws ScriptError; what the plug-in answers is reported
// and the run goes on.
#pragma once

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "AITypes.h"
#include "ScriptParser.h"
#include "ScriptSession.h"

namespace host::program {

// The script is wrong at this line; the message says how.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The application could not be started again (a restart whose start-up failed).
class StartFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class CommandContext {
  public:
    CommandContext(ScriptSession& session, const ScriptLine& line, std::string where,
                   std::ostream& out, std::ostream& err)
        : session_(session), line_(line), where_(std::move(where)), out_(out), err_(err) {}

    ScriptSession& session() { return session_; }
    std::ostream& out() { return out_; }
    // Where `dump` writes its lines: the output unless the run was given a file for them.
    std::ostream& dumps() { return dumps_ ? *dumps_ : out_; }
    void SetDumps(std::ostream* dumps) { dumps_ = dumps; }
    std::ostream& err() { return err_; }
    const std::string& name() const { return line_.words[0].text; }
    // Arguments, counted from 0 after the command's name.
    size_t count() const { return line_.words.size() - 1; }
    const Word& Argument(size_t index) const { return line_.words.at(index + 1); }
    const std::string& Text(size_t index) const { return Argument(index).text; }
    double Number(size_t index) const;
    int64_t Integer(size_t index, int64_t min, int64_t max) const;
    // One of the words given; its index.
    size_t Choice(size_t index, std::initializer_list<std::string_view> words) const;
    const std::optional<std::string>& rest() const { return line_.rest; }

    [[noreturn]] void Fail(const std::string& message) const;
    // Reports a non-zero answer of the plug-in to the action, then a non-zero answer to the
    // notifications that followed it (and forgets that one, so it is told once).
    void Answered(AIErr code);
    // Tells the user something about the run that is not an error.
    void Note(const std::string& message);

  private:
    ScriptSession& session_;
    const ScriptLine& line_;
    std::string where_;
    std::ostream& out_;
    std::ostream& err_;
    std::ostream* dumps_ = nullptr;
};

struct CommandSpec {
    const char* name;
    size_t minArguments;
    size_t maxArguments;
    const char* usage;
    void (*run)(CommandContext&);
};

const std::vector<CommandSpec>& Commands();
const CommandSpec* FindCommand(std::string_view name);
// Whether the rest of a line with these words is raw text (`panel raw EVENT PAYLOAD`).
bool RestIsRaw(const std::vector<Word>& words);

}  // namespace host::program
