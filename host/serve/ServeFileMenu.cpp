// The page's File and Window menus: documents in the documents folder, saved without losing
// the earlier save, never through a link, and never dropped unasked. New and Open leave an
// unmodified document open (the Window menu lists the documents and switches between them);
// New, Open and Close over unsaved changes, and Save As onto another file, ask the page first:
// the server answers with the question and the message to send again with the answer in it.
#include <stdexcept>

#include "ServeSession.h"
#include "TextForOutput.h"
#include "UserActions.h"
#include "model/DocumentFile.h"
#include "model/ReplaceFile.h"

namespace host::serve {

using nlohmann::json;

namespace {

std::string Reason(const model::Outcome& outcome) {
    return outcome.message.empty() ? std::string(model::StatusName(outcome.status))
                                   : outcome.message;
}

const std::string* OptionalText(const json& message, const char* name) {
    const auto found = message.find(name);
    if (found == message.end()) return nullptr;
    if (!found->is_string())
        throw std::invalid_argument(std::string("the message needs '") + name + "' as a string");
    return found->get_ptr<const std::string*>();
}

std::string RequiredText(const json& message, const char* name) {
    const std::string* text = OptionalText(message, name);
    if (!text)
        throw std::invalid_argument(std::string("the message needs '") + name + "' as a string");
    return *text;
}

bool Flag(const json& message, const char* name) {
    const auto found = message.find(name);
    return found != message.end() && found->is_boolean() && found->get<bool>();
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

std::string ServeSession::DocumentName(const model::Document& document) const {
    const std::filesystem::path file = session_.app().documents().FileOf(document);
    if (file.empty()) return "Untitled-" + std::to_string(document.serial());
    const std::string name = folder_.NameOf(file);
    return name.empty() ? program::PathText(file) : name;
}

json ServeSession::DocumentsState() const {
    const model::DocumentList& documents = session_.app().documents();
    json list = json::array();
    for (size_t i = 0; i < documents.size(); ++i) {
        const model::Document& document = documents.at(i);
        list.push_back({{"serial", document.serial()},
                        {"name", DocumentName(document)},
                        {"modified", document.modified()},
                        {"current", &document == documents.current()}});
    }
    return list;
}

// The document's own file, checked again at this write: a link put there since it was opened
// is refused, inside the documents folder or not.
model::Result<std::filesystem::path> ServeSession::OwnFileToWrite(
    const model::Document& document) const {
    const std::filesystem::path file = session_.app().documents().FileOf(document);
    const std::string name = folder_.NameOf(file);
    if (!name.empty()) return folder_.FileToWrite(name);
    std::error_code error;
    if (std::filesystem::is_symlink(file, error))
        return {model::Status::kRefused, "a link, which could lead elsewhere"};
    return file;
}

// Saves the current document: to its own file, or to the name given in nameField. False when
// the page was asked a question instead (a name, or whether to replace another file); throws on
// a failure.
bool ServeSession::SaveCurrent(const json& message, uint64_t client, bool asNew,
                               const char* nameField) {
    UserActions user = session_.actions();
    model::Document* document = session_.app().currentDocument();
    if (!document) throw std::invalid_argument("no document is open");
    const std::filesystem::path own = session_.app().documents().FileOf(*document);
    const std::string* name = OptionalText(message, nameField);
    if (!asNew && !own.empty() && !name) {
        model::Result<std::filesystem::path> file = OwnFileToWrite(*document);
        if (!file.ok()) throw std::invalid_argument("cannot save: " + file.message());
        const model::Outcome saved = user.Save();
        if (!saved.ok()) throw std::invalid_argument("cannot save: " + Reason(saved));
        Did(kNoErr, {"save"});
        return true;
    }
    if (!name) {
        // No file yet: the page asks where, as Save As does, and sends this again with the name.
        Reply(client, {{"t", "need-name"}, {"field", nameField}, {"retry", message}});
        return false;
    }
    model::Result<std::filesystem::path> file = folder_.FileToWrite(*name);
    if (!file.ok()) throw std::invalid_argument("cannot save there: " + file.message());
    // Two documents with one file would each overwrite the other's saves.
    const model::DocumentList& documents = session_.app().documents();
    for (size_t i = 0; i < documents.size(); ++i)
        if (&documents.at(i) != document &&
            SameFile(documents.FileOf(documents.at(i)), file.value()))
            throw std::invalid_argument("cannot save there: " + *name +
                                        " is open as another document; close that one first");
    std::error_code error;
    if (std::filesystem::exists(file.value(), error) && !SameFile(file.value(), own) &&
        !Flag(message, "replace")) {
        Reply(client, {{"t", "ask-replace"}, {"name", *name}, {"retry", message}});
        return false;
    }
    const model::Outcome saved = user.SaveAs(file.value());
    if (!saved.ok()) throw std::invalid_argument("cannot save: " + Reason(saved));
    Did(kNoErr, {"save-as", ScriptWord(*name)});
    return true;
}

// Before New, Open or Close leaves the current document with unsaved changes, the page asks
// Save / Don't Save / Cancel. The answer names the document it was asked about: one made
// current since then is asked about in its turn, never discarded unasked. A save under a new
// name comes as 'saveName', since Open's 'name' is the file to open.
ServeSession::Unsaved ServeSession::SettleUnsaved(const json& message, uint64_t client) {
    model::Document* document = session_.app().currentDocument();
    if (!document || !document->modified()) return Unsaved::kGoOn;
    const std::string* decision = OptionalText(message, "unsaved");
    if (decision && *decision != "save" && *decision != "discard")
        throw std::invalid_argument("'unsaved' is \"save\" or \"discard\"");
    const auto asked = message.find("asked");
    const bool askedAboutThis = asked != message.end() && asked->is_number_unsigned() &&
                                asked->get<uint64_t>() == document->serial();
    if (!decision || !askedAboutThis) {
        json retry = message;
        for (const char* answer : {"unsaved", "saveName", "replace"}) retry.erase(answer);
        retry["asked"] = document->serial();
        const bool hasFile = !session_.app().documents().FileOf(*document).empty();
        Reply(client, {{"t", "ask-unsaved"},
                       {"document", DocumentName(*document)},
                       {"hasFile", hasFile},
                       {"retry", retry}});
        return Unsaved::kAsked;
    }
    if (*decision == "discard") return Unsaved::kDiscard;
    return SaveCurrent(message, client, false, "saveName") ? Unsaved::kGoOn : Unsaved::kAsked;
}

void ServeSession::FileMenu(const std::string& item, const json& message, uint64_t client) {
    UserActions user = session_.actions();
    if (item == "new") {
        model::Document* left = session_.app().currentDocument();
        const Unsaved unsaved = SettleUnsaved(message, client);
        if (unsaved == Unsaved::kAsked) return;
        user.NewDocument();
        Did(kNoErr, {"new"});
        if (unsaved == Unsaved::kDiscard) {
            Did(kNoErr, {"close", WindowNumber(*left)});
            user.CloseDocument(*left);
        }
    } else if (item == "open") {
        model::Result<std::filesystem::path> file =
            folder_.FileToOpen(RequiredText(message, "name"));
        if (!file.ok()) throw std::invalid_argument("cannot open it: " + file.message());
        // A file open already is switched to, not opened twice (two copies would overwrite
        // each other's saves); nothing is left behind, so nothing is asked.
        const model::DocumentList& documents = session_.app().documents();
        for (size_t i = 0; i < documents.size(); ++i)
            if (SameFile(documents.FileOf(documents.at(i)), file.value())) {
                user.ActivateDocument(documents.at(i));
                Did(kNoErr, {"document", WindowNumber(documents.at(i))});
                return;
            }
        model::Document* left = session_.app().currentDocument();
        const Unsaved unsaved = SettleUnsaved(message, client);
        if (unsaved == Unsaved::kAsked) return;
        model::Result<model::Document*> opened = user.OpenDocument(file.value());
        // A file that does not open leaves the discarded document as it was.
        if (!opened.ok())
            throw std::invalid_argument("cannot open it: " +
                                        (opened.message().empty()
                                             ? std::string(model::StatusName(opened.status()))
                                             : opened.message()));
        Did(kNoErr, {"open", PathWord(file.value())});
        if (unsaved == Unsaved::kDiscard) {
            Did(kNoErr, {"close", WindowNumber(*left)});
            user.CloseDocument(*left);
        }
    } else if (item == "save" || item == "saveAs") {
        SaveCurrent(message, client, item == "saveAs");
    } else if (item == "close") {
        model::Document* document = session_.app().currentDocument();
        if (!document) throw std::invalid_argument("no document is open");
        if (SettleUnsaved(message, client) == Unsaved::kAsked) return;
        Did(kNoErr, {"close", WindowNumber(*document)});
        user.CloseDocument(*document);
    } else if (item == "switch") {
        const auto serial = message.find("serial");
        if (serial == message.end() || !serial->is_number_unsigned())
            throw std::invalid_argument("the message needs 'serial' as a document's number");
        model::Document* document =
            session_.app().documents().FindBySerial(serial->get<uint32_t>());
        if (!document) throw std::invalid_argument("no such open document");
        user.ActivateDocument(*document);
        Did(kNoErr, {"document", WindowNumber(*document)});
    } else if (item == "files") {
        Reply(client, {{"t", "files"}, {"names", folder_.Names()}});
    } else {
        throw std::invalid_argument("no menu item '" + item + "'");
    }
}

// Each modified document goes to a file of its own in the documents folder, never over another
// file; what was written, and what could not be, is said on standard error.
void ServeSession::WriteRecoveryFiles(std::ostream& err) {
    const model::DocumentList& documents = session_.app().documents();
    for (size_t i = 0; i < documents.size(); ++i) {
        const model::Document& document = documents.at(i);
        if (!document.modified()) continue;
        const std::string name = DocumentName(document);
        const std::u8string own = documents.FileOf(document).filename().u8string();
        std::string base(own.begin(), own.end());
        if (base.empty()) base = "Untitled-" + std::to_string(document.serial());
        std::filesystem::path file;
        for (int n = 1; n < 1000 && file.empty(); ++n) {
            const std::string candidate =
                base + ".recovered" + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".zdoc";
            const std::filesystem::path path =
                folder_.path() /
                std::filesystem::path(std::u8string(candidate.begin(), candidate.end()));
            std::error_code error;
            if (IsPlainFileName(candidate) && !std::filesystem::exists(path, error) &&
                !std::filesystem::is_symlink(path, error))
                file = path;
        }
        model::Result<std::string> text = model::DocumentToJson(document);
        model::Outcome written;
        if (file.empty())
            written = {model::Status::kFileError, "no free name in the documents folder"};
        else if (!text.ok())
            written = {text.status(), "the document nests too deeply to be written"};
        else
            written = model::ReplaceFile(file, text.value());
        if (written.ok())
            err << "zorlat-host: the unsaved changes of " << name << " are in "
                << program::PathText(file) << "\n";
        else
            err << "zorlat-host: the unsaved changes of " << name
                << " could not be written: " << Reason(written) << "\n";
    }
}

}  // namespace host::serve
