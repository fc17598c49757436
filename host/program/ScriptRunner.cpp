/*
 * Runs a script line by line against one session and boils the outcome down to an exit status.
 * RunScript opens the dumps file, starts the session and feeds lines to DoLine until one fails or
 * the input ends; then come the picture, the flush of the dumps and the shutdown, in that order.
 * status keeps the first failure: later steps change it only while it is still kRunSucceeded.
 */
#include "ScriptRunner.h"

#include <fstream>

#include "PlayedPages.h"
#include "ScriptCommands.h"
#include "SvgWriter.h"
#include "TextForOutput.h"

namespace host::program {

namespace {

// Reads and does one line; false when the script is wrong there (the message is on err).
bool DoLine(ScriptSession& session, const std::string& text, int number, const std::string& where,
            std::ostream& out, std::ostream* dumps, std::ostream& err) {
    ParseResult parsed = ParseLine(text, number, RestIsRaw);
    if (!parsed.line) {
        err << where << ": " << parsed.error << "\n";
        return false;
    }
    const ScriptLine& line = *parsed.line;
    if (line.words.empty()) return true;
    const Word& name = line.words[0];
    // A quoted first word is not looked up, so `"tick"` is an unknown command.
    const CommandSpec* spec = name.quoted ? nullptr : FindCommand(name.text);
    if (!spec) {
        err << where << ": unknown command '" << ValidUtf8(name.text) << "'\n";
        return false;
    }
    const size_t arguments = line.words.size() - 1;
    if (arguments < spec->minArguments || arguments > spec->maxArguments) {
        err << where << ": " << spec->name << ": wrong number of arguments; usage: " << spec->usage
            << "\n";
        return false;
    }
    CommandContext context(session, line, where, out, err);
    context.SetDumps(dumps);
    try {
        spec->run(context);
    } catch (const StartFailure&) {
        // StartFailure and ScriptError both derive from std::runtime_error, so they must be caught
        // before it. This one is passed on because it ends the run with kRunFailed, not
        // kScriptFailed.
        throw;
    } catch (const ScriptError& error) {
        err << where << ": " << ValidUtf8(error.what()) << "\n";
        return false;
    } catch (const std::runtime_error& error) {
        // The host refused what the line asks a user to do (no tool chosen, no such menu item).
        err << where << ": " << spec->name << ": " << ValidUtf8(error.what()) << "\n";
        return false;
    }
    // A page whose extension the line opened loads, as it would while the user looks on.
    if (session.running()) LoadOpenedPages(session);
    // Comes after the page loading so that anything sent in answer to a ready event is collected
    // with the same line.
    session.CollectSent();
    return true;
}

}  // namespace

int RunScript(const RunOptions& options, std::istream& script, std::ostream& out,
              std::ostream& err) {
    std::ofstream dumpsFile;
    if (options.dumpsFile) {
        dumpsFile.open(*options.dumpsFile, std::ios::binary | std::ios::trunc);
        if (!dumpsFile) {
            err << "zorlat-host: cannot create " << PathText(*options.dumpsFile) << "\n";
            return kRunFailed;
        }
    }
    std::ostream* dumps = options.dumpsFile ? &dumpsFile : nullptr;
    ScriptSession session(options.session);
    if (!session.Start(err)) return kRunFailed;
    int status = kRunSucceeded;
    std::string text;
    int number = 0;
    try {
        while (status == kRunSucceeded && std::getline(script, text)) {
            ++number;
            const std::string where = options.scriptName + ":" + std::to_string(number);
            if (!DoLine(session, text, number, where, out, dumps, err)) status = kScriptFailed;
        }
    } catch (const StartFailure& failure) {
        err << "zorlat-host: " << failure.what() << "\n";
        return kRunFailed;
    }
    // getline ends the loop both at the end of the input and on a read error; bad() tells the two
    // apart.
    if (status == kRunSucceeded && script.bad()) {
        err << "zorlat-host: cannot read " << options.scriptName << "\n";
        status = kRunFailed;
    }
    // The picture is made only after a wholly successful script, and before Quit, while the
    // session can still give the current document.
    if (status == kRunSucceeded && options.svgFile) {
        if (const model::Document* document = session.app().currentDocument()) {
            model::Outcome written = WriteSvg(*document, *options.svgFile);
            if (!written.ok()) {
                err << "zorlat-host: " << written.message << "\n";
                status = kRunFailed;
            }
        } else {
            err << "zorlat-host: no document is open at the end; no picture written\n";
            status = kRunFailed;
        }
    }
    // Flushing here brings out write errors, such as a full disk, while they can still change the
    // status. It happens after a failed script too.
    if (dumps && !dumpsFile.flush()) {
        err << "zorlat-host: cannot write " << PathText(*options.dumpsFile) << "\n";
        if (status == kRunSucceeded) status = kRunFailed;
    }
    // Quit stands first so that it runs whatever the status; swapping the operands would skip the
    // shutdown after a failed script.
    if (!session.Quit(err) && status == kRunSucceeded) status = kRunFailed;
    if (!session.cleanSoFar() && status == kRunSucceeded) status = kRunFailed;
    return status;
}

}  // namespace host::program
