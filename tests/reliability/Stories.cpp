#include "Stories.h"

#include <filesystem>
#include <limits>
#include <stdexcept>

#include "DocumentEditor.h"
#include "ExtensionRuntime.h"
#include "HostApp.h"
#include "Interaction.h"
#include "ItemPayload.h"
#include "Menus.h"
#include "Tools.h"

namespace zorlat_reliability {

namespace {

using host::model::ArtId;
using host::model::Point;
using host::model::Rect;

// Names the user sees or the extensions use; the plug-in defines its own copies.
constexpr char kPanelPrefix[] = "com.queltar.zorlat.panel.";
constexpr char kDialogPrefix[] = "com.queltar.zorlat.dialog.";
constexpr char kFrameIdKey[] = "kZORLAT_IDStr";
constexpr char kCounterKey[] = "kZorlat_DKNextMOID";
constexpr char16_t kFrameLayerTitle[] = u"Zorlat DO NOT MODIFY";
constexpr char kMenuKey[] = "Zorlat Menu";
constexpr char kPanelPage[] = "com.queltar.zorlat.panel";
constexpr char kToolName[] = "ZORLAT Tool";

// Frame 1 spans (100, 500)-(200, 400), frame 2 (300, 500)-(450, 350), the plain rectangle
// (100, 200)-(250, 100); (600, 600) is empty canvas.
constexpr Rect kFirstRect{100, 500, 200, 400};
// The order is left, top, right, bottom with y growing upwards, so top is the larger number: 450 -
// 300 = 150 wide and 500 - 350 = 150 high, the size the panel payloads repeat.
constexpr Rect kSecondRect{300, 500, 450, 350};
constexpr Rect kPlainRect{100, 200, 250, 100};
// Right of every rectangle above (x ends at 450) and higher than all of them (y ends at 500).
constexpr Point kEmptyCanvas{600, 600};

// Builds by hand, on the model, the art of one frame: a group holding a one-point path at the top
// left corner, the rectangle, both diagonals and a text label. The ID goes in three places, as
// label text, group name and dictionary entry.
ArtId AddFrame(host::DocumentEditor& edit, ArtId into, const Rect& r, const std::string& id) {
    ArtId group = edit.AddGroup(into);
    // Set only after the group exists, so that it governs the group's members and not where the
    // group itself goes. It is switched off again below, because the caller goes on using the same
    // editor.
    edit.AddAtBack(true);
    edit.AddPath({{r.left, r.top}}, true, group);
    edit.AddRectangle(r, group);
    edit.AddPath({{r.left, r.bottom}, {r.right, r.top}}, true, group);
    edit.AddPath({{r.right, r.bottom}, {r.left, r.top}}, true, group);
    // Widens byte by byte, which is right only for ASCII IDs such as "1" and "2".
    std::u16string label(id.begin(), id.end());
    edit.AddText({r.left + 6.0, r.top - 10.0}, label, "MyriadPro-Regular", 6.0, group);
    edit.AddAtBack(false);
    edit.SetName(group, label);
    edit.SetEntry(group, kFrameIdKey, id);
    return group;
}

// The centre, where a frame's two diagonals cross, so a click there lands on its art: kFirstRect
// gives (150, 450), kSecondRect (375, 425).
Point Inside(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

using zorlat_test::ItemPayload;

// --- what a story needs of the started plug-in ---

const char* NeedsNothing(host::HostApp&) { return nullptr; }
// Like the other checks here, answers null when the story can run and otherwise the reason it
// cannot. The runners ask before `act`, when a lifetime story has not yet started the application;
// those stories therefore use NeedsNothing.
const char* NeedsTool(host::HostApp& app) {
    return app.interaction().tools().FindByName(kToolName) ? nullptr
                                                           : "the plug-in registers no tool";
}
const char* NeedsMenuItem(host::HostApp& app) {
    return app.interaction().menus().FindItem(kMenuKey) ? nullptr : "the plug-in adds no menu item";
}
const char* NeedsPanelListeners(host::HostApp& app) {
    // One event stands for the whole set of panel listeners; the others are not checked one by
    // one.
    return app.extensions().ListenerCount(PanelEvent("ZorlatUpdateClicked").c_str()) > 0
               ? nullptr
               : "the panel has no listeners";
}
const char* NeedsToolAndDialog(host::HostApp& app) {
    // The tool comes first because the dialog stories reach the dialog by clicking with it.
    if (const char* reason = NeedsTool(app)) return reason;
    return app.extensions().ListenerCount(DialogEvent("ZorlatDialogGetParamsResp").c_str()) > 0
               ? nullptr
               : "the dialog has no listeners";
}

// --- the stories ---

void StartAndQuit(StoryContext& c) {
    // The start belongs to the story, so host calls made during start-up and shut-down can be made
    // to fail too.
    c.user.StartApplication();
    c.user.NewDocument();
    c.user.QuitApplication();
}

void SelectionChanges(StoryContext& c) {
    c.user.SelectOnly(c.firstFrame);
    // Adds to the selection where SelectOnly replaces it, so the plug-in sees one frame, two
    // frames, plain art and then nothing.
    c.user.Select(c.secondFrame);
    c.user.SelectOnly(c.plainArt);
    c.user.DeselectAll();
}

void DocumentChanges(StoryContext& c) {
    c.user.Move(c.firstFrame, 10, -5);
    c.user.Delete(c.plainArt);
    // A single undo after two edits, so the story does not end with the document as it was
    // prepared.
    c.user.Undo();
}

void Saving(StoryContext& c) {
    std::filesystem::path file = std::filesystem::path(c.workFolder) / "story.json";
    // Save below depends on this: a new document has no file until SaveAs names one. The name
    // differs from the one SavedFile gives.
    c.user.SaveAs(file);
    c.user.Save();
}

void MenuChoice(StoryContext& c) {
    c.user.UpdateMenus();
    c.user.ChooseMenuItem(kMenuKey);
    // Updated again because the first choice may have changed what the item should show.
    c.user.UpdateMenus();
    c.user.ChooseMenuItem(kMenuKey);
}

void FirstFrame(StoryContext& c) {
    c.user.NewDocument();  // no frame layer, no counter
    c.user.ChooseTool(kToolName);
    c.user.Drag({320, 650}, {640, 20}, 1);
}

void DragFrame(StoryContext& c) {
    // With the tool chosen, the pointer moves before any button is down. The drag then spans 80 by
    // 80 points to the right of frame 2 and clear of all prepared art.
    c.user.ChooseTool(kToolName);
    c.user.MovePointer({500, 300});
    c.user.Drag({500, 300}, {580, 220}, 3);
}

void ClickDialogAnswer(StoryContext& c) {
    c.user.ChooseTool(kToolName);
    c.user.Click(kEmptyCanvas);
    // No real dialog runs here, so the story plays its part: it first reports itself ready, then
    // sends the size the user would have typed, 200 by 50.
    c.user.DeliverExtensionEvent(DialogEvent("ZorlatDialogReady"), nullptr);
    c.user.DeliverExtensionEvent(
        DialogEvent("ZorlatDialogGetParamsResp"),
        "<payload><width>200</width><height>50</height><cancelled>false</cancelled></payload>");
}

void ConvertArt(StoryContext& c) {
    // Queued before the click, because the question is asked while the click is being handled and
    // there is no later moment to answer it.
    c.session.app().plannedAnswers().push_back(true);
    c.user.ChooseTool(kToolName);
    // x is (100 + 250) / 2 = 175 and y is the top, 200.
    c.user.Click({(kPlainRect.left + kPlainRect.right) / 2, kPlainRect.top});  // on its edge
}

void ClickFrame(StoryContext& c) {
    c.user.ChooseTool(kToolName);
    c.user.Click(Inside(kSecondRect));
}

void PanelEdit(StoryContext& c) {
    c.user.SelectOnly(c.firstFrame);  // the panel learns the list
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatPanelReady"), nullptr);
    // Gives the row a new ID and a new box. Both IDs typed in this story are listed in its
    // `givenIds`, so the document check knows the user chose them.
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatUpdateClicked"),
                                 ItemPayload(0, "7", 110, 520, 80, 40).c_str());
    // Keeps the second frame's box as it is and changes only the ID, so nothing but the ID can
    // decide the outcome.
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatUpdateClicked"),
                                 ItemPayload(1, "12x", 300, 500, 150, 150).c_str());
}

void HideAll(StoryContext& c) {
    // Starts with nothing selected, so the hiding and showing act on the frames through the panel
    // alone.
    c.user.DeselectAll();
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatHideAllClicked"),
                                 "<payload><hide>true</hide></payload>");
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatHideAllClicked"),
                                 "<payload><hide>false</hide></payload>");
}

void ItemSelect(StoryContext& c) {
    // Clears the selection first, so that a frame selected afterwards can only have come from the
    // panel's event.
    c.user.DeselectAll();
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatItemSelect"),
                                 ItemPayload(1, "2", 300, 500, 150, 150).c_str());
}

void DeselectAndTimer(StoryContext& c) {
    c.user.ChooseTool(kToolName);
    // Leaving the tool is what this story is about; the ticks below give any work put off at that
    // moment two chances to run.
    c.user.ChooseTool(host::Toolbox::kSelectionTool);
    c.user.TimerTick();
    c.user.TimerTick();
}

void CancelledDialog(StoryContext& c) {
    c.user.ChooseTool(kToolName);
    c.user.Click(kEmptyCanvas);
    c.user.DeliverExtensionEvent(DialogEvent("ZorlatDialogReady"), nullptr);
    // The same size as in ClickDialogAnswer with only `cancelled` changed, so a frame made here
    // would mean the flag was overlooked.
    c.user.DeliverExtensionEvent(
        DialogEvent("ZorlatDialogGetParamsResp"),
        "<payload><width>200</width><height>50</height><cancelled>true</cancelled></payload>");
}

std::filesystem::path SavedFile(const StoryContext& c) {
    // Shared by the step that saves and the step that opens, so that both name the same file.
    return std::filesystem::path(c.workFolder) / "frames.json";
}

// The common document saved to a file, then a new empty document current.
// The document's counter one below the top of its range: one more frame can be numbered.
void CounterNearItsTop(StoryContext& c) {
    host::DocumentEditor edit(*c.session.app().currentDocument());
    edit.SetDocumentEntry(kCounterKey, int32_t{std::numeric_limits<int32_t>::max() - 1});
}

// The last number is handed out, then a creation is refused with an alert: the counter never
// wraps round to a number already used or below it. Both drags cover the same rectangle, so
// that when the first one fails the second makes the frame the story makes without faults.
void CounterTop(StoryContext& c) {
    c.user.ChooseTool(kToolName);
    c.user.Drag({500, 300}, {580, 220}, 2);
    c.user.Drag({500, 300}, {580, 220}, 2);
}

// The common document saved to a file, then a new empty document current.
void SaveThenNewDocument(StoryContext& c) {
    // Runs as `prepare`, before faults are set, so a failure here is a broken set-up and no
    // finding about the story.
    if (!c.user.SaveAs(SavedFile(c)).ok()) throw std::runtime_error("the document was not saved");
    c.user.NewDocument();
}

void OpenDocument(StoryContext& c) {
    // Throws because the drag below would otherwise draw in the empty document left by
    // SaveThenNewDocument and the story would seem to pass.
    if (!c.user.OpenDocument(SavedFile(c)).ok())
        throw std::runtime_error("the saved document did not open");
    c.user.ChooseTool(kToolName);
    c.user.Drag({500, 300}, {580, 220}, 2);
}

void Isolation(StoryContext& c) {
    c.user.EditDocument([&](host::model::Document& document) {
        // Without isolation the drag below would make a frame and test something else, so a
        // refusal ends the story.
        if (document.EnterIsolation(c.secondFrame) != host::model::Status::kOk)
            throw std::runtime_error("the frame's group could not be isolated");
    });
    c.user.ChooseTool(kToolName);
    c.user.Drag({500, 300}, {580, 220}, 2);  // refused: no frame is made in isolation mode
    c.user.EditDocument([](host::model::Document& document) { document.LeaveIsolation(); });
    // Clicks the first frame, not the one that was isolated, at (150, 450), to show that the tool
    // works again after leaving.
    c.user.Click(Inside(kFirstRect));
}

// The whole lifetime with a document of frames open from the start: start-up, the
// application-started and set-up notifications, the panel opened and used, and quit with the
// panel open and the frames present.
void LifetimeWithPanel(StoryContext& c) {
    // Comes before the start, unlike in ordinary stories, so that the plug-in finds frames already
    // there when it starts.
    PrepareDocument(c);
    c.user.StartApplication();
    // A plug-in whose start-up failed early has no menu item: the user can only quit.
    if (!c.session.app().interaction().menus().FindItem(kMenuKey)) {
        // Quits on this path too, because the runner does not quit for a lifetime story.
        c.user.QuitApplication();
        return;
    }
    c.user.ChooseMenuItem(kMenuKey);
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatPanelReady"), nullptr);
    c.user.SelectOnly(c.firstFrame);
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatItemSelect"),
                                 ItemPayload(1, "2", 300, 500, 150, 150).c_str());
    c.user.QuitApplication();
}

// The application quits with frames present and the panel open, starts again (its preferences
// read back from the file), and the user opens the saved document, drags out a frame and hides
// and shows all in the panel. Saved before start-up, so that no fault can keep the file from
// existing.
void Restart(StoryContext& c) {
    PrepareDocument(c);
    const std::filesystem::path file = SavedFile(c);
    if (!c.user.SaveAs(file).ok()) throw std::runtime_error("the document was not saved");
    // Checked before the application starts, so a run without `restart` ends with nothing left
    // running.
    if (!c.restart) throw std::runtime_error("this run cannot restart the application");
    c.user.StartApplication();
    if (c.session.app().interaction().menus().FindItem(kMenuKey)) {
        c.user.ChooseMenuItem(kMenuKey);
        c.user.DeliverExtensionEvent(PanelEvent("ZorlatPanelReady"), nullptr);
        c.user.SelectOnly(c.firstFrame);
    }
    // Must come before `restart`, which judges the ended application's listeners and resources as
    // those of one that has shut down.
    c.user.QuitApplication();

    // From here on use only the local `session` and `user`: those in the context refer to an
    // application that no longer exists. `file` is a copy of its own and stays valid.
    zorlat_test::HostSession& session = c.restart();
    host::UserActions user(session.app());
    user.StartApplication();
    if (!session.app().interaction().menus().FindItem(kMenuKey)) {
        user.QuitApplication();
        return;
    }
    if (!user.OpenDocument(file).ok()) throw std::runtime_error("the saved document did not open");
    user.ChooseMenuItem(kMenuKey);
    user.DeliverExtensionEvent(PanelEvent("ZorlatPanelReady"), nullptr);
    // A start-up that failed after the menu item leaves no tool to choose.
    if (session.app().interaction().tools().FindByName(kToolName)) {
        user.ChooseTool(kToolName);
        user.Drag({500, 300}, {580, 220}, 2);
    }
    // Rows are picked by place, and a failed rebuild may place them otherwise: hide and show all.
    user.DeliverExtensionEvent(PanelEvent("ZorlatHideAllClicked"),
                               "<payload><hide>true</hide></payload>");
    user.DeliverExtensionEvent(PanelEvent("ZorlatHideAllClicked"),
                               "<payload><hide>false</hide></payload>");
    user.QuitApplication();
}

// The host's code page is Shift JIS: texts to and from the host are in code page 932, the
// refusal's alert among them. One action changes frames, so that a failed one cannot make a
// later one act on another frame than the story meant.
void CodePage932(StoryContext& c) {
    // Set after start-up and never set back; each run builds its own session, so no other story
    // sees it.
    c.session.app().SetCodePage(host::os::CodePage::kShiftJis);
    c.user.ChooseTool(kToolName);
    c.user.Drag({500, 300}, {580, 220}, 2);
    c.user.SelectOnly(c.firstFrame);
    // "9x" is not put in `givenIds`: the edit is meant to be refused, so the ID should never reach
    // the document.
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatUpdateClicked"),
                                 ItemPayload(1, "9x", 120, 480, 60, 60).c_str());
}

const std::vector<Story> kStories = {
    {"startup-shutdown", "start the application, open a document, quit", true, StartAndQuit,
     NeedsNothing},
    {"selection", "select frames and plain art, deselect all", false, SelectionChanges,
     NeedsNothing},
    {"document-change", "move a frame, delete plain art, undo", false, DocumentChanges,
     NeedsNothing},
    {"saving", "save as a new file, then save", false, Saving, NeedsNothing},
    {"menu",
     "update the menus and choose the panel's item twice",
     false,
     MenuChoice,
     NeedsMenuItem,
     nullptr,
     {},
     false,
     false},
    {"drag", "choose the tool and drag out a frame", false, DragFrame, NeedsTool},
    {"first-frame", "drag out the first frame of a new document", false, FirstFrame, NeedsTool},
    {"click-dialog", "click empty canvas, the dialog answers, the frame appears", false,
     ClickDialogAnswer, NeedsToolAndDialog},
    {"convert-art", "click plain art and agree to convert it", false, ConvertArt, NeedsTool},
    {"click-frame", "click a frame's art with the tool", false, ClickFrame, NeedsTool},
    {"panel-edit",
     "edit two frames in the panel, one accepted, one refused",
     false,
     PanelEdit,
     NeedsPanelListeners,
     nullptr,
     {"7", "12x"}},
    {"hide-all", "hide all frames from the panel, then show them", false, HideAll,
     NeedsPanelListeners},
    {"item-select", "pick a frame in the panel's list", false, ItemSelect, NeedsPanelListeners},
    {"deselect-timer", "leave the tool, then the retry timer ticks", false, DeselectAndTimer,
     NeedsTool},
    {"cancelled-dialog", "click empty canvas, the dialog is cancelled, nothing is made", false,
     CancelledDialog, NeedsToolAndDialog},
    {"open-document", "open a saved document with frames and drag out a frame in it", false,
     OpenDocument, NeedsTool, SaveThenNewDocument},
    {"isolation", "drag in isolation mode (refused), leave it, click a frame", false, Isolation,
     NeedsTool},
    {"lifetime-with-panel",
     "start with a document of frames, open and use the panel, quit with it open", true,
     LifetimeWithPanel, NeedsNothing},
    {"restart",
     "quit with frames and the panel open, start again, open the saved document, draw a frame "
     "and hide and show all in the panel",
     true,
     Restart,
     NeedsNothing,
     nullptr,
     {},
     true},
    {"code-page-932", "in code page 932 drag out a frame, then an edit is refused with an alert",
     false, CodePage932, NeedsPanelListeners},
    {"counter-top",
     "with the counter one below its top drag out the last numbered frame, then one more", false,
     CounterTop, NeedsTool, CounterNearItsTop},
};

}  // namespace

const std::vector<Story>& Stories() { return kStories; }

// Compares whole names, case included, and answers null for an unknown one. The pointer stays
// valid because the vector never changes.
const Story* FindStory(const std::string& name) {
    for (const Story& story : kStories)
        if (name == story.name) return &story;
    return nullptr;
}

std::string PanelEvent(const char* name) { return std::string(kPanelPrefix) + name; }

void OpenWatchedPanel(StoryContext& c) {
    host::HostApp& app = c.session.app();
    if (!app.interaction().menus().FindItem(kMenuKey)) return;
    c.user.ChooseMenuItem(kMenuKey);
    host::ExtensionRuntime& runtime = app.extensions();
    if (!runtime.IsOpen(kPanelPage) || runtime.IsPageReady(kPanelPage)) return;
    std::vector<std::string> listened;
    for (const char* name : {"ZorlatClearZorlat", "ZorlatAddZorlat", "ZorlatUpdatePanel",
                             "zorlatUpdatePreferencesPanel"})
        listened.push_back(PanelEvent(name));
    runtime.PageLoaded(kPanelPage, std::move(listened));
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatPanelReady"), "<payload></payload>");
}
std::string DialogEvent(const char* name) { return std::string(kDialogPrefix) + name; }

// Makes a new document on each call and overwrites the context's three art handles, so handles
// kept from an earlier call belong to another document.
void PrepareDocument(StoryContext& c) {
    host::model::Document& document = c.user.NewDocument();
    host::DocumentEditor edit(document);
    host::model::LayerId artLayer = edit.FirstLayer();
    c.plainArt = edit.AddRectangle(kPlainRect, edit.LayerGroup(artLayer));
    host::model::LayerId frameLayer = edit.AddLayer(kFrameLayerTitle);
    ArtId frames = edit.LayerGroup(frameLayer);
    c.firstFrame = AddFrame(edit, frames, kFirstRect, "1");
    c.secondFrame = AddFrame(edit, frames, kSecondRect, "2");
    // The next number after frames "1" and "2"; a lower value would let a new frame receive an ID
    // already in use.
    edit.SetDocumentEntry(kCounterKey, int32_t{3});
    // Makes the ordinary layer current, so the story starts as a user would, not on the frame
    // layer that was added last.
    edit.SetCurrentLayer(artLayer);
}

}  // namespace zorlat_reliability
