// The plug-in's panel and size dialog, played by the program: what their HTML would send.
#include "CommandHandlers.h"
#include "ExtensionRuntime.h"
#include "PluginTexts.h"

namespace host::program::commands {

namespace {

std::string Element(std::string_view name, std::string_view value) {
    return "<" + std::string(name) + ">" + std::string(value) + "</" + std::string(name) + ">";
}

std::string Payload(const std::string& elements) { return "<payload>" + elements + "</payload>"; }

std::string ItemPayload(std::string_view item, std::string_view id, std::string_view x,
                        std::string_view y, std::string_view width, std::string_view height) {
    return Payload(Element(kItemElement, item) + Element(kIdElement, id) +
                   Element(kLocXElement, x) + Element(kLocYElement, y) +
                   Element(kWidthElement, width) + Element(kHeightElement, height));
}

// One event from an extension, as one user action.
void Send(CommandContext& c, const std::string& prefix, std::string_view name,
          const std::string& payload) {
    const std::string type = prefix + std::string(name);
    const int32_t listeners = c.session().actions().DeliverExtensionEvent(type, payload.c_str());
    if (listeners == 0) c.Note("no listener took " + type);
    c.Answered(kNoErr);
}

// A page sends only while it is loaded (PlayedPages.h).
void RequireOpen(CommandContext& c, const char* extensionId, const char* what,
                 const char* opensIt) {
    if (!c.session().app().extensions().IsPageReady(extensionId))
        c.Fail(std::string("the ") + what + " is not open (" + opensIt + ")");
}

}  // namespace

// The panel's page loads after the menu item has opened it (PlayedPages.h).
void OpenPanel(CommandContext& c) {
    c.Answered(c.session().actions().ChooseMenuItem(kPanelMenuItemKey));
}

// The panel's close button: what the page showed goes, and events sent to it are lost until
// it is opened again and reports ready.
void ClosePanel(CommandContext& c) {
    RequireOpen(c, kPanelExtensionId, "panel", "open-panel opens it");
    c.session().app().extensions().Close(kPanelExtensionId);
}

void Panel(CommandContext& c) {
    const size_t action = c.Choice(0, {"update", "hide", "select", "raw"});
    static constexpr size_t kArguments[] = {7, 2, 2, 2};
    static constexpr const char* kUsage[] = {"panel update ITEM ID X Y W H",
                                             "panel hide true|false", "panel select ITEM",
                                             "panel raw EVENT PAYLOAD"};
    if (c.count() != kArguments[action])
        c.Fail(std::string("wrong number of arguments; usage: ") + kUsage[action]);
    // The values first, then whether there is a panel to send them.
    std::string payload;
    std::string event;
    switch (action) {
        case 0: {  // update: every value as written; "-" stands for an empty ID
            c.Integer(1, INT32_MIN, INT32_MAX);
            for (size_t i = 3; i <= 6; ++i) c.Number(i);
            const std::string id = !c.Argument(2).quoted && c.Text(2) == "-" ? "" : c.Text(2);
            event = kUpdateClickedEvent;
            payload = ItemPayload(c.Text(1), id, c.Text(3), c.Text(4), c.Text(5), c.Text(6));
            if (!id.empty()) c.session().typedIds().insert(id);
            break;
        }
        case 1:
            c.Choice(1, {"true", "false"});
            event = kHideAllClickedEvent;
            payload = Payload(Element(kHideElement, c.Text(1)));
            break;
        case 2:
            c.Integer(1, INT32_MIN, INT32_MAX);
            event = kItemSelectEvent;
            payload = ItemPayload(c.Text(1), "", "", "", "", "");
            break;
        default:
            if (c.Text(1).empty()) c.Fail("the event name is empty");
            event = c.Text(1);
            payload = c.rest().value_or("");
            if (event == kUpdateClickedEvent)
                if (std::optional<std::string> id =
                        FindElement(ReadPayloadElements(payload), kIdElement);
                    id && !id->empty())
                    c.session().typedIds().insert(*id);
            break;
    }
    RequireOpen(c, kPanelExtensionId, "panel", "open-panel opens it");
    Send(c, kPanelEventPrefix, event, payload);
}

// The dialog, which reported ready when its page loaded after the click, answers; having
// answered, it closes itself.
void Dialog(CommandContext& c) {
    if (c.count() == 2 && !c.Argument(0).quoted && c.Text(0) == "raw") {
        // What the dialog's page sent, as it stands; it closes itself after (close-dialog).
        if (c.Text(1).empty()) c.Fail("the event name is empty");
        RequireOpen(c, kDialogExtensionId, "size dialog",
                    "a click with the tool on empty canvas opens it");
        Send(c, kDialogEventPrefix, c.Text(1), c.rest().value_or(""));
        return;
    }
    const bool cancel = c.count() == 1;
    if (cancel) {
        c.Choice(0, {"cancel"});
    } else {
        c.Number(0);
        c.Number(1);
    }
    RequireOpen(c, kDialogExtensionId, "size dialog",
                "a click with the tool on empty canvas opens it");
    ScriptSession& session = c.session();
    if (!cancel) {
        session.dialogWidth() = c.Text(0);
        session.dialogHeight() = c.Text(1);
    }
    Send(c, kDialogEventPrefix, kDialogResponseEvent,
         Payload(Element(kWidthElement, session.dialogWidth()) +
                 Element(kHeightElement, session.dialogHeight()) +
                 Element(kCancelledElement, cancel ? "true" : "false")));
    session.app().extensions().Close(kDialogExtensionId);
}

}  // namespace host::program::commands
