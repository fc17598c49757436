// User stories through the stand-in host and the real plug-in library: the user starts the
// application, chooses menus and tools, drags and clicks, edits and saves; the panel and the
// size dialog are played through the bridge's relay. After every message to the plug-in (and
// every event an extension delivers) nothing the plug-in acquired for it may be outstanding;
// after quitting, nothing at all.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DocumentEditor.h"
#include "ExtensionRuntime.h"
#include "HostApp.h"
#include "HostSession.h"
#include "Interaction.h"
#include "UserActions.h"

namespace end_to_end_test {

using host::model::ArtId;
using host::model::LayerId;
using host::model::Point;
using host::model::Rect;

// Fixed texts of the plug-in's outside, spelled out here as the host, the user and the HTML
// extensions see them.
inline constexpr char kToolName[] = "ZORLAT Tool";
inline constexpr char kPanelMenuKey[] = "Zorlat Menu";
inline constexpr char kFrameLayerTitleUtf8[] = "Zorlat DO NOT MODIFY";
inline constexpr char16_t kFrameLayerTitle[] = u"Zorlat DO NOT MODIFY";
inline constexpr char16_t kSiblingLayerTitle[] = u"Brelvin DO NOT MODIFY";
inline constexpr char kPanelExtensionId[] = "com.queltar.zorlat.panel";
inline constexpr char kDialogExtensionId[] = "com.queltar.zorlat.dialog";
inline constexpr char kPanelPrefix[] = "com.queltar.zorlat.panel.";
inline constexpr char kDialogPrefix[] = "com.queltar.zorlat.dialog.";
inline constexpr char16_t kIsolationRefusal[] = u"編集モードではレイアウト枠を作成できません。";
inline constexpr char16_t kConvertQuestion[] = u"レイアウト枠に変更しますか？";
inline constexpr char kRetryTimerName[] = "ResetInsertionPointTimer";

// A layout frame as the document holds it.
struct FrameInDocument {
    std::string id;  // the group's "kZORLAT_IDStr" entry
    ArtId group;
    std::vector<ArtId> members;  // point, rectangle, diagonal 1, diagonal 2, label
    Rect rectangle;              // the rectangle member's bounds without stroke
    std::u16string layerTitle;   // the top-level layer holding the group
};

// One event the plug-in sent an extension, as the relay recorded it.
struct SentEvent {
    std::string type;  // without the extension's prefix when it had one
    std::string data;
};

class EndToEndTest : public ::testing::Test {
  protected:
    EndToEndTest();
    ~EndToEndTest() override;
    void SetUp() override;
    void TearDown() override;

    // Tests that set the host up before the plug-in starts override this with false and call
    // StartApplication themselves.
    virtual bool StartsInSetUp() const { return true; }
    // The application starts (the plug-in with it) and a new document opens.
    void StartApplication();

    host::HostApp& app() { return session.app(); }
    host::UserActions& user() { return user_; }
    host::ExtensionRuntime& runtime() { return app().extensions(); }
    host::model::Document& document() { return *app().currentDocument(); }
    host::DocumentEditor edit() { return host::DocumentEditor(document()); }

    // --- reading the document ---
    std::vector<FrameInDocument> Frames();
    std::optional<FrameInDocument> FrameWithId(const std::string& id);
    const host::model::Layer* FrameLayer();
    // Free-standing paths without dictionary entries outside any frame group: drag feedback.
    size_t FeedbackPathCount();
    std::vector<ArtId> Selected() { return document().SelectedArt(); }
    // Whether exactly the frame (its members, and so its group) is selected, and nothing else.
    bool SelectedAlone(const FrameInDocument& frame);
    // The document counter of frame numbers, or nothing.
    std::optional<int32_t> NextFrameNumber();

    // --- the extensions' side ---
    // Events sent since the last call, forgotten afterwards; panel and dialog prefixes cut.
    std::vector<SentEvent> TakeSent();
    std::vector<std::string> TakeSentTypes();
    int32_t DeliverPanel(const std::string& name, const std::string& data);
    int32_t DeliverDialog(const std::string& name, const std::string& data);

    // What the plug-in holds now, except the frame collection's reference to the document's
    // dictionary (at most one, checked here), which a rebuild may take or replace.
    std::map<host::LedgerKind, int64_t> Holdings();

    // --- the tool ---
    void ChooseFrameTool();

    // --- the library's code ---
    // "SP Access" / "Unload" and the library released; `whileUnloaded` runs while none of its
    // code is loaded; then the library is loaded again and gets "SP Access" / "Reload". The two
    // messages change what the plug-in holds for good, so they are not checked; later ones are.
    AIErr UnloadAndReload(const std::function<void()>& whileUnloaded);

    // Message checks may be paused across a stretch where the test itself holds something.
    bool checkEveryMessage = true;

    zorlat_test::HostSession session;

  private:
    static AIErr CheckedMain(const char* caller, const char* selector, void* message);

    host::UserActions user_;
    SPPluginMainProc realMain_ = nullptr;
};

// The one suite a refused release left acquired, given back so that the fixture's ledger check
// judges the rest; nothing when none or more than one is left.
void GiveBackTheOneSuiteLeft(host::HostApp& app);

// The value of a simple element of a payload ("<name>value</name>"), or nothing.
std::optional<std::string> ElementOf(const std::string& payload, const std::string& name);

}  // namespace end_to_end_test
