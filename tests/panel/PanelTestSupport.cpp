#include "PanelTestSupport.h"

#include <cstring>
#include <stdexcept>

#include "HostSession.h"
#include "SPCallers.h"
#include "StandInSuites.h"
#include "model/FrameArtwork.h"
#include "ui/DialogMessages.h"
#include "ui/ExtensionConfiguration.h"
#include "ui/OwnNotifiers.h"
#include "ui/PanelMessages.h"

extern "C" AIErr PluginMain(const char* caller, const char* selector, void* message) noexcept;

namespace panel_test {

namespace {

// Global because RecorderMain is a plain function that is handed no session; the session's
// constructor and destructor both empty it.
std::vector<Posted> gPosted;

const char* const kOwnTypes[] = {kZorlatHideLayerNotifier, kZorlatObjectSelectedNotifier,
                                 kZorlatDialogApplyNotifier};

// A call with any other caller or selector is answered kNoErr and leaves no record.
AIErr RecorderMain(const char* caller, const char* selector, void* message) {
    if (std::strcmp(caller, kCallerAINotifier) != 0 || std::strcmp(selector, kSelectorAINotify))
        return kNoErr;
    const auto* notice = static_cast<const AINotifierMessage*>(message);
    Posted posted{notice->type, notice->notifyData, {}};
    if (posted.type == kZorlatDialogApplyNotifier && notice->notifyData) {
        const auto* pair = static_cast<const double*>(notice->notifyData);
        posted.values = {pair[0], pair[1]};
    }
    gPosted.push_back(std::move(posted));
    return kNoErr;
}

}  // namespace

PanelSession::PanelSession(const std::filesystem::path& applicationFolder) {
    host::HostOptions options;
    options.applicationFolder = applicationFolder;
    app_ = std::make_unique<host::HostApp>(options, host::StandInSuites());
    plugin_ = &app_->AddInProcessPlugin(zorlat_test::PluginFile(), PluginMain);
    relay().Reset();
    sent_ = std::make_unique<zorlat_test::ReceivedPanel>(relay());
    gPosted.clear();
}

PanelSession::~PanelSession() {
    // False when start-up failed or the test has already quit, so the plug-in is not shut down
    // twice.
    if (started_) Quit();
    relay().Reset();
    gPosted.clear();
}

void PanelSession::Launch() {
    // A handle left by an earlier session names art of a document that is gone.
    FrameInsertionArt = nullptr;
    if (AIErr error = app_->Startup(*plugin_))
        throw std::runtime_error("start-up failed: " + zorlat_test::CodeText(error));
    // Set before the next notification, so that if that one fails and Launch throws, the
    // destructor still shuts the plug-in down.
    started_ = true;
    if (AIErr error = app_->Notify(kAIApplicationStartedNotifier))
        throw std::runtime_error("application-started failed: " + zorlat_test::CodeText(error));
    // This comes after the two start-up steps because a notifier can be switched off only once it
    // exists. Those the plug-in has for other types stay active.
    for (const auto& notifier : app_->notifiers())
        for (const char* type : kOwnTypes)
            if (notifier->plugin == plugin_ && notifier->type == type) notifier->active = false;
    host::PluginRecord& recorder = app_->AddInProcessPlugin("notification-recorder", RecorderMain);
    for (const char* type : kOwnTypes) app_->AddNotifier(recorder, "Recorder", type);
    app_->documents().New();
}

AIErr PanelSession::Quit() {
    started_ = false;
    app_->Notify(kAIApplicationShutdownNotifier);
    return app_->Shutdown(*plugin_);
}

std::vector<Posted> PanelSession::TakePosted() { return std::exchange(gPosted, {}); }

AIArtHandle DrawFrame(const std::string& id, const AIRealRect& rect) {
    // The variable is shared with the plug-in, so its value is put back after the drawing. A rect
    // of {10, 200, 40, 160} gives a frame 30 wide and 40 high.
    AIArtHandle saved = FrameInsertionArt;
    FrameInsertionArt = nullptr;
    LayoutFrame frame;
    frame.Build(rect, id);
    FrameInsertionArt = saved;
    if (!frame.rectangleArt) throw std::runtime_error("the frame was not drawn");
    return frame.groupArt;
}

std::string PanelType(const char* name) { return zorlat::panel::EventType(name); }
std::string DialogType(const char* name) { return zorlat::dialog::EventType(name); }

std::vector<std::string> Describe(const std::vector<host::ExtensionRuntime::SentEvent>& sent) {
    std::vector<std::string> out;
    for (const auto& event : sent) {
        EXPECT_EQ(event.scope, 1);
        EXPECT_EQ(event.appId, "Zorlat");
        EXPECT_FALSE(event.extensionId.has_value());
        out.push_back(event.type.value_or("(no type)") + "|" + event.data.value_or("(no data)"));
    }
    return out;
}

PanelTest::PanelTest() : session(zorlat_test::BinFolder()) {}

void PanelTest::SetUp() {
    session.Launch();
    ASSERT_EQ(session.panel().AddEventListeners(), kNoErr);
    session.sent().Take();
    // Taken last, so that what start-up and the listeners hold belongs to the baseline.
    baseline = session.ledger().Totals();
}

void PanelTest::TearDown() {
    // Compared before Quit, because the baseline counts what a running plug-in holds, while after
    // shut-down nothing may be outstanding.
    ExpectLedgerAtBaseline("the test");
    EXPECT_EQ(session.Quit(), kNoErr);
    EXPECT_EQ(session.relay().ListenerCount(), 0) << "shut-down removes every listener";
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

void PanelTest::Deliver(const char* name, const char* payload) {
    EXPECT_EQ(session.relay().Deliver(PanelType(name), payload), 1) << name;
}

void PanelTest::Rebuild() {
    session.plugin().RebuildFrameList();
    session.sent().Take();
    // The rebuilt list may hold more or less than the old one, so the baseline moves with it and a
    // later check measures only what follows.
    baseline = session.ledger().Totals();
}

void PanelTest::ExpectLedgerAtBaseline(const std::string& after) {
    // Totals are compared kind by kind, so a surplus in one kind is not hidden by a shortage in
    // another.
    EXPECT_EQ(session.ledger().Totals(), baseline) << "after " << after << ":\n"
                                                   << session.ledger().Describe();
}

}  // namespace panel_test
