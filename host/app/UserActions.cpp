/*
 * Plays the user's part: turns menu choices, tool gestures, edits, document commands and timer
 * ticks into changes of the host's state and messages to plug-ins. Most entry points check what
 * they need, throwing std::runtime_error when it is missing, and then hold an ActionScope. Scopes
 * nest by a shared depth counter, and only the outermost opens the undo transaction and sends the
 * change notifiers. A pointer gesture spans several calls instead: Press begins the action, and
 * Release or CancelPress must end it. Errors from plug-ins are returned, the first one winning,
 * while the result of notifiers is kept apart in notificationResult.
 */
#include "UserActions.h"

#include <stdexcept>

#include "AIMenuSuite.h"
#include "AITimerSuite.h"
#include "AIToolSuite.h"
#include "ArtEdits.h"
#include "ExtensionRuntime.h"
#include "HostApp.h"
#include "HostTools.h"
#include "Interaction.h"
#include "SPCallers.h"

namespace host {

namespace {

[[noreturn]] void Refuse(const std::string& what) { throw std::runtime_error(what); }

// Later failures do not replace the first: kNoErr, 5, 7 leaves 5. The result is an argument, so
// the call producing it has run whatever came before, and one failing plug-in does not keep the
// next from its message.
void Keep(AIErr& first, AIErr result) {
    if (first == kNoErr) first = result;
}

AIRealPoint ToAI(model::Point p) { return {p.h, p.v}; }

}  // namespace

// Brackets one user action: the outermost opens the undo transaction and, when it ends,
// reports what the action changed.
class UserActions::ActionScope {
  public:
    explicit ActionScope(UserActions& actions) : actions_(actions) { actions_.BeginAction(); }
    // Runs on an exception too, so a Refuse inside a scope still closes the transaction and brings
    // the depth back down. Changes made before the throw are kept and reported.
    ~ActionScope() { actions_.EndAction(); }
    // A copy would call EndAction a second time for one BeginAction and end an enclosing action
    // too early.
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

  private:
    UserActions& actions_;
};

// Each call needs one EndAction, nested or not, because the depth goes up before the early return.
// DrawRectangle shows the count: its scope makes it 1, ChooseTool 2 and back to 1, Press 2,
// Release 1, and the end of the scope 0, so all of it is one transaction.
void UserActions::BeginAction() {
    Interaction& interaction = app_.interaction();
    if (interaction.actionDepth()++ > 0) return;
    // What tests and scripts changed directly is their set-up, not the user's doing.
    interaction.AcceptChanges(app_.currentDocument());
    interaction.transactions().Begin(app_.currentDocument(), app_.documents());
    interaction.notificationResult() = kNoErr;
}

void UserActions::EndAction() {
    Interaction& interaction = app_.interaction();
    if (--interaction.actionDepth() > 0) return;
    interaction.transactions().End(app_.documents());
    // Asks the document that is current now, which after a new, open, activate or close may be
    // another than the one the transaction began in.
    const model::DocumentChanges changes = interaction.PollChanges(app_.currentDocument());
    AIErr first = kNoErr;
    if (changes.content) Keep(first, app_.Notify(kAIDocumentChangedNotifier));
    if (changes.selection) Keep(first, app_.Notify(kAIArtSelectionChangedNotifier));
    // Changes the plug-ins make while told about this action belong to it and are not reported
    // again, which also keeps a plug-in that reacts to its own change from looping.
    interaction.AcceptChanges(app_.currentDocument());
    interaction.notificationResult() = first;
}

AIErr UserActions::notificationResult() const { return app_.interaction().notificationResult(); }

// Callers use it before they open a scope, so a refusal leaves no action behind. The action's name
// starts the message, as in "pressing: no document is open".
model::Document& UserActions::RequireDocument(const char* action) {
    model::Document* document = app_.currentDocument();
    if (!document) Refuse(std::string(action) + ": no document is open");
    return *document;
}

// --- the application ---

AIErr UserActions::StartApplication() {
    // Startup errors are returned and notifier errors go to notificationResult, so a caller can
    // tell them apart. A plug-in that fails to start does not stop the ones after it.
    AIErr first = kNoErr;
    for (const auto& plugin : app_.plugins())
        if (!plugin->started && plugin->main) Keep(first, app_.Startup(*plugin));
    AIErr notified = app_.Notify(kAIApplicationStartedNotifier);
    Keep(notified, app_.Notify(kAICSXSPlugPlugSetupCompleteNotifier));
    app_.interaction().notificationResult() = notified;
    return first;
}

AIErr UserActions::QuitApplication() {
    // Goes out before the shutdowns, while the plug-ins are still started and can react to it.
    app_.interaction().notificationResult() = app_.Notify(kAIApplicationShutdownNotifier);
    AIErr first = kNoErr;
    const auto& plugins = app_.plugins();
    // Backwards through the list, so a plug-in is shut down before those listed ahead of it.
    for (auto it = plugins.rbegin(); it != plugins.rend(); ++it)
        if ((*it)->started) Keep(first, app_.Shutdown(**it));
    return first;
}

// --- menus ---

AIErr UserActions::UpdateMenus() {
    AIErr first = kNoErr;
    const auto& items = app_.interaction().menus().items();
    // Indexing: an update handler may add items.
    for (size_t i = 0; i < items.size(); ++i) {
        MenuItemRecord& item = *items[i];
        if (!(item.options & kMenuItemWantsUpdateOption) || !item.plugin->started) continue;
        AIMenuMessage message{};
        message.menuItem = item.Handle();
        Keep(first, app_.Send(*item.plugin, kCallerAIMenu, kSelectorAIUpdateMenuItem, &message));
    }
    return first;
}

AIErr UserActions::ChooseMenuItem(std::string_view key) {
    MenuItemRecord* item = app_.interaction().menus().FindItem(key);
    if (!item) Refuse("no menu item with the key " + std::string(key));
    // Comes before the checks below, since an update handler may enable or disable this very item.
    // It also comes before the scope, so what the handlers do is not part of the chosen command.
    // Their errors are dropped here.
    UpdateMenus();
    if (item->submenu) Refuse("menu item " + std::string(key) + " opens a submenu");
    if (!item->enabled && !(item->options & kMenuItemIgnoreDisableOption))
        Refuse("menu item " + std::string(key) + " is disabled");
    ActionScope scope(*this);
    AIMenuMessage message{};
    message.menuItem = item->Handle();
    return app_.Send(*item->plugin, kCallerAIMenu, kSelectorAIGoMenuItem, &message);
}

// --- tools ---

AIErr UserActions::SelectTool(HostApp& app, ToolRecord& tool) {
    // Opens no scope of its own; ChooseTool supplies one. The old tool hears of its deselection
    // while it is still the selected one, and the new tool is told only once the toolbox names it.
    // Choosing the present tool again sends nothing.
    Toolbox& tools = app.interaction().tools();
    ToolRecord* previous = tools.selected();
    if (previous == &tool) return kNoErr;
    UserActions actions(app);
    AIErr first = kNoErr;
    app.interaction().press().reset();
    // The next pointer move asks the new tool for its cursor; until then the host's own shows.
    app.interaction().cursorResource() = 0;
    if (previous && previous->plugin)
        Keep(first, actions.SendTool(*previous, kSelectorAIDeselectTool, {}, 0));
    tools.SetSelected(&tool);
    if (tool.plugin) Keep(first, actions.SendTool(tool, kSelectorAISelectTool, {}, 0));
    return first;
}

AIErr UserActions::ChooseTool(std::string_view name) {
    ToolRecord* tool = app_.interaction().tools().FindByName(name);
    if (!tool) Refuse("no tool named " + std::string(name));
    ActionScope scope(*this);
    return SelectTool(app_, *tool);
}

// A host tool, or a plug-in without an entry point, counts as success. The message carries the
// place twice: the cursor in artwork points and the event in window coordinates. With no document
// there is no view to convert by, and both hold the same numbers.
AIErr UserActions::SendTool(ToolRecord& tool, const char* selector, model::Point where,
                            int32_t modifiers) {
    if (!tool.plugin || !tool.plugin->main) return kNoErr;
    AIEvent event{};
    // Multiplying first keeps parts of a second: at 60 ticks a second, 30 units give 500, where an
    // integer division first would give 0.
    event.when = app_.interaction().timers().now() * 1000 / kTicksPerSecond;
    event.where = ToAI(where);
    if (model::Document* document = app_.currentDocument())
        event.where = ToAI(app_.interaction().views().ViewOf(*document).ToWindow(where));
    event.modifiers = modifiers;
    AIToolMessage message{};
    message.tool = tool.Handle();
    message.cursor = ToAI(where);
    // Release clears the press only after its message, so the mouse-up still reports full
    // pressure.
    message.pressure = app_.interaction().press() ? 1.0 : 0.0;
    message.event = &event;
    return app_.Send(*tool.plugin, kCallerAITool, selector, &message);
}

AIErr UserActions::MovePointer(model::Point where, int32_t modifiers) {
    if (app_.interaction().press()) return DragTo(where, modifiers);
    // Every move starts from the host's own cursor; a tool that tracks the cursor sets its own.
    app_.interaction().cursorResource() = 0;
    ToolRecord* tool = app_.interaction().tools().selected();
    // Only a tool that asked to track the cursor needs a document; for the others a move without
    // one succeeds quietly.
    if (!tool || !(tool->options & kToolWantsToTrackCursorOption)) return kNoErr;
    RequireDocument("moving the pointer");
    ActionScope scope(*this);
    return SendTool(*tool, kSelectorAITrackToolCursor, where, modifiers);
}

// The refusals come before BeginAction, so they leave nothing open. An error returned by the
// plug-in is different: the press stays down, and the caller still has to release or cancel it.
AIErr UserActions::Press(model::Point where, int32_t modifiers) {
    Interaction& interaction = app_.interaction();
    if (interaction.press()) Refuse("pressing while the button is down");
    model::Document& document = RequireDocument("pressing");
    ToolRecord* tool = interaction.tools().selected();
    if (!tool) Refuse("pressing with no tool chosen");
    // The interaction's action stays open until the release.
    BeginAction();
    interaction.press() = PointerPress{where, where, {}};
    if (!tool->plugin) {
        // Dividing by the zoom turns window pixels into artwork points, so the reach looks the
        // same on screen: 4 pixels at zoom 2 are 2 points.
        const double tolerance =
            interaction.hitTolerance() / interaction.views().ViewOf(document).zoom;
        PressHostTool(*tool, document, *interaction.press(), tolerance);
        return kNoErr;
    }
    return SendTool(*tool, kSelectorAIToolMouseDown, where, modifiers);
}

AIErr UserActions::DragTo(model::Point where, int32_t modifiers) {
    Interaction& interaction = app_.interaction();
    if (!interaction.press()) Refuse("dragging without a press");
    // Recorded even when no message follows. A host tool hears nothing of a drag and does the rest
    // of its work at the release.
    interaction.press()->last = where;
    ToolRecord* tool = interaction.tools().selected();
    if (!tool || !tool->plugin || (tool->options & kToolDoesntWantDragMessagesOption))
        return kNoErr;
    return SendTool(*tool, kSelectorAIToolMouseDrag, where, modifiers);
}

AIErr UserActions::Release(model::Point where, int32_t modifiers) {
    Interaction& interaction = app_.interaction();
    if (!interaction.press()) Refuse("releasing without a press");
    interaction.press()->last = where;
    ToolRecord* tool = interaction.tools().selected();
    AIErr result = kNoErr;
    // The action begun by Press has to end on an exception too. Otherwise the depth would stay
    // above zero, and later actions would nest in this one without a transaction or notifiers of
    // their own.
    try {
        if (tool && tool->plugin)
            result = SendTool(*tool, kSelectorAIToolMouseUp, where, modifiers);
        else if (tool)
            ReleaseHostTool(*tool, RequireDocument("releasing"), *interaction.press(), where);
    } catch (...) {
        interaction.press().reset();
        EndAction();
        throw;
    }
    // After the tool has used the press, but before EndAction, so that plug-ins answering the
    // notifiers find the button up.
    interaction.press().reset();
    EndAction();
    return result;
}

// The tool gets no mouse-up; its changes since the transaction began are taken back instead.
// Without a press there is nothing to do.
void UserActions::CancelPress() {
    Interaction& interaction = app_.interaction();
    if (!interaction.press()) return;
    interaction.press().reset();
    // What was undone leaves the document as it was at the press, so nothing is reported.
    const model::Status undone = interaction.transactions().UndoCurrent(app_.documents());
    // Nothing is left for Edit > Undo to take back.
    if (Transaction* open = interaction.transactions().Current(app_.documents()))
        open->silent = true;
    // Before the refusal, so that the depth is balanced even when the undo failed.
    EndAction();
    if (undone != model::Status::kOk) Refuse("the cancelled drag could not be taken back");
}

AIErr UserActions::Drag(model::Point from, model::Point to, int steps, int32_t modifiers) {
    AIErr first = Press(from, modifiers);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to 1, so the last drag lies on the end point: from 0 to 100 in 4 steps
        // gives 25, 50, 75 and 100. With steps at 0 or below, the press is followed directly by
        // the release.
        const double t = double(i) / steps;
        Keep(first,
             DragTo({from.h + (to.h - from.h) * t, from.v + (to.v - from.v) * t}, modifiers));
    }
    Keep(first, Release(to, modifiers));
    return first;
}

AIErr UserActions::Click(model::Point where, int32_t modifiers) {
    AIErr first = Press(where, modifiers);
    Keep(first, Release(where, modifiers));
    return first;
}

model::ArtId UserActions::DrawRectangle(const model::Rect& rect) {
    model::Document& document = RequireDocument("drawing a rectangle");
    ActionScope scope(*this);
    ChooseTool(Toolbox::kRectangleTool);
    // Counted after the tool change, so art that a plug-in adds on being deselected is not taken
    // for the rectangle.
    const size_t before = document.artCount();
    Drag({rect.left, rect.top}, {rect.right, rect.bottom}, 2);
    // The new art is found through the selection, which relies on the rectangle tool leaving its
    // result as the only selected art.
    std::vector<model::ArtId> selected = document.SelectedArt();
    if (document.artCount() == before || selected.size() != 1)
        Refuse("the rectangle tool drew nothing");
    return selected[0];
}

// --- art ---

void UserActions::Select(model::ArtId art) {
    model::Document& document = RequireDocument("selecting");
    ActionScope scope(*this);
    if (document.SetArtAttributes(art, model::kArtSelected, model::kArtSelected) !=
        model::Status::kOk)
        Refuse("cannot select that art");
}

void UserActions::SelectOnly(model::ArtId art) {
    model::Document& document = RequireDocument("selecting");
    ActionScope scope(*this);
    // Has to come first; afterwards it would deselect the new art as well.
    ClearSelection(document);
    if (document.SetArtAttributes(art, model::kArtSelected, model::kArtSelected) !=
        model::Status::kOk)
        Refuse("cannot select that art");
}

void UserActions::Deselect(model::ArtId art) {
    model::Document& document = RequireDocument("deselecting");
    ActionScope scope(*this);
    // Clears the whole group of selection bits, where Select sets just kArtSelected.
    if (document.SetArtAttributes(art, model::kArtSelectionBits, 0) != model::Status::kOk)
        Refuse("cannot deselect that art");
}

void UserActions::DeselectAll() {
    model::Document& document = RequireDocument("deselecting");
    ActionScope scope(*this);
    ClearSelection(document);
}

void UserActions::Delete(model::ArtId art) {
    model::Document& document = RequireDocument("deleting");
    ActionScope scope(*this);
    if (document.DisposeArt(art) != model::Status::kOk) Refuse("cannot delete that art");
}

void UserActions::Move(model::ArtId art, double dx, double dy) {
    model::Document& document = RequireDocument("moving");
    const model::Art* found = document.FindArt(art);
    if (!found) Refuse("cannot move that art");
    ActionScope scope(*this);
    MoveArtBy(document, *found, dx, dy);
}

bool UserActions::Undo() {
    ActionScope scope(*this);
    Interaction& interaction = app_.interaction();
    // The undo itself is no transaction to undo again.
    interaction.transactions().Begin(nullptr, app_.documents());
    // BeginAction has already opened a transaction, and Begin with no document closes it while
    // still empty. Left open, it would record the undo as a new change, and End would then forget
    // what can be redone. The scope still reports the changes.
    return interaction.transactions().UndoLast(app_.documents());
}

bool UserActions::Redo() {
    ActionScope scope(*this);
    Interaction& interaction = app_.interaction();
    // Like the undo, the redo is no new transaction: it puts the undone one back.
    interaction.transactions().Begin(nullptr, app_.documents());
    return interaction.transactions().RedoLast(app_.documents());
}

// --- documents ---

model::Document& UserActions::NewDocument() {
    ActionScope scope(*this);
    return app_.documents().New();
}

model::Result<model::Document*> UserActions::OpenDocument(const std::filesystem::path& file) {
    ActionScope scope(*this);
    return app_.documents().Open(file);
}

model::Status UserActions::ActivateDocument(const model::Document& document) {
    ActionScope scope(*this);
    return app_.documents().SetCurrent(&document);
}

model::Status UserActions::CloseDocument(const model::Document& document) {
    // The release still needs the document: a host tool finishes its work in the current one.
    if (app_.interaction().press()) Refuse("closing a document with the button down");
    ActionScope scope(*this);
    return app_.documents().Close(&document);
}

void UserActions::EditDocument(const std::function<void(model::Document&)>& edit) {
    model::Document& document = RequireDocument("editing");
    ActionScope scope(*this);
    edit(document);
}

model::Outcome UserActions::Save() {
    model::Document& document = RequireDocument("saving");
    if (app_.documents().FileOf(document).empty()) Refuse("saving a document that has no file");
    ActionScope scope(*this);
    // Sent before the file is written, so changes a plug-in makes in answer are saved with it. An
    // error from it does not stop the save, and the notifier after the save goes out only on
    // success.
    AIErr first = app_.Notify(kAIBeforeSaveNotifier);
    model::Outcome outcome = app_.documents().Save(document);
    if (outcome.ok()) Keep(first, app_.Notify(kAIAfterSaveNotifier));
    app_.interaction().notificationResult() = first;
    return outcome;
}

model::Outcome UserActions::SaveAs(const std::filesystem::path& file) {
    model::Document& document = RequireDocument("saving");
    ActionScope scope(*this);
    AIErr first = app_.Notify(kAIBeforeSaveAsNotifier);
    model::Outcome outcome = app_.documents().Save(document, file);
    if (outcome.ok()) Keep(first, app_.Notify(kAIAfterSaveAsNotifier));
    app_.interaction().notificationResult() = first;
    return outcome;
}

// --- timers ---

AIErr UserActions::SendTimers(bool all) {
    ActionScope scope(*this);
    TimerList& timers = app_.interaction().timers();
    // Gathered before anything is sent, as a handler may add timers and so reallocate the list
    // being walked. The records are held by unique_ptr, so these pointers survive that.
    std::vector<TimerRecord*> due;
    if (all) {
        for (const auto& timer : timers.timers()) {
            if (!timer->active) continue;
            // A forced tick also restarts the period, so the next regular message is a full period
            // away.
            timer->due = timers.now() + timer->period;
            due.push_back(timer.get());
        }
    } else {
        // Advancing from 0 to 25 with a timer of period 10 gives one message, not two, and the
        // next is due at 35.
        due = timers.TakeDue();
    }
    AIErr first = kNoErr;
    for (TimerRecord* timer : due) {
        // A timer switched off by an earlier message of this tick waits.
        if (!timer->active || !timer->plugin->main) continue;
        // Counted before sending, so a message that the plug-in answers with an error counts too.
        ++timer->fired;
        AITimerMessage message{};
        message.timer = timer->Handle();
        Keep(first, app_.Send(*timer->plugin, kCallerAITimer, kSelectorAIGoTimer, &message));
    }
    return first;
}

// Reaches the active timers whether due or not, and leaves the clock where it is.
AIErr UserActions::TimerTick() { return SendTimers(true); }

AIErr UserActions::AdvanceTime(int64_t units) {
    // Zero is allowed and sends whatever is already due.
    if (units < 0) Refuse("time does not run backwards");
    app_.interaction().timers().Advance(units);
    return SendTimers(false);
}

int32_t UserActions::DeliverExtensionEvent(const std::string& type, const char* data) {
    // What the event's handling changes in the document becomes one undo step, reported like any
    // user action.
    ActionScope scope(*this);
    return app_.extensions().DeliverFromPage(type, data);
}

}  // namespace host
