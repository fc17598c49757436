// A tester's commands: failing host calls on purpose, listing what the plug-in has called, and
// the verdict on the document.
#include <map>

#include "CommandHandlers.h"
#include "DocumentJudge.h"

namespace host::program::commands {

namespace {

// Used when the command gives no code of its own.
constexpr AIErr kDefaultFaultCode = AI_FOURCC('F', 'A', 'L', 'T');

// Four printable ASCII characters as the host's four-character code.
AIErr FaultCode(CommandContext& c, size_t index) {
    const std::string& text = c.Text(index);
    bool printable = text.size() == 4;
    for (char ch : text) printable = printable && ch >= 0x20 && ch < 0x7f;
    // The four index reads below count on Fail not returning when the text has another length.
    if (!printable) c.Fail("'" + text + "' is not a code of four characters, such as FALT");
    return static_cast<AIErr>(AI_FOURCC(text[0], text[1], text[2], text[3]));
}

}  // namespace

void Fault(CommandContext& c) {
    Faults& faults = c.session().app().faults();
    // Only the unquoted word is the keyword; in quotes it is taken as a function name like any
    // other text.
    if (c.Text(0) == "clear" && !c.Argument(0).quoted) {
        if (c.count() != 1) c.Fail("usage: fault clear");
        faults.Clear();
        return;
    }
    if (c.count() < 2) c.Fail("usage: fault SUITE/FUNCTION next|always [CODE] | fault clear");
    const std::string& name = c.Text(0);
    // Splits at the last slash, so a suite name may hold slashes itself: "A/B/C" gives suite "A/B"
    // and function "C". An empty part on either side is refused.
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size())
        c.Fail("'" + name + "' is not SUITE/FUNCTION, such as \"AI Art Suite/NewArt\"");
    const std::string suite = name.substr(0, slash);
    const std::string function = name.substr(slash + 1);
    const FaultMode mode =
        c.Choice(1, {"next", "always"}) == 0 ? FaultMode::kOnce : FaultMode::kFromThenOn;
    const AIErr code = c.count() > 2 ? FaultCode(c, 2) : kDefaultFaultCode;
    // Only a note, because a function not called yet may still be called later; the fault is set
    // all the same.
    if (faults.Calls(suite, function) == 0)
        c.Note("'" + name + "' has not been called so far; the fault waits for its first call");
    // Comes after every argument check, so a mistyped command leaves the faults as they were.
    faults.FailFunction(suite, function, 1, code, mode);
}

void Calls(CommandContext& c) {
    const Faults& faults = c.session().app().faults();
    const std::vector<FunctionCalls> called = faults.CalledFunctions();
    // Puts the total of calls before the number of distinct functions, as in "host calls: 12, 3
    // functions, 1 failed on purpose:". The last part appears only when a fault has struck.
    c.out() << "host calls: " << faults.Calls() << ", " << called.size()
            << (called.size() == 1 ? " function" : " functions")
            << (faults.Injected() ? ", " + std::to_string(faults.Injected()) + " failed on purpose"
                                  : std::string())
            << (called.empty() ? "\n" : ":\n");
    for (const FunctionCalls& f : called)
        c.out() << "  " << f.suite << "/" << f.function << "  " << f.calls << "\n";
    c.out() << std::flush;
}

void Judge(CommandContext& c) {
    HostApp& app = c.session().app();
    const DocumentState state = ReadDocumentState(app);
    if (!state.hasDocument) {
        c.out() << "judge: no document\n";
    } else {
        // The empty earlier state has no counter, so the rule that the counter never goes down
        // does not apply here; the state is judged on its own. IDs typed in this session are
        // passed along as exempt from the sharing and counter rules.
        const std::vector<std::string> problems =
            CheckDocumentState(state, c.session().typedIds(), DocumentState{});
        if (problems.empty())
            c.out() << "judge: sound\n";
        else
            c.out() << "judge: " << problems.size()
                    << (problems.size() == 1 ? " problem:\n" : " problems:\n");
        for (const std::string& problem : problems) c.out() << "  " << problem << "\n";
    }
    // The ledger belongs to the application, not the document, so its totals are printed even when
    // no document is open.
    const std::map<LedgerKind, int64_t> totals = app.ledger().Totals();
    c.out() << "outstanding: " << app.ledger().Outstanding();
    // Doubles as a flag: it turns into a comma after the first kind printed, and the last line
    // closes the bracket only if that happened. Counts of 2, 0 and 1 print two entries in one
    // bracket; all zeros print no bracket.
    const char* separator = " (";
    for (const auto& [kind, count] : totals) {
        if (count == 0) continue;
        c.out() << separator << LedgerKindName(kind) << " " << count;
        separator = ", ";
    }
    c.out() << (separator[0] == ',' ? ")\n" : "\n") << std::flush;
}

}  // namespace host::program::commands
