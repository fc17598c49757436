/*
 * Runs the application for its web pages from one input queue. Run pops an input, Take sorts it,
 * Message checks it and Handle turns it into a host action; Publish then sends the picture and
 * state if they changed. When the plug-in shows an alert or question, its call stays inside
 * WaitForAnswer, which empties the same queue until an answer or a quit comes, so pages can join
 * and leave in the middle of an action. All pages share one document view, while pressOwner_ gives
 * a drag to a single page.
 */
#include "ServeSession.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "DocumentFrames.h"
#include "ExtensionRuntime.h"
#include "Interaction.h"
#include "PanelMirror.h"
#include "PluginTexts.h"
#include "StateDump.h"
#include "SvgWriter.h"
#include "TextForOutput.h"
#include "Tools.h"
#include "UserActions.h"
#include "WebServer.h"

namespace host::serve {

using nlohmann::json;

namespace {

// Alerts and questions the host keeps for the dump; the page has shown them already.
constexpr size_t kKeptPromptTexts = 50;

std::string Utf8(const std::u16string& text) { return program::ToUtf8Text(text); }

// A message field of the expected kind, or the refusal that names it.
const json& Field(const json& message, const char* name, json::value_t kind) {
    const auto found = message.find(name);
    // number_float stands for any JSON number, so 3 passes as well as 3.5; the other kinds must
    // match exactly. For the refusal, json(kind) makes an empty value of that kind just to ask for
    // its name.
    const bool number = kind == json::value_t::number_float;
    if (found == message.end() || (number ? !found->is_number() : found->type() != kind))
        throw std::invalid_argument(std::string("the message needs '") + name + "' as " +
                                    (number ? "a number" : json(kind).type_name()));
    return *found;
}

double Number(const json& message, const char* name) {
    const double value = Field(message, name, json::value_t::number_float).get<double>();
    // Both ends are allowed: 10000000 and -10000000 pass, anything beyond is refused before it
    // reaches a coordinate or the zoom.
    if (!std::isfinite(value) || std::abs(value) > 1e7)
        throw std::invalid_argument(std::string("'") + name + "' is out of range");
    return value;
}

std::string Text(const json& message, const char* name) {
    return Field(message, name, json::value_t::string).get<std::string>();
}

model::Point PointOf(const json& message) { return {Number(message, "x"), Number(message, "y")}; }

// Whether the picture draws the art: neither it nor anything holding it hidden, its layers
// visible. Art that is not drawn gets no selection outline either.
bool Drawn(const model::Document& document, model::ArtId id) {
    // Climbs from the art through its parents, so a hidden group or layer hides what it holds. An
    // id that is not found skips the loop and counts as drawn; State therefore still checks that
    // the bounds came back ok.
    for (const model::Art* art = document.FindArt(id); art; art = art->parent()) {
        if (art->attributes() & model::kArtHidden) return false;
        if (const model::Layer* layer = art->ownLayer(); layer && !layer->visible()) return false;
    }
    return true;
}

std::string NameText(std::string_view name) { return program::ValidUtf8(name); }

// Files the page knows the plug-in's tool images and cursor by, for platforms whose libraries
// carry none.
const char* ImageOfResource(int32_t id) {
    // Null for any other id makes State leave out the tool's icon, or send a null cursor.
    switch (id) {
        case 16050:
            return "images/ToolIconLight.png";
        case 16051:
            return "images/ToolIconDark.png";
        case 16060:
            return "images/Cursor.png";
        default:
            return nullptr;
    }
}

}  // namespace

ServeSession::ServeSession(program::ScriptSession& session, InputQueue& inputs, WebServer& server,
                           DocumentFolder folder)
    : session_(session),
      inputs_(inputs),
      server_(server),
      folder_(std::move(folder)),
      hostMenu_(session) {
    // The prompter and the observer both hold this object's address, so the destructor has to take
    // them back before it is gone.
    session_.app().SetPrompter(this);
    BeginRecording();
    session_.SetReceivedObserver(
        [this](const char* extensionId, const ExtensionRuntime::SentEvent& event) {
            // An event goes to every connected page under the extension's short name. One without
            // a type, or from an extension not in kExtensions, is not passed on; missing data is
            // sent as an empty text.
            for (Extension extension : kExtensions)
                if (event.type && std::string_view(extensionId) == ExtensionId(extension))
                    server_.Broadcast(json{{"t", "event"},
                                           {"ext", ExtensionName(extension)},
                                           {"type", *event.type},
                                           {"data", event.data.value_or("")}}
                                          .dump());
        });
}

ServeSession::~ServeSession() {
    session_.SetReceivedObserver(nullptr);
    // On ServeMain's fault path the session quits while this object still exists, so the
    // application is touched here just while it is running.
    if (session_.running()) session_.app().SetPrompter(nullptr);
}

void ServeSession::Run() {
    // Sends the starting picture and state and sets the values later calls compare with. The loop
    // tests quitting_ as well as Take's result, because a quit popped inside WaitForAnswer does
    // not come back through this Take.
    Publish();
    while (!quitting_) {
        if (!Take(inputs_.Pop())) break;
    }
    // A press still held ends as a cancelled drag, so no preview stays in the document.
    if (pressOwner_) {
        session_.actions().CancelPress();
        pressOwner_.reset();
    }
    // From here an alert raised while the session quits no longer reaches this object, which
    // ServeMain destroys before that quit.
    session_.app().SetPrompter(nullptr);
}

// False for a quit and true for the other kinds. Run and WaitForAnswer both call it, so the
// connection cases must also work in the middle of a plug-in call.
bool ServeSession::Take(const Input& input) {
    switch (input.kind) {
        case Input::Kind::kQuit:
            quitting_ = true;
            return false;
        case Input::Kind::kConnected:
            Connected(input.client);
            return true;
        case Input::Kind::kDisconnected:
            Disconnected(input.client);
            return true;
        case Input::Kind::kMessage:
            Message(input.client, input.text);
            return true;
    }
    return true;
}

void ServeSession::Connected(uint64_t client) {
    clients_.insert(client);
    // A page that joins (a reload, a second tab) sees the same state as the others.
    json state = State();
    // Goes to this client alone and leaves lastState_ as it is, so what the other pages are due is
    // not affected.
    Reply(client, {{"t", "state"}, {"state", state}});
    SendPicture(client);
    // The prompt was broadcast before this page joined, so it is sent again; without it the page
    // would have its messages refused and no dialog to answer.
    if (prompt_) Reply(client, {{"t", "prompt"}, {"kind", prompt_->kind}, {"text", prompt_->text}});
}

void ServeSession::Disconnected(uint64_t client) {
    clients_.erase(client);
    wholeSent_.erase(client);
    if (pressOwner_ == client && !prompt_) {
        // The page went mid-drag: the host ends it as a cancelled drag.
        pressOwner_.reset();
        try {
            session_.actions().CancelPress();
            Did(kNoErr, {"cancel-press"});
        } catch (const std::runtime_error& error) {
            // The host refused to end the drag: the pages hear why.
            server_.Broadcast(json{{"t", "error"}, {"message", error.what()}}.dump());
        }
        // The cancelled drag may have changed the picture for the pages that remain.
        Publish();
    }
}

void ServeSession::Message(uint64_t client, const std::string& text) {
    // With false as the third argument the parser returns a discarded value instead of throwing,
    // so broken text gets an ordinary error answer.
    const json message = json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object() || !message.contains("t") ||
        !message["t"].is_string())
        return Error(client, "not a message: a JSON object with a text 't' is expected");
    if (prompt_) {
        HandleDuringPrompt(client, message);
        return;
    }
    // What a message can get wrong, each answered with the reason and changing nothing: a field
    // missing, of another type or out of range, or an action the host refuses (a locked layer,
    // no such frame, a file that cannot be read or written). Anything else is a fault of the
    // host, which ends the session (ServeMain keeps the documents).
    try {
        Handle(client, message);
    } catch (const std::invalid_argument& error) {
        Error(client, error.what(), message["t"]);
    } catch (const std::out_of_range& error) {
        Error(client, error.what(), message["t"]);
    } catch (const json::exception& error) {
        Error(client, error.what(), message["t"]);
    } catch (const std::runtime_error& error) {
        Error(client, error.what(), message["t"]);
    }
    // Reached after a refusal too; a picture and state that did not change are not broadcast
    // again. It stands outside the try, so an exception from here goes on to Run's caller and ends
    // the session.
    Publish();
}

void ServeSession::Handle(uint64_t client, const json& message) {
    // Message has already checked that 't' is there and is a string.
    const std::string type = message["t"].get<std::string>();
    UserActions user = session_.actions();
    if (type == "hello") {
        Connected(client);
    } else if (type == "pointer") {
        Pointer(client, message);
    } else if (type == "dblclick") {
        DoubleClick(message);
    } else if (type == "key") {
        Key(message);
    } else if (type == "menu") {
        Menu(message, client);
    } else if (type == "tool") {
        const std::string name = Text(message, "name");
        ToolRecord* tool = session_.app().interaction().tools().FindByName(name);
        // The same rule decides which tools State lists, so a page can choose what it is shown and
        // nothing else.
        if (!tool || (tool->name != Toolbox::kSelectionTool && !tool->plugin))
            throw std::invalid_argument("no such tool in the toolbar");
        if (pressOwner_) throw std::invalid_argument("the button is down");
        // The action runs while the arguments for Did are being worked out. If it throws, Did is
        // not called and Message answers with the reason. The other calls that pass an action to
        // Did work the same way.
        Did(user.ChooseTool(name), {name == Toolbox::kSelectionTool ? "tool-off" : "tool"});
    } else if (type == "snap") {
        const bool on = Field(message, "on", json::value_t::boolean).get<bool>();
        session_.app().interaction().snapping().toPoints = on;
        Did(kNoErr, {"snap", on ? "on" : "off"});
    } else if (type == "view") {
        const double zoom = Number(message, "zoom");
        if (!(zoom >= 0.01 && zoom <= 100)) throw std::invalid_argument("zoom out of range");
        if (model::Document* document = session_.app().currentDocument()) {
            // A reference into the document's view, so the assignment below changes the zoom
            // itself. The comparison has to come first: going from 1 to 2 is recorded, while a
            // second message with 2 is not.
            double& shown = session_.app().interaction().views().ViewOf(*document).zoom;
            // The zoom decides how near the pointer must come, so the recording keeps it.
            if (shown != zoom) recorder_.Command({"zoom", ScriptNumber(zoom)});
            shown = zoom;
        }
    } else if (type == "ext") {
        ExtensionEvent(message);
    } else if (type == "ext-listen") {
        ExtensionListens(message);
    } else if (type == "ext-close") {
        ExtensionClose(message);
    } else if (type == "picture-full") {
        wholeSent_.erase(client);  // the page could not follow: it needs the whole picture
        SendPicture(client);
    } else if (type == "host") {
        HostMessage(message, client);
    } else if (type == "dump") {
        // Publish first drops the record of sent events and trims the kept alerts and questions,
        // so the dump is taken from the tidied session.
        Publish();
        Reply(client, {{"t", "dump"}, {"dump", json::parse(program::DumpState(session_))}});
    } else if (type == "answer") {
        // An answer to an open prompt is taken by HandleDuringPrompt. One that arrives here came
        // too late, for example from a second page after the first had answered.
        throw std::invalid_argument("no alert or question is open");
    } else {
        throw std::invalid_argument("unknown message '" + type + "'");
    }
}

// Handles the few messages allowed while a plug-in call waits: the answer, a dump and a hello.
// Others are refused, since running them would start a new action inside the unfinished one. The
// wait ends through prompt_->answer, which is set just when this returns true.
bool ServeSession::HandleDuringPrompt(uint64_t client, const json& message) {
    const std::string type = message["t"].get<std::string>();
    if (type == "answer") {
        if (prompt_->kind == "question") {
            const auto yes = message.find("yes");
            if (yes == message.end() || !yes->is_boolean()) {
                Error(client, "the answer needs 'yes' as true or false", type);
                return false;
            }
            prompt_->answer = yes->get<bool>();
        } else {
            // An alert has nothing to decide, so any answer message closes it and its other fields
            // are not read.
            prompt_->answer = true;
        }
        return true;
    }
    if (type == "dump") {
        Reply(client, {{"t", "dump"}, {"dump", json::parse(program::DumpState(session_))}});
        return false;
    }
    if (type == "hello") {
        Connected(client);
        return false;
    }
    Error(client, "a dialog is open: answer it first", type);
    return false;
}

// --- the pointer ---

void ServeSession::Pointer(uint64_t client, const json& message) {
    const std::string phase = Text(message, "phase");
    const model::Point where = PointOf(message);
    UserActions user = session_.actions();
    // Taken before the phase is handled: it is the host's own view of whether a press is under
    // way, while pressOwner_ says which page holds it. Release and cancel need both to agree.
    const bool pressed = session_.app().interaction().press().has_value();
    if (!session_.app().currentDocument()) throw std::invalid_argument("no document is open");
    if (phase == "move") {
        // Dropped without an error, because a second page sends moves whenever its pointer crosses
        // the picture; passing them on would pull the first page's drag about.
        if (pressed && pressOwner_ != client) return;  // another page is dragging
        Did(user.MovePointer(where), {"hover", ScriptNumber(where.h), ScriptNumber(where.v)});
    } else if (phase == "down") {
        if (pressed) throw std::invalid_argument("the button is down already");
        if (!session_.app().interaction().tools().selected())
            throw std::invalid_argument("no tool is chosen");
        pressOwner_ = client;
        Did(user.Press(where), {"press", ScriptNumber(where.h), ScriptNumber(where.v)});
    } else if (phase == "up") {
        if (!pressed || pressOwner_ != client) throw std::invalid_argument("no press to release");
        // Cleared before the call, so a Release that throws leaves no owner behind to block keys,
        // menus and the choice of tool.
        pressOwner_.reset();
        Did(user.Release(where), {"release", ScriptNumber(where.h), ScriptNumber(where.v)});
    } else if (phase == "cancel") {
        if (!pressed || pressOwner_ != client) throw std::invalid_argument("no press to cancel");
        pressOwner_.reset();
        user.CancelPress();
        Did(kNoErr, {"cancel-press"});
    } else {
        throw std::invalid_argument("unknown pointer phase '" + phase + "'");
    }
}

void ServeSession::DoubleClick(const json& message) {
    const model::Point where = PointOf(message);
    if (!session_.app().currentDocument()) throw std::invalid_argument("no document is open");
    session_.actions().IsolateGroupAt(where);
    Did(kNoErr, {"isolate-at", ScriptNumber(where.h), ScriptNumber(where.v)});
}

void ServeSession::Key(const json& message) {
    const std::string key = Text(message, "key");
    model::Document* document = session_.app().currentDocument();
    if (!document) throw std::invalid_argument("no document is open");
    // An edit in the middle of a drag would change the document under the tool that is working on
    // it.
    if (pressOwner_) throw std::invalid_argument("the button is down");
    if (key == "Escape") {
        // Escape outside isolation mode is accepted but does nothing and records nothing.
        if (document->inIsolationMode()) {
            session_.actions().EditDocument([](model::Document& d) { d.LeaveIsolation(); });
            Did(kNoErr, {"isolation", "off"});
        }
    } else if (key == "Delete") {
        session_.actions().DeleteSelection();
        Did(kNoErr, {"delete"});
    } else {
        throw std::invalid_argument("unknown key '" + key + "'");
    }
}

// --- menus ---

void ServeSession::Menu(const json& message, uint64_t client) {
    const std::string item = Text(message, "item");
    UserActions user = session_.actions();
    if (pressOwner_) throw std::invalid_argument("the button is down");
    if (item == "update") {
        // The person opens a menu: the plug-ins update their items first.
        Did(user.UpdateMenus(), {"update-menus"});
    } else if (item == "new" || item == "open" || item == "save" || item == "saveAs" ||
               item == "close" || item == "switch" || item == "files") {
        // These may end in a question to the page instead of an action; the page then sends the
        // message again with its answer.
        FileMenu(item, message, client);
    } else if (item == "saveScript") {
        SaveScript(message, client);
    } else if (item == "undo") {
        // Reported just when Undo returns true, so a request with no effect leaves no step in the
        // recording. Redo follows the same rule.
        if (user.Undo()) Did(kNoErr, {"undo"});
    } else if (item == "redo") {
        if (user.Redo()) Did(kNoErr, {"redo"});
    } else if (item == "window") {
        Did(user.ChooseMenuItem(program::kPanelMenuItemKey), {"open-panel"});
    } else {
        throw std::invalid_argument("no menu item '" + item + "'");
    }
}

// --- the extensions ---

void ServeSession::ExtensionEvent(const json& message) {
    const std::optional<Extension> extension = ExtensionNamed(Text(message, "ext"));
    if (!extension) throw std::invalid_argument("no such extension");
    const std::string type = Text(message, "type");
    const std::string data = Text(message, "data");
    // A page may speak for its own extension alone: a panel message carrying one of the dialog's
    // event types is refused before anything is delivered.
    if (ExtensionOfType(type) != extension)
        throw std::invalid_argument("the event type is not one of this extension's");
    if (!session_.app().extensions().IsOpen(ExtensionId(*extension)))
        throw std::invalid_argument("the extension is not open");
    session_.actions().DeliverExtensionEvent(type, data.c_str());
    const bool panel = *extension == Extension::kPanel;
    const std::string prefix = panel ? program::kPanelEventPrefix : program::kDialogEventPrefix;
    if (panel && type == prefix + program::kUpdateClickedEvent)
        if (std::optional<std::string> id =
                program::FindElement(program::ReadPayloadElements(data), program::kIdElement);
            id && !id->empty())
            session_.typedIds().insert(*id);
    // The replay's page reports ready itself when it loads after the command that opened it.
    if (type == prefix + (panel ? program::kPanelReadyEvent : program::kDialogReadyEvent)) {
        // Ready is noted in the recording as a remark rather than a command; replaying it as a
        // command would report ready twice.
        hostMenu_.ActionDone("ready", kNoErr);
        recorder_.Note(std::string("the ") + (panel ? "panel" : "size dialog") +
                       "'s page reported ready (the replay's page does so as it loads)");
        return;
    }
    // The prefix is cut off when the type has it. If the prefix were "p." then "p.x" would be
    // recorded as "x"; a type without it is recorded whole.
    Did(kNoErr,
        {panel ? "panel" : "dialog", "raw",
         ScriptWord(type.starts_with(prefix) ? type.substr(prefix.size()) : type)},
        data);
}

// The extension's page has loaded and listens to these types; it receives them from now on.
void ServeSession::ExtensionListens(const json& message) {
    const std::optional<Extension> extension = ExtensionNamed(Text(message, "ext"));
    if (!extension) throw std::invalid_argument("no such extension");
    const json& types = Field(message, "types", json::value_t::array);
    std::vector<std::string> listened;
    // All types are checked before PageLoaded is called, so one bad entry refuses the list with
    // nothing registered.
    for (const json& type : types) {
        if (!type.is_string() || ExtensionOfType(type.get<std::string>()) != extension)
            throw std::invalid_argument("a listened type is not one of this extension's");
        listened.push_back(type.get<std::string>());
    }
    Publish();  // what the page had received so far goes out first
    if (!session_.app().extensions().PageLoaded(ExtensionId(*extension), std::move(listened)))
        throw std::invalid_argument("the extension is not open");
}

void ServeSession::ExtensionClose(const json& message) {
    const std::optional<Extension> extension = ExtensionNamed(Text(message, "ext"));
    if (!extension) throw std::invalid_argument("no such extension");
    // Closing what is closed already is no error, since two pages may both ask for it.
    if (!session_.app().extensions().IsOpen(ExtensionId(*extension))) return;
    // Events the extension has already received are passed to the pages while it is still open.
    Publish();
    session_.app().extensions().Close(ExtensionId(*extension));
    recorder_.Command({*extension == Extension::kPanel ? "close-panel" : "close-dialog"});
}

// --- alerts and questions: the plug-in's call waits here ---

void ServeSession::ShowAlert(const std::u16string& text) {
    // The result of the wait is dropped: an alert ends in the same way whether it was answered or
    // the application is quitting.
    hostMenu_.Alert(text);
    WaitForAnswer("alert", text);
}

bool ServeSession::AskYesNo(const std::u16string& text) {
    // Quitting with the question open answers no, as closing the dialog does.
    const bool yes = WaitForAnswer("question", text).value_or(false);
    // Recorded even when quitting supplied the no, so the recording has an answer for every
    // question asked.
    recorder_.Answered(yes);
    return yes;
}

// Blocks the plug-in's call until a page answers or a quit arrives. It has to empty the queue
// itself, because Run is further up the same call stack and cannot pop anything until this
// returns. An empty result means the application is quitting.
std::optional<bool> ServeSession::WaitForAnswer(const char* kind, const std::u16string& text) {
    prompt_ = Prompt{kind, Utf8(text), std::nullopt};
    // Pages see what the action has done so far before the dialog appears over it.
    Publish();
    server_.Broadcast(json{{"t", "prompt"}, {"kind", kind}, {"text", prompt_->text}}.dump());
    while (!prompt_->answer && !quitting_) {
        const Input input = inputs_.Pop();
        if (input.kind == Input::Kind::kMessage) {
            const json message = json::parse(input.text, nullptr, false);
            if (message.is_discarded() || !message.is_object() || !message.contains("t") ||
                !message["t"].is_string())
                Error(input.client, "not a message: a JSON object with a text 't' is expected");
            else
                HandleDuringPrompt(input.client, message);
        } else if (!Take(input)) {
            quitting_ = true;
        }
    }
    // Copied before reset destroys it. Clearing prompt_ lets Message handle ordinary messages
    // again.
    const std::optional<bool> answer = prompt_->answer;
    prompt_.reset();
    // Sent to all pages, because the dialog is open on each of them and one answer settles it.
    server_.Broadcast(json{{"t", "prompt-done"}}.dump());
    return answer;
}

// --- what the pages are sent ---

void ServeSession::Publish() {
    if (!session_.running()) return;
    HostApp& app = session_.app();
    // What the extensions' pages received goes on to the page (through the observer) and is not
    // kept; the record of everything sent, for the dump, is dropped, so a long session does not
    // grow.
    session_.TakeSent();
    // Keeps the newest 50 of each list: with 53 texts, the first three are erased.
    for (auto* texts : {&app.alerts(), &app.questions()})
        if (texts->size() > kKeptPromptTexts)
            texts->erase(texts->begin(),
                         texts->end() - static_cast<std::ptrdiff_t>(kKeptPromptTexts));
    // The picture first: it is what a drag step waits for, and the state seldom changes then.
    SendPicture(std::nullopt);
    json state = State();
    std::string text = json{{"t", "state"}, {"state", state}}.dump();
    // The JSON library keeps object keys sorted, so equal states give equal text and comparing the
    // strings is enough to keep a repeat from being sent.
    if (text != lastState_) {
        lastState_ = text;
        server_.Broadcast(std::move(text));
    }
}

// Builds the whole state afresh on every call, including each step of a drag; the frame count
// alone is cached here. What differs between calls without a real change would defeat the
// comparison in Publish.
json ServeSession::State() {
    HostApp& app = session_.app();
    Interaction& interaction = app.interaction();
    json state;
    model::Document* document = app.currentDocument();
    if (document) {
        const std::filesystem::path file = app.documents().FileOf(*document);
        json selection = json::array();
        for (model::ArtId id : SelectedOuterArt(*document)) {
            if (!Drawn(*document, id)) continue;
            model::Result<model::Rect> bounds = document->ArtBounds(id, {true, true});
            // JSON has no way to write infinity or NaN, so art with such bounds, or with none, is
            // left out of the outlines.
            if (!bounds.ok() || !std::isfinite(bounds->left) || !std::isfinite(bounds->top) ||
                !std::isfinite(bounds->right) || !std::isfinite(bounds->bottom))
                continue;
            selection.push_back({bounds->left, bounds->top, bounds->right, bounds->bottom});
        }
        // The file is null for a document not yet saved, the plain name for one in the documents
        // folder, and the full path for one elsewhere.
        state["document"] = {
            {"file", file.empty() ? json(nullptr)
                                  : json(folder_.NameOf(file).empty() ? program::PathText(file)
                                                                      : folder_.NameOf(file))},
            {"modified", document->modified()},
            {"frames", FrameCountOf(*document)},
            {"isolation", document->inIsolationMode()},
            {"selection", selection}};
    } else {
        state["document"] = nullptr;
    }
    state["documents"] = DocumentsState();
    state["outstanding"] = app.ledger().Outstanding();
    state["host"] = hostMenu_.State();
    json tools = json::array();
    for (const auto& tool : interaction.tools().tools()) {
        if (tool->name != Toolbox::kSelectionTool && !tool->plugin) continue;
        json entry = {{"name", NameText(tool->name)},
                      {"title", NameText(tool->title)},
                      {"tooltip", NameText(tool->tooltip)},
                      {"plugin", tool->plugin != nullptr}};
        if (const char* icon = ImageOfResource(tool->normalIconResID)) entry["icon"] = icon;
        tools.push_back(entry);
    }
    state["tools"] = tools;
    ToolRecord* selected = interaction.tools().selected();
    state["tool"] = selected ? json(NameText(selected->name)) : json(nullptr);
    state["snap"] = interaction.snapping().toPoints;
    // The cursor the plug-in set on the last pointer move, when the page has its image; null: the
    // page's own.
    json cursor = nullptr;
    if (const char* image = ImageOfResource(interaction.cursorResource()))
        cursor = {{"resource", interaction.cursorResource()}, {"image", image}};
    state["cursor"] = cursor;
    const auto& history = interaction.transactions().history();
    // The last entry of the history is the one Undo takes back, so its text becomes the label. An
    // empty text keeps the plain "Undo"; redo below works alike.
    json undo = {{"text", "Undo"}, {"enabled", !history.empty()}};
    if (!history.empty() && !history.back().undoText.empty())
        undo["text"] = Utf8(history.back().undoText);
    state["undo"] = undo;
    const auto& undone = interaction.transactions().undone();
    json redo = {{"text", "Redo"}, {"enabled", !undone.empty()}};
    if (!undone.empty() && !undone.back().redoText.empty())
        redo["text"] = Utf8(undone.back().redoText);
    state["redo"] = redo;
    json window = nullptr;
    if (MenuItemRecord* item = interaction.menus().FindItem(program::kPanelMenuItemKey))
        window = {
            {"text", Utf8(item->text)}, {"checked", item->checked}, {"enabled", item->enabled}};
    state["window"] = window;
    json open = json::array();
    // Keeps the order of the application's list; an id that is neither the panel's nor the
    // dialog's is left out.
    for (const std::string& id : app.extensions().OpenExtensions())
        for (Extension extension : {Extension::kPanel, Extension::kDialog})
            if (id == ExtensionId(extension)) open.push_back(ExtensionName(extension));
    state["extensions"] = open;
    return state;
}

size_t ServeSession::FrameCountOf(const model::Document& document) {
    // Counting is repeated when either number differs. The serial is needed as well as the
    // revision, because two documents can have the same revision; switching between them therefore
    // counts again.
    if (!frameCount_ || frameCount_->serial != document.serial() ||
        frameCount_->entriesRevision != document.entriesRevision())
        frameCount_ = FrameCount{document.serial(), document.entriesRevision(),
                                 program::FramesOf(document).size()};
    return frameCount_->count;
}

void ServeSession::SendPicture(std::optional<uint64_t> client) {
    model::Document* document = session_.app().currentDocument();
    const uint32_t serial = document ? document->serial() : 0;
    const uint64_t revision = document ? document->revision() : 0;
    // True for the first call, for another document and for another revision of the same one.
    // Having no document counts as serial 0 and revision 0, so closing the last document also
    // sends a picture.
    const bool changed = !pictureSent_ || serial != pictureSerial_ || revision != pictureRevision_;
    if (changed) {
        // Every page has the last picture: it is sent only what changed. While the button is
        // down the picture's area only grows, so a drag step costs what it drew.
        const bool pressed = session_.app().interaction().press().has_value();
        const json message = picture_.Update(document, pressed);
        // Broadcast and whole_ share this one text, so a large picture is not copied for a page
        // that joins later.
        auto text = std::make_shared<const std::string>(message.dump());
        // A whole picture is what a page that joins needs: kept while it is the present one.
        if (message["t"] == "picture")
            whole_ = WholePicture{picture_.number(), text};
        else
            whole_.reset();
        server_.Broadcast(std::move(text));
        pictureSent_ = true;
        pictureSerial_ = serial;
        pictureRevision_ = revision;
    }
    // A page that joins now gets the whole picture, which every other page has too; once.
    if (client && (!wholeSent_.count(*client) || wholeSent_[*client] != picture_.number())) {
        // whole_ is built again just when its number is not the present one, so two pages joining
        // at picture 7 share one text. A page already sent 7 gets nothing on a second hello,
        // unless "picture-full" has removed its entry.
        if (!whole_ || whole_->number != picture_.number())
            whole_ =
                WholePicture{picture_.number(),
                             std::make_shared<const std::string>(picture_.Whole(document).dump())};
        server_.Send(*client, whole_->text);
        wholeSent_[*client] = picture_.number();
    }
}

void ServeSession::Reply(uint64_t client, const json& message) {
    server_.Send(client, message.dump());
}

void ServeSession::Error(uint64_t client, const std::string& text, const json& about) {
    json message = {{"t", "error"}, {"message", text}};
    // Names the type of the message that was refused, so the page can tell what failed; it is left
    // out where the text had no usable type.
    if (!about.is_null()) message["about"] = about;
    Reply(client, message);
}

}  // namespace host::serve
