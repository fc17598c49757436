// Documents, layers and art, as a user does them with the host's own tools and menus.
#include "CommandHandlers.h"
#include "DocumentEditor.h"
#include "DocumentFrames.h"
#include "TextForOutput.h"
#include "Tools.h"
#include "core/Utf.h"

namespace host::program::commands {

namespace {

// The dereference relies on Fail not returning. Handlers that ignore the result call this just for
// the check, so that a command without a document stops before doing anything.
model::Document& CurrentDocument(CommandContext& c) {
    model::Document* document = c.session().app().currentDocument();
    if (!document) c.Fail("no document is open (new or open makes one)");
    return *document;
}

std::filesystem::path PathArgument(CommandContext& c, size_t index) {
    const std::string& text = c.Text(index);
    // Refused here, so that an empty path never reaches the open and save actions.
    if (text.empty()) c.Fail("the path is empty");
    // Paths are UTF-8 in the script, whatever the platform's path encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

model::ArtId FrameArt(CommandContext& c, size_t index) {
    std::optional<FrameInDocument> frame = FindFrame(CurrentDocument(c), c.Text(index));
    if (!frame) c.Fail("the document has no frame with the ID '" + c.Text(index) + "'");
    return frame->art;
}

// The user takes the selection tool and clicks the frame: it alone is selected.
model::ArtId PickFrameWithSelectionTool(CommandContext& c, size_t index) {
    // Looked up before the tool changes: an unknown ID fails with tool and selection untouched.
    const model::ArtId art = FrameArt(c, index);
    UserActions user = c.session().actions();
    // The tool choice reports its own result before the selection is made, which is then answered
    // separately.
    c.Answered(user.ChooseTool(Toolbox::kSelectionTool));
    user.SelectOnly(art);
    c.Answered(kNoErr);
    return art;
}

// The outermost group holding the first selected art, if the selection is in a group.
model::ArtId SelectedGroup(const model::Document& document) {
    for (model::ArtId id : document.SelectedArt()) {
        const model::Art* art = document.FindArt(id);
        // Climbs until the parent is a layer's own group. For a frame in group A inside group B on
        // a layer, it goes from the frame to A to B and stops at B. Art lying directly on the
        // layer stops at once; unless it is itself a group, the next selected art is tried.
        while (art && art->parent() && art->parent()->kind() != model::ArtKind::kLayerGroup)
            art = art->parent();
        if (art && art->kind() == model::ArtKind::kGroup) return art->id();
    }
    // An empty ID, which Isolation tests for, means that no selected art gave a group.
    return {};
}

}  // namespace

void New(CommandContext& c) {
    c.session().actions().NewDocument();
    c.Answered(kNoErr);
}

void Open(CommandContext& c) {
    const std::filesystem::path file = PathArgument(c, 0);
    model::Result<model::Document*> opened = c.session().actions().OpenDocument(file);
    // File errors bring a message of their own; for a failure without one the status name is shown
    // instead.
    if (!opened.ok())
        c.Fail("cannot open " + c.Text(0) + ": " +
               (opened.message().empty() ? std::string(model::StatusName(opened.status()))
                                         : opened.message()));
    c.Answered(kNoErr);
}

// File > Save: to the document's own file; a document without one is saved as the path given,
// as the application then asks where to save it.
void Save(CommandContext& c) {
    model::Document& document = CurrentDocument(c);
    // An empty path stands for a document that has no file yet.
    const std::filesystem::path own = c.session().app().documents().FileOf(document);
    model::Outcome saved;
    if (own.empty()) {
        if (c.count() == 0) c.Fail("the document has no file yet: give a path");
        saved = c.session().actions().SaveAs(PathArgument(c, 0));
    } else {
        // Paths are compared as written, without asking the file system, so another spelling of
        // the same file counts as a different path.
        if (c.count() == 1 && PathArgument(c, 0) != own)
            c.Fail("the document's file is " + PathText(own) + "; save-as saves it elsewhere");
        saved = c.session().actions().Save();
    }
    if (!saved.ok()) c.Fail("cannot save: " + saved.message);
    c.Answered(kNoErr);
}

void SaveAs(CommandContext& c) {
    // Called for its check alone: without a document the command fails before the path is read.
    CurrentDocument(c);
    model::Outcome saved = c.session().actions().SaveAs(PathArgument(c, 0));
    if (!saved.ok()) c.Fail("cannot save as " + c.Text(0) + ": " + saved.message);
    c.Answered(kNoErr);
}

void Layer(CommandContext& c) {
    CurrentDocument(c);
    // The title and the flags are read in full before the edit begins, so a bad argument leaves no
    // half-made layer behind.
    std::optional<std::u16string> title = Utf8ToUtf16(c.Text(0));
    if (!title) c.Fail("the title is not UTF-8 text");
    bool hidden = false;
    bool locked = false;
    for (size_t i = 1; i < c.count(); ++i) {
        // The flags are bare words; the same word in quotes is refused.
        if (c.Argument(i).quoted) c.Fail("'" + c.Text(i) + "' is not hidden or locked");
        (c.Choice(i, {"hidden", "locked"}) == 0 ? hidden : locked) = true;
    }
    // Adding the layer, making it current and setting its flags form one edit. The model stores
    // the opposite sense of the words, so hidden clears kVisible and locked clears kEditable.
    c.session().actions().EditDocument([&](model::Document& document) {
        DocumentEditor edit(document);
        const model::LayerId layer = edit.AddLayer(*title);
        edit.SetCurrentLayer(layer);
        if (hidden) edit.SetLayerFlag(layer, model::LayerFlag::kVisible, false);
        if (locked) edit.SetLayerFlag(layer, model::LayerFlag::kEditable, false);
    });
    c.Answered(kNoErr);
}

void Rect(CommandContext& c) {
    CurrentDocument(c);
    // The model:: prefix is needed, since plain Rect in this namespace is the handler itself.
    const model::Rect rect{c.Number(0), c.Number(1), c.Number(2), c.Number(3)};
    c.session().actions().DrawRectangle(rect);
    c.Answered(kNoErr);
}

void SelectFrame(CommandContext& c) { PickFrameWithSelectionTool(c, 0); }

void Deselect(CommandContext& c) {
    CurrentDocument(c);
    c.session().actions().DeselectAll();
    c.Answered(kNoErr);
}

void DeleteFrame(CommandContext& c) {
    // The pick returns the ID that Delete needs, so the frame is looked up only once.
    const model::ArtId art = PickFrameWithSelectionTool(c, 0);
    c.session().actions().Delete(art);
    c.Answered(kNoErr);
}

void MoveFrame(CommandContext& c) {
    // Both offsets are read before the pick changes the tool and the selection.
    const double dx = c.Number(1);
    const double dy = c.Number(2);
    const model::ArtId art = PickFrameWithSelectionTool(c, 0);
    c.session().actions().Move(art, dx, dy);
    c.Answered(kNoErr);
}

// Entering isolation mode isolates the group the selection is in, as a double click on it does.
void Isolation(CommandContext& c) {
    model::Document& document = CurrentDocument(c);
    // Choice gives the position of the word in the list, so 0 is off.
    if (c.Choice(0, {"off", "on"}) == 0) {
        c.session().actions().EditDocument([](model::Document& d) { d.LeaveIsolation(); });
    } else {
        // The group is settled outside the edit, so a selection without one fails before any edit
        // starts.
        const model::ArtId group = SelectedGroup(document);
        if (!group) c.Fail("no group is selected to isolate (select-frame selects one)");
        c.session().actions().EditDocument(
            [&](model::Document& d) { DocumentEditor(d).Isolate(group); });
    }
    c.Answered(kNoErr);
}

void Undo(CommandContext& c) {
    CurrentDocument(c);
    // A false result means that there was no step to take back, which fails the command instead of
    // passing silently.
    if (!c.session().actions().Undo()) c.Fail("there is nothing to undo");
    c.Answered(kNoErr);
}

void Redo(CommandContext& c) {
    CurrentDocument(c);
    if (!c.session().actions().Redo()) c.Fail("there is nothing to redo");
    c.Answered(kNoErr);
}

void DeleteSelection(CommandContext& c) {
    CurrentDocument(c);
    c.session().actions().DeleteSelection();
    c.Answered(kNoErr);
}

}  // namespace host::program::commands
