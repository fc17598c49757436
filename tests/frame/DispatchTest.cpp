// Routing of every (caller, selector) pair to its operation, and the base answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SPCallers.h"
#include "plugin/Plugin.h"

namespace {

// Records which operation a message reached; every operation answers a code of its own so that
// the dispatch result can be traced back too.
class RecordingPlugin : public Plugin {
  public:
    // The tests call Dispatch directly, so no host session is needed.
    RecordingPlugin() : Plugin(nullptr) {}
    // Operations in the order they were reached. The tests compare the whole vector, so an extra,
    // missing or misplaced call fails as well.
    std::vector<std::string> calls;

// Records the operation's own name as text, which is what the route table is compared with. The
// override makes a changed signature in Plugin a compile error here, where otherwise the base
// operation would quietly run. The code answered is neither kNoErr nor kUnhandledMsgErr, so it can
// only have come from a recorded operation.
#define RECORD(operation, Message)            \
    AIErr operation(Message*) override {      \
        calls.push_back(#operation);          \
        return AI_FOURCC('r', 'e', 'c', 'd'); \
    }
    RECORD(OnUnload, SPMessageData)
    RECORD(OnReload, SPMessageData)
    RECORD(OnPropertyAcquire, SPMessageData)
    RECORD(OnPropertyRelease, SPMessageData)
    RECORD(OnNotify, AINotifierMessage)
    RECORD(OnAction, SPMessageData)
    RECORD(OnMenuGo, AIMenuMessage)
    RECORD(OnMenuUpdate, AIMenuMessage)
    RECORD(OnFilterParameters, SPMessageData)
    RECORD(OnFilterGo, SPMessageData)
    RECORD(OnGroupNotifyEdits, SPMessageData)
    RECORD(OnGroupUpdate, SPMessageData)
    RECORD(OnFormatParameters, SPMessageData)
    RECORD(OnFormatGo, SPMessageData)
    RECORD(OnFormatCheck, SPMessageData)
    RECORD(OnFormatUpdate, SPMessageData)
    RECORD(OnFormatAction, SPMessageData)
    RECORD(OnToolEditOptions, AIToolMessage)
    RECORD(OnToolTrackCursor, AIToolMessage)
    RECORD(OnToolMouseDown, AIToolMessage)
    RECORD(OnToolMouseDrag, AIToolMessage)
    RECORD(OnToolMouseUp, AIToolMessage)
    RECORD(OnToolSelect, AIToolMessage)
    RECORD(OnToolDeselect, AIToolMessage)
    RECORD(OnToolReselect, AIToolMessage)
    RECORD(OnToolDiameterDown, AIToolMessage)
    RECORD(OnToolDiameterUp, AIToolMessage)
    RECORD(OnEffectEditParameters, SPMessageData)
    RECORD(OnEffectGoLive, SPMessageData)
    RECORD(OnEffectInterpolate, SPMessageData)
    RECORD(OnEffectInputType, SPMessageData)
    RECORD(OnEffectConvertColorSpace, SPMessageData)
    RECORD(OnEffectScaleParameters, SPMessageData)
    RECORD(OnEffectAdjustColors, SPMessageData)
    RECORD(OnEffectHandleMerge, SPMessageData)
    RECORD(OnTimer, AITimerMessage)
    RECORD(OnClipboardGo, SPMessageData)
    RECORD(OnClipboardCanCopy, SPMessageData)
    RECORD(OnClipboardClone, SPMessageData)
    RECORD(OnClipboardDispose, SPMessageData)
    RECORD(OnWorkspaceWrite, SPMessageData)
    RECORD(OnWorkspaceRestore, SPMessageData)
    RECORD(OnWorkspaceDefault, SPMessageData)
#undef RECORD
    AIErr OnAppStarted() override {
        // The answer can be set by the test, because what Dispatch does next depends on it.
        calls.push_back("OnAppStarted");
        return appStartedResult;
    }
    bool OnPurge() override {
        // Purge reports with a bool, which Dispatch turns into a host answer, so it does not fit
        // the macro above.
        calls.push_back("OnPurge");
        return purgeFlushes;
    }
    AIErr BeforeDispatch() override {
        // Recorded like an operation to prove that it runs first, and that it runs for unknown
        // pairs too.
        calls.push_back("BeforeDispatch");
        return kNoErr;
    }
    AIErr appStartedResult = kNoErr;
    bool purgeFlushes = false;
};

// Large enough for every message record, so any cast inside dispatch stays in bounds.
union AnyMessage {
    SPMessageData basic;
    AINotifierMessage notifier;
    AIMenuMessage menu;
    AITimerMessage timer;
    AIToolMessage tool;
};

// One row of the routing table; the operation is spelled exactly as the recording macro stores it.
struct Route {
    const char* caller;
    const char* selector;
    const char* operation;
};

// The caller is needed to choose the operation, as selectors repeat: "AI Go" alone leads to five
// different ones, for menu, filter, file format, timer and clipboard. A new route needs a row here
// and a RECORD line above, and the base-answer test runs over this table as well.
const Route kRoutes[] = {
    {"SP Access", "Unload", "OnUnload"},
    {"SP Access", "Reload", "OnReload"},
    {"SP Properties", "Acquire", "OnPropertyAcquire"},
    {"SP Properties", "Release", "OnPropertyRelease"},
    {"Action Manager", "Do Action", "OnAction"},
    {"AI Menu", "AI Go", "OnMenuGo"},
    {"AI Menu", "AI Update", "OnMenuUpdate"},
    {"AI Filter", "AI Get Parameters", "OnFilterParameters"},
    {"AI Filter", "AI Go", "OnFilterGo"},
    {"AI Plugin Group", "AI Notify Edits", "OnGroupNotifyEdits"},
    {"AI Plugin Group", "AI Update", "OnGroupUpdate"},
    {"AI File Format", "AI Get Parameters", "OnFormatParameters"},
    {"AI File Format", "AI Go", "OnFormatGo"},
    {"AI File Format", "AI Check", "OnFormatCheck"},
    {"AI File Format", "AI Update AI140", "OnFormatUpdate"},
    {"AI File Format", "Do Action", "OnFormatAction"},
    {"AI Tool", "AI Edit Options", "OnToolEditOptions"},
    {"AI Tool", "AI Track Cursor", "OnToolTrackCursor"},
    {"AI Tool", "AI Mouse Down", "OnToolMouseDown"},
    {"AI Tool", "AI Mouse Drag", "OnToolMouseDrag"},
    {"AI Tool", "AI Mouse Up", "OnToolMouseUp"},
    {"AI Tool", "AI Select", "OnToolSelect"},
    {"AI Tool", "AI Deselect", "OnToolDeselect"},
    {"AI Tool", "AI Reselect", "OnToolReselect"},
    {"AI Tool", "AI Decrease Diameter", "OnToolDiameterDown"},
    {"AI Tool", "AI Increase Diameter", "OnToolDiameterUp"},
    {"AI Live Effect", "AI Live Effect Edit Parameters", "OnEffectEditParameters"},
    {"AI Live Effect", "AI Live Effect Go Live", "OnEffectGoLive"},
    {"AI Live Effect", "AI Live Effect Interpolate Parameters", "OnEffectInterpolate"},
    {"AI Live Effect", "AI Live Effect Input Type", "OnEffectInputType"},
    {"AI Live Effect", "AI Live Effect Scale Parameters", "OnEffectScaleParameters"},
    {"AI Live Effect", "AI Live Effect Convert Color Space", "OnEffectConvertColorSpace"},
    {"AI Live Effect", "AI Live Effect Adjust Colors", "OnEffectAdjustColors"},
    {"AI Live Effect", "AI Live Effect Handle Merge", "OnEffectHandleMerge"},
    {"AI Timer", "AI Go", "OnTimer"},
    {"AI Clipboard", "AI Go", "OnClipboardGo"},
    {"AI Clipboard", "AI Can Copy", "OnClipboardCanCopy"},
    {"AI Clipboard", "AI Clone", "OnClipboardClone"},
    {"AI Clipboard", "AI Dispose", "OnClipboardDispose"},
    {"Workspace Manager", "Write Workspace", "OnWorkspaceWrite"},
    {"Workspace Manager", "Restore Workspace", "OnWorkspaceRestore"},
    {"Workspace Manager", "Default Workspace", "OnWorkspaceDefault"},
    {"AI Notifier", "AI Notify", "OnNotify"},
};

TEST(Dispatch, EveryRouteReachesItsOperation) {
    for (const Route& route : kRoutes) {
        // A fresh plug-in for each route, so that its calls start empty.
        RecordingPlugin plugin;
        AnyMessage message{};
        AIErr result = plugin.Dispatch(route.caller, route.selector, &message);
        std::vector<std::string> expected = {"BeforeDispatch", route.operation};
        EXPECT_EQ(plugin.calls, expected) << route.caller << " / " << route.selector;
        EXPECT_EQ(result, AI_FOURCC('r', 'e', 'c', 'd')) << route.caller << " / " << route.selector;
    }
}

// Most pairs are near misses, which shows that names are matched whole and with case: "AI Go " has
// a trailing blank, "ai menu" is in lower case, "AI Mouse" is just the beginning of real
// selectors, and "Purge" lacks the "Plug-in " in front.
TEST(Dispatch, UnknownPairsAndInterfaceMessagesCallNoOperation) {
    const std::pair<const char*, const char*> pairs[] = {
        {"SP Interface", "About"}, {"SP Interface", "Startup"}, {"SP Interface", "Shutdown"},
        {"AI Menu", "AI Go "},     {"ai menu", "AI Go"},        {"Nobody", "AI Go"},
        {"AI Tool", "AI Mouse"},   {"SP Cache", "Purge"},       {"", ""},
    };
    for (auto [caller, selector] : pairs) {
        RecordingPlugin plugin;
        AnyMessage message{};
        AIErr result = plugin.Dispatch(caller, selector, &message);
        std::vector<std::string> expected = {"BeforeDispatch"};
        EXPECT_EQ(plugin.calls, expected) << "'" << caller << "' / '" << selector << "'";
        // About and Startup are answered with success although no operation is called; Shutdown,
        // from the same caller, stays unhandled. The strings are wrapped because comparing the
        // bare pointers would compare addresses.
        bool answered = std::string(caller) == "SP Interface" &&
                        (std::string(selector) == "About" || std::string(selector) == "Startup");
        EXPECT_EQ(result, answered ? kNoErr : kUnhandledMsgErr) << caller << " / " << selector;
    }
}

// The purge flag becomes one of two answers: kNoErr when nothing was flushed, and the flush
// response when something was.
TEST(Dispatch, PurgeAnswersFlushOnlyWhenCachesWereFlushed) {
    for (bool flushes : {false, true}) {
        RecordingPlugin plugin;
        plugin.purgeFlushes = flushes;
        AnyMessage message{};
        EXPECT_EQ(plugin.Dispatch("SP Cache", "Plug-in Purge", &message),
                  flushes ? kSPPluginCachesFlushResponse : kNoErr);
    }
}

// OnAppStarted goes first and can stop the message. A real failure from it becomes the answer and
// OnNotify is not reached, while kUnhandledMsgErr counts as no failure, so the second row goes on
// just like the first.
TEST(Dispatch, AppStartedNotificationRunsOnAppStartedThenOnNotify) {
    struct Case {
        const char* selector;
        AIErr appStartedResult;
        std::vector<std::string> calls;
        AIErr result;
    };
    // Unlike any other answer in the table, so getting it back proves it came from OnAppStarted.
    const AIErr failure = AI_FOURCC('F', 'A', 'I', 'L');
    // The last row shows that OnAppStarted depends on the notifier type and not on the selector:
    // with "Other" it still runs, but no route leads on to OnNotify, and its own kNoErr is the
    // answer.
    const Case cases[] = {
        {"AI Notify",
         kNoErr,
         {"BeforeDispatch", "OnAppStarted", "OnNotify"},
         AI_FOURCC('r', 'e', 'c', 'd')},
        {"AI Notify",
         kUnhandledMsgErr,
         {"BeforeDispatch", "OnAppStarted", "OnNotify"},
         AI_FOURCC('r', 'e', 'c', 'd')},
        {"AI Notify", failure, {"BeforeDispatch", "OnAppStarted"}, failure},
        {"Other", kNoErr, {"BeforeDispatch", "OnAppStarted"}, kNoErr},
    };
    for (const Case& c : cases) {
        RecordingPlugin plugin;
        plugin.appStartedResult = c.appStartedResult;
        AnyMessage message{};
        message.notifier.type = kAIApplicationStartedNotifier;
        EXPECT_EQ(plugin.Dispatch(kCallerAINotifier, c.selector, &message), c.result) << c.selector;
        EXPECT_EQ(plugin.calls, c.calls) << c.selector;
    }
    // A type with one blank too many is an ordinary notification: it reaches OnNotify without
    // OnAppStarted before it.
    RecordingPlugin other;
    AnyMessage message{};
    message.notifier.type = "AI Application Started Notifier ";  // not exactly the type
    other.Dispatch(kCallerAINotifier, kSelectorAINotify, &message);
    EXPECT_EQ(other.calls, (std::vector<std::string>{"BeforeDispatch", "OnNotify"}));
}

// Uses Plugin itself with nothing overridden, so these are the answers a derived class gets for
// each operation it leaves alone.
TEST(Dispatch, BaseAnswers) {
    Plugin plugin(nullptr);
    AnyMessage message{};
    // Operations the base answers with 0 rather than "not handled".
    for (auto [caller, selector] :
         {std::pair{"Action Manager", "Do Action"}, std::pair{"AI Tool", "AI Reselect"},
          std::pair{"AI Tool", "AI Decrease Diameter"},
          std::pair{"AI Tool", "AI Increase Diameter"}, std::pair{"AI Notifier", "AI Notify"}})
        EXPECT_EQ(plugin.Dispatch(caller, selector, &message), kNoErr) << caller << "/" << selector;
    for (const Route& route : kRoutes) {
        std::string op = route.operation;
        // The first five were checked above and answer 0. Unload and reload are left out of both
        // groups, so this test says nothing about their answers.
        if (op == "OnAction" || op == "OnToolReselect" || op == "OnToolDiameterDown" ||
            op == "OnToolDiameterUp" || op == "OnNotify" || op == "OnUnload" || op == "OnReload")
            continue;
        EXPECT_EQ(plugin.Dispatch(route.caller, route.selector, &message), kUnhandledMsgErr) << op;
    }
}

// The result is the length of the whole name, 6, whatever was copied. A caller can tell a cut name
// by a result that is not below the capacity.
TEST(Plugin, CopyNameTruncatesAndTerminates) {
    Plugin plugin(nullptr);  // named "Plugin"
    struct Case {
        size_t capacity;
        const char* copied;
    };
    // The capacity includes the terminator: 7 just holds "Plugin", 6 cuts it to "Plugi", and 1
    // leaves room for the terminator alone.
    for (const Case& c :
         {Case{100, "Plugin"}, Case{7, "Plugin"}, Case{6, "Plugi"}, Case{2, "P"}, Case{1, ""}}) {
        // One more than the largest capacity, so that the guard character checked below exists for
        // 100 too, at index 100.
        char buffer[101];
        // Filled with a character that is neither in the name nor the terminator, so a write
        // beyond the capacity shows.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        EXPECT_EQ(plugin.CopyName(buffer, c.capacity), 6u) << "capacity " << c.capacity;
        EXPECT_STREQ(buffer, c.copied) << "capacity " << c.capacity;
        EXPECT_EQ(buffer[c.capacity], 'x') << "wrote past capacity " << c.capacity;
    }
    // With no room at all, a null buffer is accepted and the length still comes back.
    EXPECT_EQ(plugin.CopyName(nullptr, 0), 6u);
}

}  // namespace
