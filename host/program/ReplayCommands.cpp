// What the page does that the other commands do not say step by step: the button's press, moves
// and release one message at a time, a zoom, the Window menu's documents, Close, the menus'
// update, the dialog's own events. A recorded session replays through these exactly.
#include <cmath>

#include "CommandHandlers.h"
#include "ExtensionRuntime.h"
#include "Interaction.h"
#include "PluginTexts.h"

namespace host::program::commands {

namespace {

model::Point PointAt(CommandContext& c, size_t index) {
    return {c.Number(index), c.Number(index + 1)};
}

void RequireDocument(CommandContext& c) {
    if (!c.session().app().currentDocument()) c.Fail("no document is open (new or open makes one)");
}

// The Nth document of the Window menu (from 1), or the current one when none is given.
model::Document& DocumentAt(CommandContext& c, size_t index) {
    const model::DocumentList& documents = c.session().app().documents();
    if (c.count() <= index) {
        RequireDocument(c);
        return *documents.current();
    }
    const int64_t n = c.Integer(index, 1, INT32_MAX);
    if (static_cast<size_t>(n) > documents.size())
        c.Fail("there are " + std::to_string(documents.size()) + " open documents");
    return documents.at(static_cast<size_t>(n - 1));
}

}  // namespace

void Press(CommandContext& c) {
    RequireDocument(c);
    if (c.session().app().interaction().press()) c.Fail("the button is down already");
    if (!c.session().app().interaction().tools().selected()) c.Fail("no tool is chosen");
    c.Answered(c.session().actions().Press(PointAt(c, 0)));
}

void Release(CommandContext& c) {
    if (!c.session().app().interaction().press()) c.Fail("the button is not down (press first)");
    c.Answered(c.session().actions().Release(PointAt(c, 0)));
}

void CancelPress(CommandContext& c) {
    if (!c.session().app().interaction().press()) c.Fail("the button is not down (press first)");
    c.session().actions().CancelPress();
    c.Answered(kNoErr);
}

void IsolateAt(CommandContext& c) {
    RequireDocument(c);
    c.session().actions().IsolateGroupAt(PointAt(c, 0));
    c.Answered(kNoErr);
}

void Zoom(CommandContext& c) {
    RequireDocument(c);
    const double zoom = c.Number(0);
    if (!(zoom >= 0.01 && zoom <= 100)) c.Fail("the zoom is from 0.01 to 100");
    c.session().app().interaction().views().ViewOf(*c.session().app().currentDocument()).zoom =
        zoom;
}

void WindowDocument(CommandContext& c) {
    model::Document& document = DocumentAt(c, 0);
    c.session().actions().ActivateDocument(document);
    c.Answered(kNoErr);
}

void Close(CommandContext& c) {
    model::Document& document = DocumentAt(c, 0);
    c.session().actions().CloseDocument(document);
    c.Answered(kNoErr);
}

void UpdateMenus(CommandContext& c) { c.Answered(c.session().actions().UpdateMenus()); }

void CloseDialog(CommandContext& c) {
    if (!c.session().app().extensions().IsPageReady(kDialogExtensionId))
        c.Fail("the size dialog is not open (a click with the tool on empty canvas opens it)");
    c.session().app().extensions().Close(kDialogExtensionId);
}

}  // namespace host::program::commands
