// Out-of-order and repeated host messages: each answers a defined code, crashes nothing and
// leaves nothing outstanding once the application has quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "DocumentCheck.h"
#include "ExpectedCodes.h"
#include "ExtensionRuntime.h"
#include "HostSession.h"
#include "Interaction.h"
#include "SPCallers.h"
#include "SPMessageData.h"
#include "Stories.h"
#include "Tools.h"
#include "UserActions.h"

using namespace zorlat_reliability;

namespace {

constexpr char kToolName[] = "ZORLAT Tool";

// Drives one host session for a single case and offers a sender for each kind of message, so that
// a case can send any message at any moment, in an order a real host would not use. The senders
// all end in Send, which hands the message to the session's own plug-in and answers its code.
class Misuse {
  public:
    Misuse() : user_(session_.app()) { session_.app().extensions().Reset(); }

    zorlat_test::HostSession& session() { return session_; }
    host::UserActions& user() { return user_; }
    StoryContext& context() { return context_; }

    // ASSERT_EQ leaves just this function when start-up fails: the document is then not prepared,
    // but the test still goes on to the case's action.
    void StartWithDocument() {
        ASSERT_EQ(user_.StartApplication(), kNoErr);
        PrepareDocument(context_);
    }

    // Answers null when no tool is registered under kToolName, so a case that relies on it would
    // then send a message for no tool.
    AIToolHandle OwnTool() {
        host::ToolRecord* tool = session_.app().interaction().tools().FindByName(kToolName);
        return tool ? tool->Handle() : nullptr;
    }
    AIErr SendTool(const char* selector, AIToolHandle tool, AIRealPoint where) {
        // The braces zero every field that is not set below, and the message lives only until Send
        // returns. The other senders work the same way.
        AIToolMessage message{};
        message.tool = tool;
        message.cursor = where;
        return Send(kCallerAITool, selector, &message);
    }
    AIErr SendTimer(AITimerHandle timer) {
        AITimerMessage message{};
        message.timer = timer;
        return Send(kCallerAITimer, kSelectorAIGoTimer, &message);
    }
    AIErr SendMenu(const char* selector, AIMenuItemHandle item) {
        AIMenuMessage message{};
        message.menuItem = item;
        return Send(kCallerAIMenu, selector, &message);
    }
    AIErr SendNotify(const char* type, AINotifierHandle notifier, void* data = nullptr) {
        AINotifierMessage message{};
        message.notifier = notifier;
        message.type = type;
        message.notifyData = data;
        return Send(kCallerAINotifier, kSelectorAINotify, &message);
    }
    AIErr Send(const char* caller, const char* selector, void* message) {
        return session_.app().Send(session_.plugin(), caller, selector, message);
    }

  private:
    // Declaration order matters: user_ is built from the session's app, and context_ takes both
    // session_ and user_, so session_ must come first and is destroyed last.
    zorlat_test::HostSession session_;
    host::UserActions user_;
    StoryContext context_{session_, user_, {}, {}, {}, {}};
};

// Handles the host never gave out: the plug-in must not take them for its own.
AITimerHandle ForeignTimer() { return reinterpret_cast<AITimerHandle>(uintptr_t{0x5EED0001}); }
AIMenuItemHandle ForeignItem() { return reinterpret_cast<AIMenuItemHandle>(uintptr_t{0x5EED0002}); }
AINotifierHandle ForeignNotifier() {
    return reinterpret_cast<AINotifierHandle>(uintptr_t{0x5EED0003});
}

// One row per misuse; the test gives each its own Misuse, so no case sees what another left in its
// session. With `started` false the plug-in has received no start-up message when `act` begins,
// unless `act` sends it.
struct MisuseCase {
    const char* name;
    bool started;  // the application runs with the prepared document first
    std::function<AIErr(Misuse&)> act;
    std::vector<AIErr> answers;  // what the last message may answer
};

// Repeated here because the constant in ExpectedCodes.cpp is local to that file; the two must stay
// equal.
constexpr AIErr kMouseUpFailed = AI_FOURCC('E', 'D', 'T', 'M');

const MisuseCase kCases[] = {
    {"mouse up without a press",
     true,
     [](Misuse& m) {
         // The application is running but no mouse down came first, so there is no drag to finish.
         // Either 0 or the handler's own failure code is accepted.
         return m.SendTool(kSelectorAIToolMouseUp, m.OwnTool(), {620, 620});
     },
     {kNoErr, kMouseUpFailed}},
    {"drag before any press",
     true,
     [](Misuse& m) {
         return m.SendTool(kSelectorAIToolMouseDrag, m.OwnTool(), {640, 640});
     },
     {kNoErr}},
    {"tool messages for no tool",
     true,
     [](Misuse& m) {
         AIErr first = m.SendTool(kSelectorAIToolMouseDown, nullptr, {0, 0});
         AIErr second = m.SendTool(kSelectorAITrackToolCursor, nullptr, {0, 0});
         // Answers the first code that is not 0, so a failure of the earlier message is not hidden
         // by a later 0. The other cases with several messages do the same.
         return first ? first : second;
     },
     {kNoErr}},
    {"notifications before start-up",
     false,
     [](Misuse& m) {
         AIErr first = m.SendNotify(kAIArtSelectionChangedNotifier, ForeignNotifier());
         // The shutdown notification arrives here although the plug-in was never started, and with
         // no notifier handle at all.
         AIErr second = m.SendNotify(kAIApplicationShutdownNotifier, nullptr);
         return first ? first : second;
     },
     {kNoErr}},
    {"tool and timer messages before start-up",
     false,
     [](Misuse& m) {
         AIErr first = m.SendTool(kSelectorAIToolMouseUp, nullptr, {1, 1});
         AIErr second = m.SendTimer(ForeignTimer());
         return first ? first : second;
     },
     {kNoErr}},
    {"start-up twice", true, [](Misuse& m) { return m.user().StartApplication(); }, {kNoErr}},
    {"shut-down twice",
     true,
     [](Misuse& m) {
         AIErr first = m.user().QuitApplication();
         // Sends a second shut-down straight to the session after the user has quit. The test body
         // then quits once more, as it does for every case.
         AIErr second = m.session().Shutdown();
         return first ? first : second;
     },
     {kNoErr}},
    {"application shutdown notification twice",
     true,
     [](Misuse& m) {
         AIErr first = m.session().AppShutdown();
         AIErr second = m.session().AppShutdown();
         return first ? first : second;
     },
     {kNoErr}},
    {"reload without unload",
     true,
     [](Misuse& m) { return m.session().Send(kSPAccessCaller, kSPAccessReloadSelector); },
     {kNoErr}},
    {"unload twice, then reload",
     true,
     [](Misuse& m) {
         AIErr first = m.session().Send(kSPAccessCaller, kSPAccessUnloadSelector);
         AIErr second = m.session().Send(kSPAccessCaller, kSPAccessUnloadSelector);
         AIErr third = m.session().Send(kSPAccessCaller, kSPAccessReloadSelector);
         // Picks the first non-zero code of the three, in the order they were sent.
         return first ? first : second ? second : third;
     },
     {kNoErr}},
    {"timer tick for a timer the plug-in never made",
     true,
     [](Misuse& m) { return m.SendTimer(ForeignTimer()); },
     {kNoErr}},
    {"timer tick without a timer", true, [](Misuse& m) { return m.SendTimer(nullptr); }, {kNoErr}},
    {"menu choice for a foreign item",
     true,
     [](Misuse& m) { return m.SendMenu(kSelectorAIGoMenuItem, ForeignItem()); },
     {kNoErr}},
    {"menu update for a foreign item",
     true,
     [](Misuse& m) { return m.SendMenu(kSelectorAIUpdateMenuItem, ForeignItem()); },
     {kNoErr}},
    {"menu choice without an item",
     true,
     [](Misuse& m) { return m.SendMenu(kSelectorAIGoMenuItem, nullptr); },
     {kNoErr}},
    {"notification from a foreign notifier",
     true,
     [](Misuse& m) { return m.SendNotify("Someone Else's Notifier", ForeignNotifier()); },
     {kNoErr}},
    {"own notification types posted by someone else",
     true,
     [](Misuse& m) {
         // These types carry the plug-in's own names but come with a handle it was not given.
         // Unlike the case of a wholly foreign notifier, the notification handler's "EPN " is
         // accepted here beside 0.
         AIErr first = m.SendNotify("ZORLAT Hide Layer Notifier", ForeignNotifier());
         AIErr second = m.SendNotify("ZORLAT Object Selected Notifier", ForeignNotifier());
         return first ? first : second;
     },
     {kNoErr, AI_FOURCC('E', 'P', 'N', ' ')}},
    {"notification without a type",
     true,
     [](Misuse& m) { return m.SendNotify(nullptr, nullptr); },
     {kNoErr}},
    {"unknown caller and selector",
     true,
     [](Misuse& m) {
         // A plain SPMessageData is enough, as neither message is meant to reach a handler. The
         // first has an unknown caller, the second a known caller with an unknown selector.
         SPMessageData message{};
         AIErr first = m.Send("Nobody", "Anything", &message);
         AIErr second = m.Send(kCallerAITool, "AI Unknown Selector", &message);
         return first ? first : second;
     },
     {kNoErr}},
    {"panel and dialog events before the runtime is ready",
     false,
     [](Misuse& m) {
         // This case sends start-up itself and no application-started step, which is why `started`
         // is false: the events have to arrive between the two.
         EXPECT_EQ(m.session().Startup(), kNoErr);
         int32_t called = m.user().DeliverExtensionEvent(PanelEvent("ZorlatUpdateClicked"),
                                                         "<payload><item>0</item></payload>");
         called += m.user().DeliverExtensionEvent(DialogEvent("ZorlatDialogGetParamsResp"),
                                                  "<payload><width>5</width></payload>");
         // The deliveries must add up to 0. Any other sum becomes a code that is not in the
         // accepted list, which makes the case fail.
         return called == 0 ? kNoErr : AI_FOURCC('C', 'A', 'L', 'L');
     },
     {kNoErr}},
    {"extension events with no data",
     true,
     [](Misuse& m) {
         // The events carry null instead of a payload. What the deliveries return is ignored and
         // the answer is always 0, so this case rests on not crashing and on the frame and ledger
         // checks of the test body.
         for (const char* name : {"ZorlatUpdateClicked", "ZorlatHideAllClicked", "ZorlatItemSelect",
                                  "ZorlatPanelReady"})
             m.user().DeliverExtensionEvent(PanelEvent(name), nullptr);
         for (const char* name : {"ZorlatDialogReady", "ZorlatDialogGetParamsResp"})
             m.user().DeliverExtensionEvent(DialogEvent(name), nullptr);
         return kNoErr;
     },
     {kNoErr}},
};

TEST(Misuse, OutOfOrderAndRepeatedMessagesAnswerDefinedCodesAndLeakNothing) {
    for (const MisuseCase& c : kCases) {
        // Names the case in failures raised inside helpers too, such as the assertion in
        // StartWithDocument, which do not print it themselves.
        SCOPED_TRACE(c.name);
        Misuse misuse;
        if (c.started) misuse.StartWithDocument();
        AIErr answer = c.act(misuse);
        EXPECT_NE(std::find(c.answers.begin(), c.answers.end(), answer), c.answers.end())
            << c.name << " answered " << CodeText(answer);
        // Looked at before quitting, while the document is still open; a case that never opened
        // one is skipped. The IDs that FramesInDocument returns are not needed, just the problems
        // it adds.
        if (host::model::Document* document = misuse.session().app().currentDocument()) {
            std::vector<std::string> problems;
            FramesInDocument(*document, problems);
            for (const std::string& problem : problems) ADD_FAILURE() << c.name << ": " << problem;
        }
        // Quits even when the case never started or has already shut down. The ledger is read only
        // afterwards, because a running plug-in may rightly hold objects, and before `misuse` goes
        // out of scope, because the ledger is reached through its session.
        misuse.user().QuitApplication();
        EXPECT_EQ(misuse.session().ledger().Outstanding(), 0)
            << c.name << ":\n"
            << misuse.session().ledger().Describe();
    }
}

}  // namespace
