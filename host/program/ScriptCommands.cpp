/*
 * Ties command names to argument bounds, usage texts and handlers, and gives the handlers their
 * way to read words and report. The readers of CommandContext throw ScriptError on a bad word,
 * which ends the handler at that point. A non-zero answer from the plug-in takes another path:
 * Answered writes it as a note on the error stream and returns, so the handler goes on.
 */
#include "ScriptCommands.h"

#include "CommandHandlers.h"
#include "ExtensionRuntime.h"
#include "Interaction.h"
#include "PluginTexts.h"
#include "StateDump.h"
#include "StateReport.h"
#include "TextForOutput.h"

namespace host::program {

// --- the context ---

double CommandContext::Number(size_t index) const {
    const Word& word = Argument(index);
    // A quoted word is refused before parsing, so `"12"` is text and never a number. Fail does not
    // return, so the value below is present.
    std::optional<double> value = word.quoted ? std::nullopt : ParseNumber(word.text);
    if (!value) Fail("'" + word.text + "' is not a number");
    return *value;
}

int64_t CommandContext::Integer(size_t index, int64_t min, int64_t max) const {
    const Word& word = Argument(index);
    std::optional<int64_t> value = word.quoted ? std::nullopt : ParseInteger(word.text, min, max);
    if (!value)
        Fail("'" + word.text + "' is not a whole number from " + std::to_string(min) + " to " +
             std::to_string(max));
    return *value;
}

size_t CommandContext::Choice(size_t index, std::initializer_list<std::string_view> words) const {
    const std::string& given = Text(index);
    size_t i = 0;
    std::string expected;
    for (std::string_view word : words) {
        if (given == word) return i;
        // The index before the increment decides the joint: for off and on, the message for
        // `maybe` ends in `is not off or on`.
        expected += (i++ ? " or " : "") + std::string(word);
    }
    Fail("'" + given + "' is not " + expected);
}

void CommandContext::Fail(const std::string& message) const {
    throw ScriptError(name() + ": " + message);
}

void CommandContext::Answered(AIErr code) {
    if (code != kNoErr) Note("the plug-in answered " + CodeText(code));
    // Without an application there is no notification result to read; app() dereferences the
    // pointer that running() tests.
    if (!session_.running()) return;
    // A reference, so the reset below clears the application's own record and the next command
    // does not report the same answer again.
    AIErr& notified = session_.app().interaction().notificationResult();
    if (notified != kNoErr)
        Note("the plug-in answered " + CodeText(notified) + " to a notification");
    notified = kNoErr;
}

void CommandContext::Note(const std::string& message) {
    err_ << where_ << ": " << name() << ": " << message << "\n";
}

// --- the table ---

const std::vector<CommandSpec>& Commands() {
    using namespace commands;
    // The bounds count the words after the name and span the forms of a command: `panel update`
    // with its item, ID and four numbers makes 7. The table is built once and kept, so the
    // pointers FindCommand returns stay valid.
    static const std::vector<CommandSpec> table = {
        {"new", 0, 0, "new", New},
        {"open", 1, 1, "open PATH", Open},
        {"save", 0, 1, "save [PATH]", Save},
        {"save-as", 1, 1, "save-as PATH", SaveAs},
        {"close", 0, 1, "close [N]", Close},
        {"document", 1, 1, "document N", WindowDocument},
        {"layer", 1, 3, "layer TITLE [hidden] [locked]", Layer},
        {"rect", 4, 4, "rect L T R B", Rect},
        {"select-frame", 1, 1, "select-frame ID", SelectFrame},
        {"deselect", 0, 0, "deselect", Deselect},
        {"delete-frame", 1, 1, "delete-frame ID", DeleteFrame},
        {"move-frame", 3, 3, "move-frame ID DX DY", MoveFrame},
        {"isolation", 1, 1, "isolation on|off", Isolation},
        {"delete", 0, 0, "delete", DeleteSelection},
        {"undo", 0, 0, "undo", Undo},
        {"redo", 0, 0, "redo", Redo},
        {"open-panel", 0, 0, "open-panel", OpenPanel},
        {"close-panel", 0, 0, "close-panel", ClosePanel},
        {"tool", 0, 0, "tool", Tool},
        {"tool-off", 0, 0, "tool-off", ToolOff},
        {"hover", 2, 2, "hover X Y", Hover},
        {"drag", 4, 5, "drag X1 Y1 X2 Y2 [STEPS]", Drag},
        {"click", 2, 2, "click X Y", Click},
        {"double-click", 2, 2, "double-click X Y", DoubleClick},
        {"press", 2, 2, "press X Y", Press},
        {"release", 2, 2, "release X Y", Release},
        {"cancel-press", 0, 0, "cancel-press", CancelPress},
        {"isolate-at", 2, 2, "isolate-at X Y", IsolateAt},
        {"zoom", 1, 1, "zoom Z", Zoom},
        {"update-menus", 0, 0, "update-menus", UpdateMenus},
        {"answer", 1, 1, "answer yes|no", Answer},
        {"dialog", 1, 2, "dialog W H | dialog cancel | dialog raw EVENT PAYLOAD", Dialog},
        {"close-dialog", 0, 0, "close-dialog", CloseDialog},
        {"panel", 1, 7,
         "panel update ITEM ID X Y W H | panel hide true|false | panel select ITEM | "
         "panel raw EVENT PAYLOAD",
         Panel},
        {"tick", 0, 1, "tick [N]", Tick},
        {"snap", 1, 1, "snap on|off", Snap},
        {"codepage", 1, 1, "codepage utf8|932", CodePage},
        {"restart", 0, 0, "restart", Restart},
        {"dump", 0, 0, "dump", Dump},
        {"show-panel", 0, 0, "show-panel", ShowPanel},
        {"report", 0, 0, "report", Report},
        {"fault", 1, 3, "fault SUITE/FUNCTION next|always [CODE] | fault clear", Fault},
        {"calls", 0, 0, "calls", Calls},
        {"judge", 0, 0, "judge", Judge},
    };
    return table;
}

const CommandSpec* FindCommand(std::string_view name) {
    for (const CommandSpec& spec : Commands())
        if (name == spec.name) return &spec;
    return nullptr;
}

bool RestIsRaw(const std::vector<Word>& words) {
    // Three words are the command, `raw` and the event, so the rule holds just when the payload
    // comes next, and its quotes and `#` stay as written. The event word may be quoted; the first
    // two may not.
    return words.size() == 3 && !words[0].quoted &&
           (words[0].text == "panel" || words[0].text == "dialog") && !words[1].quoted &&
           words[1].text == "raw";
}

// --- the application and its settings ---

namespace commands {

void Answer(CommandContext& c) {
    c.session().app().plannedAnswers().push_back(c.Choice(0, {"no", "yes"}) == 1);
}

void Tick(CommandContext& c) {
    const int64_t periods = c.count() ? c.Integer(0, 0, 100000) : 1;
    UserActions user = c.session().actions();
    // Each period reports its own answer, and a non-zero one does not end the loop; `tick 0` does
    // nothing.
    for (int64_t i = 0; i < periods; ++i) c.Answered(user.TimerTick());
}

void Snap(CommandContext& c) {
    SnapSettings& snapping = c.session().app().interaction().snapping();
    const bool on = c.Choice(0, {"off", "on"}) == 1;
    snapping.toPoints = on;
    // Off clears both kinds of snapping, while on sets points alone and leaves the grid as it was.
    if (!on) snapping.toGrid = false;
}

void CodePage(CommandContext& c) {
    c.session().app().SetCodePage(c.Choice(0, {"utf8", "932"}) == 0 ? os::CodePage::kUtf8
                                                                    : os::CodePage::kShiftJis);
}

void Restart(CommandContext& c) {
    // False covers two outcomes, told apart by whether an application is there afterwards. None
    // means the start failed, which is no error of the script and so not a ScriptError; otherwise
    // a note is enough.
    if (!c.session().Restart(c.err())) {
        if (!c.session().running()) throw StartFailure("the application did not start again");
        c.Note("the plug-in did not shut down cleanly");
    }
}

// DumpState takes the sent events out of the session, so a dump changes what the next one lists.
// The flush hands over the whole line before the next command runs.
void Dump(CommandContext& c) { c.dumps() << DumpState(c.session()) << "\n" << std::flush; }

void Report(CommandContext& c) { c.out() << ReportState(c.session()) << std::flush; }

void ShowPanel(CommandContext& c) {
    // These rows are what the page received, not the document's frames, so the two can differ.
    const std::vector<std::string> rows = c.session().mirror().shownRows();
    const bool open = c.session().app().extensions().IsOpen(kPanelExtensionId);
    c.out() << "panel (" << (open ? "open" : "closed") << "), " << rows.size()
            << (rows.size() == 1 ? " frame" : " frames") << (rows.empty() ? "\n" : ":\n");
    for (const std::string& row : rows) c.out() << "  " << ValidUtf8(row) << "\n";
    c.out() << std::flush;
}

}  // namespace commands

}  // namespace host::program
