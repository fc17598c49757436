// The page as a workbench: what the person does is recorded as a script (File > "Save session
// as script…"), and the Host menu fails host calls on purpose and shows what came of each action.
#include <stdexcept>

#include "ServeSession.h"
#include "TextForOutput.h"
#include "model/ReplaceFile.h"

namespace host::serve {

using nlohmann::json;

void ServeSession::BeginRecording() {
    std::vector<std::string> lines;
    if (session_.app().codePage() == os::CodePage::kShiftJis)
        lines.push_back("codepage 932  # serve ran with --code-page 932: replay with it too");
    model::Document* document = session_.app().currentDocument();
    const std::filesystem::path file =
        document ? session_.app().documents().FileOf(*document) : std::filesystem::path();
    lines.push_back(file.empty() ? "new" : "open " + PathWord(file));
    recorder_.Begin(std::move(lines));
}

void ServeSession::Did(AIErr code, const std::vector<std::string>& words,
                       const std::optional<std::string>& rest) {
    hostMenu_.ActionDone(words.empty() ? std::string() : words.front(), code);
    recorder_.Command(words, rest);
}

// Documents are named in the script by their place in the Window menu, as the replay has them
// in the same order.
std::string ServeSession::WindowNumber(const model::Document& document) const {
    const model::DocumentList& documents = session_.app().documents();
    for (size_t i = 0; i < documents.size(); ++i)
        if (&documents.at(i) == &document) return std::to_string(i + 1);
    throw std::logic_error("the document is not open");
}

// A file in the documents folder by its name, so the script replays in a copy of the folder;
// one elsewhere by its whole path.
std::string ServeSession::PathWord(const std::filesystem::path& file) const {
    const std::string name = folder_.NameOf(file);
    return ScriptWord(name.empty() ? program::PathText(file) : name);
}

void ServeSession::HostMessage(const json& message, uint64_t client) {
    const auto item = message.find("item");
    if (item == message.end() || !item->is_string())
        throw std::invalid_argument("the message needs 'item' as a string");
    if (*item == "calls") {
        Reply(client, hostMenu_.Calls());
    } else if (*item == "fault") {
        if (pressOwner_) throw std::invalid_argument("the button is down");
        recorder_.Command(hostMenu_.PlanFault(message));
    } else if (*item == "clear") {
        hostMenu_.ClearFaults();
        recorder_.Command({"fault", "clear"});
    } else {
        throw std::invalid_argument("no Host menu item '" + item->get<std::string>() + "'");
    }
}

void ServeSession::SaveScript(const json& message, uint64_t client) {
    const auto name = message.find("name");
    if (name == message.end() || !name->is_string())
        throw std::invalid_argument("the message needs 'name' as a string");
    model::Result<std::filesystem::path> file = folder_.FileToWrite(name->get<std::string>());
    if (!file.ok()) throw std::invalid_argument("cannot save the script there: " + file.message());
    const auto replace = message.find("replace");
    std::error_code error;
    if (std::filesystem::exists(file.value(), error) &&
        !(replace != message.end() && replace->is_boolean() && replace->get<bool>())) {
        Reply(client, {{"t", "ask-replace"}, {"name", *name}, {"retry", message}});
        return;
    }
    // An open document's file is never overwritten by a script.
    const model::DocumentList& documents = session_.app().documents();
    for (size_t i = 0; i < documents.size(); ++i)
        if (std::filesystem::equivalent(documents.FileOf(documents.at(i)), file.value(), error))
            throw std::invalid_argument("cannot save the script there: " +
                                        name->get<std::string>() + " is an open document");
    const model::Outcome written = model::ReplaceFile(file.value(), recorder_.Script());
    if (!written.ok()) throw std::invalid_argument("cannot save the script: " + written.message);
    Reply(client, {{"t", "script-saved"}, {"name", *name}, {"lines", recorder_.lines()}});
}

}  // namespace host::serve
