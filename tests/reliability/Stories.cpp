#include "Stories.h"

#include <filesystem>
#include <stdexcept>

#include "DocumentEditor.h"
#include "ExtensionRuntime.h"
#include "HostApp.h"
#include "Interaction.h"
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
constexpr char kToolName[] = "ZORLAT Tool";

// Frame 1 spans (100, 500)-(200, 400), frame 2 (300, 500)-(450, 350), the plain rectangle
// (100, 200)-(250, 100); (600, 600) is empty canvas.
constexpr Rect kFirstRect{100, 500, 200, 400};
constexpr Rect kSecondRect{300, 500, 450, 350};
constexpr Rect kPlainRect{100, 200, 250, 100};
constexpr Point kEmptyCanvas{600, 600};

ArtId AddFrame(host::DocumentEditor& edit, ArtId into, const Rect& r, const std::string& id) {
    ArtId group = edit.AddGroup(into);
    edit.AddAtBack(true);
    edit.AddPath({{r.left, r.top}}, true, group);
    edit.AddRectangle(r, group);
    edit.AddPath({{r.left, r.bottom}, {r.right, r.top}}, true, group);
    edit.AddPath({{r.right, r.bottom}, {r.left, r.top}}, true, group);
    std::u16string label(id.begin(), id.end());
    edit.AddText({r.left + 6.0, r.top - 10.0}, label, "MyriadPro-Regular", 6.0, group);
    edit.AddAtBack(false);
    edit.SetName(group, label);
    edit.SetEntry(group, kFrameIdKey, id);
    return group;
}

Point Inside(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::string ItemPayload(int index, const char* id, double x, double y, double w, double h) {
    auto number = [](double v) {
        std::string text = std::to_string(v);
        return text;
    };
    return "<payload><item>" + std::to_string(index) + "</item><ID>" + id + "</ID><locx>" +
           number(x) + "</locx><locy>" + number(y) + "</locy><width>" + number(w) +
           "</width><height>" + number(h) + "</height></payload>";
}

// --- what a story needs of the started plug-in ---

const char* NeedsNothing(host::HostApp&) { return nullptr; }
const char* NeedsTool(host::HostApp& app) {
    return app.interaction().tools().FindByName(kToolName) ? nullptr
                                                           : "the plug-in registers no tool";
}
const char* NeedsMenuItem(host::HostApp& app) {
    return app.interaction().menus().FindItem(kMenuKey) ? nullptr : "the plug-in adds no menu item";
}
const char* NeedsPanelListeners(host::HostApp& app) {
    return app.extensions().ListenerCount(PanelEvent("ZorlatUpdateClicked").c_str()) > 0
               ? nullptr
               : "the panel has no listeners";
}
const char* NeedsToolAndDialog(host::HostApp& app) {
    if (const char* reason = NeedsTool(app)) return reason;
    return app.extensions().ListenerCount(DialogEvent("ZorlatDialogGetParamsResp").c_str()) > 0
               ? nullptr
               : "the dialog has no listeners";
}

// --- the stories ---

void StartAndQuit(StoryContext& c) {
    c.user.StartApplication();
    c.user.NewDocument();
    c.user.QuitApplication();
}

void SelectionChanges(StoryContext& c) {
    c.user.SelectOnly(c.firstFrame);
    c.user.Select(c.secondFrame);
    c.user.SelectOnly(c.plainArt);
    c.user.DeselectAll();
}

void DocumentChanges(StoryContext& c) {
    c.user.Move(c.firstFrame, 10, -5);
    c.user.Delete(c.plainArt);
    c.user.Undo();
}

void Saving(StoryContext& c) {
    std::filesystem::path file = std::filesystem::path(c.workFolder) / "story.json";
    c.user.SaveAs(file);
    c.user.Save();
}

void MenuChoice(StoryContext& c) {
    c.user.UpdateMenus();
    c.user.ChooseMenuItem(kMenuKey);
    c.user.UpdateMenus();
    c.user.ChooseMenuItem(kMenuKey);
}

void FirstFrame(StoryContext& c) {
    c.user.NewDocument();  // no frame layer, no counter
    c.user.ChooseTool(kToolName);
    c.user.Drag({320, 650}, {640, 20}, 1);
}

void DragFrame(StoryContext& c) {
    c.user.ChooseTool(kToolName);
    c.user.MovePointer({500, 300});
    c.user.Drag({500, 300}, {580, 220}, 3);
}

void ClickDialogAnswer(StoryContext& c) {
    c.user.ChooseTool(kToolName);
    c.user.Click(kEmptyCanvas);
    c.user.DeliverExtensionEvent(DialogEvent("ZorlatDialogReady"), nullptr);
    c.user.DeliverExtensionEvent(
        DialogEvent("ZorlatDialogGetParamsResp"),
        "<payload><width>200</width><height>50</height><cancelled>false</cancelled></payload>");
}

void ConvertArt(StoryContext& c) {
    c.session.app().plannedAnswers().push_back(true);
    c.user.ChooseTool(kToolName);
    c.user.Click({(kPlainRect.left + kPlainRect.right) / 2, kPlainRect.top});  // on its edge
}

void ClickFrame(StoryContext& c) {
    c.user.ChooseTool(kToolName);
    c.user.Click(Inside(kSecondRect));
}

void PanelEdit(StoryContext& c) {
    c.user.SelectOnly(c.firstFrame);  // the panel learns the list
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatPanelReady"), nullptr);
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatUpdateClicked"),
                                 ItemPayload(0, "7", 110, 520, 80, 40).c_str());
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatUpdateClicked"),
                                 ItemPayload(1, "12x", 300, 500, 150, 150).c_str());
}

void HideAll(StoryContext& c) {
    c.user.DeselectAll();
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatHideAllClicked"),
                                 "<payload><hide>true</hide></payload>");
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatHideAllClicked"),
                                 "<payload><hide>false</hide></payload>");
}

void ItemSelect(StoryContext& c) {
    c.user.DeselectAll();
    c.user.DeliverExtensionEvent(PanelEvent("ZorlatItemSelect"),
                                 ItemPayload(1, "2", 300, 500, 150, 150).c_str());
}

void DeselectAndTimer(StoryContext& c) {
    c.user.ChooseTool(kToolName);
    c.user.ChooseTool(host::Toolbox::kSelectionTool);
    c.user.TimerTick();
    c.user.TimerTick();
}

const std::vector<Story> kStories = {
    {"startup-shutdown", "start the application, open a document, quit", true, StartAndQuit,
     NeedsNothing},
    {"selection", "select frames and plain art, deselect all", false, SelectionChanges,
     NeedsNothing},
    {"document-change", "move a frame, delete plain art, undo", false, DocumentChanges,
     NeedsNothing},
    {"saving", "save as a new file, then save", false, Saving, NeedsNothing},
    {"menu", "update the menus and choose the panel's item twice", false, MenuChoice,
     NeedsMenuItem},
    {"drag", "choose the tool and drag out a frame", false, DragFrame, NeedsTool},
    {"first-frame", "drag out the first frame of a new document", false, FirstFrame, NeedsTool},
    {"click-dialog", "click empty canvas, the dialog answers, the frame appears", false,
     ClickDialogAnswer, NeedsToolAndDialog},
    {"convert-art", "click plain art and agree to convert it", false, ConvertArt, NeedsTool},
    {"click-frame", "click a frame's art with the tool", false, ClickFrame, NeedsTool},
    {"panel-edit", "edit two frames in the panel, one accepted, one refused", false, PanelEdit,
     NeedsPanelListeners},
    {"hide-all", "hide all frames from the panel, then show them", false, HideAll,
     NeedsPanelListeners},
    {"item-select", "pick a frame in the panel's list", false, ItemSelect, NeedsPanelListeners},
    {"deselect-timer", "leave the tool, then the retry timer ticks", false, DeselectAndTimer,
     NeedsTool},
};

}  // namespace

const std::vector<Story>& Stories() { return kStories; }

const Story* FindStory(const std::string& name) {
    for (const Story& story : kStories)
        if (name == story.name) return &story;
    return nullptr;
}

std::string PanelEvent(const char* name) { return std::string(kPanelPrefix) + name; }
std::string DialogEvent(const char* name) { return std::string(kDialogPrefix) + name; }

void PrepareDocument(StoryContext& c) {
    host::model::Document& document = c.user.NewDocument();
    host::DocumentEditor edit(document);
    host::model::LayerId artLayer = edit.FirstLayer();
    c.plainArt = edit.AddRectangle(kPlainRect, edit.LayerGroup(artLayer));
    host::model::LayerId frameLayer = edit.AddLayer(kFrameLayerTitle);
    ArtId frames = edit.LayerGroup(frameLayer);
    c.firstFrame = AddFrame(edit, frames, kFirstRect, "1");
    c.secondFrame = AddFrame(edit, frames, kSecondRect, "2");
    edit.SetDocumentEntry(kCounterKey, int32_t{3});
    edit.SetCurrentLayer(artLayer);
}

}  // namespace zorlat_reliability
