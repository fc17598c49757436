// What a user does with the host, as tests and scripts drive it: start and quit, menu choices,
// tools and the pointer, selecting, moving and deleting art, saving, waiting for timers. Each
// action sends the plug-ins the messages the real application sends for it, and afterwards, as
// the real application does when it is idle again, the document-changed and selection-changed
// notifications for whatever the action changed (content first, then selection).
//
// Each action answers the first non-zero result of the messages it sent for the action itself;
// what the plug-ins answered to the notifications that follow is in notificationResult(). An
// action that a user could not do (no such menu item or tool, a tool action without a document,
// a drag without a press) throws std::runtime_error: that is a broken test or script.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "AITypes.h"
#include "model/Document.h"

namespace host {

class HostApp;
struct ToolRecord;

class UserActions {
  public:
    explicit UserActions(HostApp& app) : app_(app) {}

    // --- the application ---
    // "Startup" to every loaded plug-in in order of loading, then the application-started
    // notification, then, the extension runtime being ready, "AI CSXS PlugPlug Setup Complete"
    // (one message per notifier registered for it). Answers the first start-up failure.
    AIErr StartApplication();
    // The application-shutdown notification, then "Shutdown" to every started plug-in, the
    // last loaded first.
    AIErr QuitApplication();

    // --- menus ---
    // "AI Menu" / "AI Update" to every item that wants it, as before a menu is shown.
    AIErr UpdateMenus();
    // The menus are updated, then the enabled item with the key (platform encoding) is chosen:
    // "AI Menu" / "AI Go".
    AIErr ChooseMenuItem(std::string_view key);

    // --- tools and the pointer (artwork coordinates) ---
    // "AI Deselect" to the plug-in tool chosen before, then "AI Select" to the new one; nothing
    // when the tool is chosen already.
    AIErr ChooseTool(std::string_view name);
    // Pointer moves with the button up: "AI Track Cursor" to a plug-in tool that tracks it.
    // While the button is down this is a drag step.
    AIErr MovePointer(model::Point where, int32_t modifiers = 0);
    // Button down: "AI Mouse Down"; one tool interaction (and undo transaction) begins.
    AIErr Press(model::Point where, int32_t modifiers = 0);
    // A drag step: "AI Mouse Drag", unless the tool declines drag messages.
    AIErr DragTo(model::Point where, int32_t modifiers = 0);
    // Button up: "AI Mouse Up"; the interaction ends and its changes are notified.
    AIErr Release(model::Point where, int32_t modifiers = 0);
    // Press at from, `steps` drag steps evenly on the way, the last at to, release at to.
    AIErr Drag(model::Point from, model::Point to, int steps = 4, int32_t modifiers = 0);
    // The press ends without a release, as when the window loses the pointer mid-drag: what
    // the interaction changed so far (a tool's drag feedback) is taken back, no tool hears of a
    // release; nothing happens without a press.
    void CancelPress();
    // Press and release at one point.
    AIErr Click(model::Point where, int32_t modifiers = 0);
    // Draws an ordinary rectangle with the host's rectangle tool (which stays chosen); answers
    // the new art.
    model::ArtId DrawRectangle(const model::Rect& rect);

    // --- art in the current document, as with the selection tool and the Edit menu ---
    void Select(model::ArtId art);
    void SelectOnly(model::ArtId art);
    void Deselect(model::ArtId art);
    void DeselectAll();
    void Delete(model::ArtId art);
    // Moves the art (with everything inside it) by the offset.
    void Move(model::ArtId art, double dx, double dy);
    // The Delete key: the selection tool's selected art (each outermost group once) is deleted;
    // false when nothing is selected.
    bool DeleteSelection();
    // A double click with the selection tool isolates the group under the pointer; false (and
    // nothing done) with another tool or over no group.
    bool IsolateGroupAt(model::Point where);
    // Edit > Undo: takes back the last transaction; false when there is none.
    bool Undo();
    // Edit > Redo: makes again the last transaction undone; false when there is none.
    bool Redo();

    // --- documents ---
    model::Document& NewDocument();
    // File > Open: the file becomes a new current document; the model's refusal otherwise.
    model::Result<model::Document*> OpenDocument(const std::filesystem::path& file);
    // Window > a document: it becomes current (the plug-ins hear of it as of a changed document).
    model::Status ActivateDocument(const model::Document& document);
    // File > Close, without a question (the caller asks): the document is gone, the most
    // recently opened of the others becomes current.
    model::Status CloseDocument(const model::Document& document);
    // A change made with the host's own panels (Layers panel, isolation mode) on the current
    // document, as one user action, so that the plug-ins hear of what it changed.
    void EditDocument(const std::function<void(model::Document&)>& edit);
    // The four save notifications around writing the file: "Before Save" and "After Save" for
    // the document's own file, the "Save As" pair for a new one.
    model::Outcome Save();
    model::Outcome SaveAs(const std::filesystem::path& file);

    // --- timers (host timer units, AITimerSuite.h) ---
    // "AI Timer" / "AI Go" to every active timer, due or not, as if each period had passed.
    AIErr TimerTick();
    // Lets time pass; each active timer that falls due gets one message.
    AIErr AdvanceTime(int64_t units);

    // --- the extension runtime ---
    // An event a page sent, its text UTF-8, to the plug-ins' listeners as one user action (a
    // panel click); answers how many listeners were called.
    int32_t DeliverExtensionEvent(const std::string& type, const char* data);

    AIErr notificationResult() const;

    // Chooses a tool on behalf of a plug-in (AI Tool Suite) or the user.
    static AIErr SelectTool(HostApp& app, ToolRecord& tool);

  private:
    class ActionScope;
    void BeginAction();
    void EndAction();

    AIErr SendTool(ToolRecord& tool, const char* selector, model::Point where, int32_t modifiers);
    AIErr SendTimers(bool all);
    model::Document& RequireDocument(const char* action);

    HostApp& app_;
};

// What the selection tool takes of an art: its outermost group below the layer (or below the
// isolated group in isolation mode); null for no art.
model::ArtId OuterArt(const model::Document& document, model::ArtId art);
// The selection tool's selection: the outer art of every selected art, once each.
std::vector<model::ArtId> SelectedOuterArt(const model::Document& document);

}  // namespace host
