// The host's main loop for the page: takes the server's inputs one at a time, turns each into
// what the user did (UserActions), and sends every page what came of it. It alone touches the
// host. While a modal alert or question is up, the plug-in's call waits inside ShowAlert or
// AskYesNo, which go on taking inputs from the queue until the answer comes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "DocumentFolder.h"
#include "ExtensionRelay.h"
#include "HostApp.h"
#include "HostMenu.h"
#include "InputQueue.h"
#include "ScriptSession.h"
#include "ServedPicture.h"
#include "SessionRecorder.h"

namespace host::serve {

class WebServer;

class ServeSession : public UserPrompter {
  public:
    ServeSession(program::ScriptSession& session, InputQueue& inputs, WebServer& server,
                 DocumentFolder folder);
    ~ServeSession() override;

    // Runs until the quit input; what is still open (a press, a dialog) is ended first.
    void Run();

    // After quitting: each document with unsaved changes is written to a recovery file in the
    // documents folder; standard error says where.
    void WriteRecoveryFiles(std::ostream& err);

    void ShowAlert(const std::u16string& text) override;
    bool AskYesNo(const std::u16string& text) override;

  private:
    struct Prompt {
        std::string kind;  // "alert" or "question"
        std::string text;
        std::optional<bool> answer;
    };

    // Answers false when the input was the request to quit.
    bool Take(const Input& input);
    void Connected(uint64_t client);
    void Disconnected(uint64_t client);
    void Message(uint64_t client, const std::string& text);
    void Handle(uint64_t client, const nlohmann::json& message);
    bool HandleDuringPrompt(uint64_t client, const nlohmann::json& message);
    // Shows the prompt and takes inputs until it is answered; empty when quitting came first.
    std::optional<bool> WaitForAnswer(const char* kind, const std::u16string& text);

    void Pointer(uint64_t client, const nlohmann::json& message);
    void Menu(const nlohmann::json& message, uint64_t client);
    void Key(const nlohmann::json& message);
    // The File menu's items and Window's documents (ServeFileMenu.cpp).
    void FileMenu(const std::string& item, const nlohmann::json& message, uint64_t client);
    bool SaveCurrent(const nlohmann::json& message, uint64_t client, bool asNew,
                     const char* nameField = "name");
    // What New, Open and Close may do with the current document's unsaved changes.
    enum class Unsaved { kGoOn, kDiscard, kAsked };
    Unsaved SettleUnsaved(const nlohmann::json& message, uint64_t client);
    model::Result<std::filesystem::path> OwnFileToWrite(const model::Document& document) const;
    std::string DocumentName(const model::Document& document) const;
    nlohmann::json DocumentsState() const;
    void DoubleClick(const nlohmann::json& message);
    void ExtensionEvent(const nlohmann::json& message);
    void ExtensionListens(const nlohmann::json& message);
    void ExtensionClose(const nlohmann::json& message);

    // The recording and the Host menu (ServeWorkbench.cpp): how the session began; one action
    // done, with the plug-in's answer and the script's words for it; a word for a document, a
    // number, a name in the documents folder; the Host menu's messages; the script saved.
    void BeginRecording();
    void Did(AIErr code, const std::vector<std::string>& words,
             const std::optional<std::string>& rest = std::nullopt);
    std::string WindowNumber(const model::Document& document) const;
    std::string PathWord(const std::filesystem::path& file) const;
    void HostMessage(const nlohmann::json& message, uint64_t client);
    void SaveScript(const nlohmann::json& message, uint64_t client);

    // After every input: the extensions' events, then the state and picture when they changed.
    void Publish();
    nlohmann::json State();
    size_t FrameCountOf(const model::Document& document);
    void SendPicture(std::optional<uint64_t> client);
    void Reply(uint64_t client, const nlohmann::json& message);
    void Error(uint64_t client, const std::string& text, const nlohmann::json& about = nullptr);

    program::ScriptSession& session_;
    InputQueue& inputs_;
    WebServer& server_;
    DocumentFolder folder_;
    std::optional<Prompt> prompt_;
    std::optional<uint64_t> pressOwner_;
    std::set<uint64_t> clients_;
    bool quitting_ = false;
    // What the pages were last sent, to send again only what changed.
    std::string lastState_;
    uint32_t pictureSerial_ = 0;
    uint64_t pictureRevision_ = 0;
    bool pictureSent_ = false;
    ServedPicture picture_;
    // The picture number each page was last sent whole, so that a page's greeting after its
    // connection does not send the whole picture twice.
    std::map<uint64_t, uint64_t> wholeSent_;
    // The whole picture's message while it is the pages' present picture: the first page of a
    // run, a reload or a second tab gets it at once instead of the document drawn again. At the
    // start the host draws it before any page has asked.
    struct WholePicture {
        uint64_t number = 0;
        std::shared_ptr<const std::string> text;
    };
    std::optional<WholePicture> whole_;
    // The document's frame count for the status line, counted again only when entries changed.
    struct FrameCount {
        uint32_t serial = 0;
        uint64_t entriesRevision = 0;
        size_t count = 0;
    };
    std::optional<FrameCount> frameCount_;
    SessionRecorder recorder_;
    HostMenu hostMenu_;
};

}  // namespace host::serve
