// A stand-in host with the plug-in's classes in-process, its bridge reset at both ends, one open
// document, and a second plug-in that records the plug-in's own notifications, so that what a
// listener posts is seen whatever OnNotify does with it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DocumentEditor.h"
#include "DocumentHandles.h"
#include "ExtensionRuntime.h"
#include "HostApp.h"
#include "Interaction.h"
#include "hostcall/Errors.h"
#include "model/FrameCollection.h"
#include "model/LayoutFrame.h"
#include "plugin/ZorlatPlugin.h"
#include "ui/ExtensionConfiguration.h"
#include "ui/ZorlatPanelController.h"

namespace panel_test {

// A notification the recorder received; for the dialog's apply notification the two floats its
// data points to, read while it was delivered.
struct Posted {
    std::string type;
    const void* data = nullptr;
    std::vector<double> values;
};

class PanelSession {
  public:
    // The host's application folder: where the bridge lies (or not).
    explicit PanelSession(const std::filesystem::path& applicationFolder);
    ~PanelSession();
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    // Start-up, the application-started notification and a new document with "Layer 1". The
    // plug-in's own notifiers for its three types are switched off, so that only the recorder
    // receives them: each test runs what OnNotify would do itself.
    void Launch();
    // The shutdown notification and message; answers the message's result.
    AIErr Quit();

    host::HostApp& app() { return *app_; }
    host::ExtensionRuntime& relay() { return app_->extensions(); }
    host::Ledger& ledger() { return app_->ledger(); }
    host::Faults& faults() { return app_->faults(); }
    ZorlatPlugin& plugin() { return *gCurrentPlugin; }
    ZorlatPanelController& panel() { return *gCurrentPlugin->PanelController(); }
    host::model::Document& document() { return *app_->currentDocument(); }
    host::DocumentEditor editor() { return host::DocumentEditor(document()); }

    // Notifications recorded since the last take, oldest first.
    std::vector<Posted> TakePosted();

  private:
    std::unique_ptr<host::HostApp> app_;
    host::PluginRecord* plugin_ = nullptr;
    bool started_ = false;
};

// A frame drawn on top of the current layer; rect is (left, top, right, bottom).
AIArtHandle DrawFrame(const std::string& id, const AIRealRect& rect);

// The panel's and the dialog's full event types.
std::string PanelType(const char* name);
std::string DialogType(const char* name);

// A sent event as one comparable text: "type|data", after checking the fields every outgoing
// event carries (scope 1, app ID "Zorlat", no extension ID).
std::vector<std::string> Describe(const std::vector<host::ExtensionRuntime::SentEvent>& sent);

// The launched session with the panel's listeners registered and the bridge's record empty;
// each test ends with the ledger where it was after set-up and nothing outstanding after quit.
class PanelTest : public ::testing::Test {
  protected:
    PanelTest();
    void SetUp() override;
    void TearDown() override;

    // The panel sends an event to the plug-in; expects exactly one listener to be called.
    void Deliver(const char* name, const char* payload);
    // What the plug-in sent since the last take, described.
    std::vector<std::string> TakeSent() { return Describe(session.relay().TakeSent()); }
    // Rebuilds the list as a document change would, then forgets what it sent.
    void Rebuild();
    // The ledger as it was after set-up (or the last accepted baseline).
    void ExpectLedgerAtBaseline(const std::string& after);

    std::span<LayoutFrame> frames() { return session.plugin().FrameList()->Frames(); }
    const host::model::Art& art(AIArtHandle handle) {
        return *session.document().FindArt(host::ArtIdOf(handle));
    }

    PanelSession session;
    std::map<host::LedgerKind, int64_t> baseline;
};

}  // namespace panel_test
