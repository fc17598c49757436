// The sweep's own judges: the table of allowed answers, the leak allowance and the
// whole-document check, each fed cases it must accept and cases it must refuse.
#include <gtest/gtest.h>

#include <algorithm>

#include "DocumentCheck.h"
#include "DocumentEditor.h"
#include "ExpectedCodes.h"
#include "HostApp.h"
#include "LeakAllowance.h"
#include "SPCallers.h"
#include "StandInSuites.h"
#include "Sweep.h"
#include "UserActions.h"

using namespace zorlat_reliability;

namespace {

// This code equals neither the injected code nor any of the three below, so each row that answers
// with it must be refused, even while host calls are failing.
constexpr AIErr kOther = AI_FOURCC('O', 'T', 'H', 'R');
// These three codes are accepted only for certain messages: the table takes kEpn for a selection
// change, kEshd for a chosen menu item but not for a menu update, and kEdtm for a mouse-up but not
// for a drag.
constexpr AIErr kEpn = AI_FOURCC('E', 'P', 'N', ' ');
constexpr AIErr kEshd = AI_FOURCC('E', 'S', 'H', 'D');
constexpr AIErr kEdtm = AI_FOURCC('E', 'D', 'T', 'M');

// One answer and the verdict expected for it. `type` is filled only in the notifier rows, and
// `hostCode` is the code that host calls failed with, or kNoErr when none failed. `allowed` means
// that CheckAnswer must return an empty string.
struct AnswerCase {
    const char* caller;
    const char* selector;
    const char* type;
    AIErr result;
    AIErr hostCode;
    bool allowed;
};

// The same code is judged differently by message, so a new row needs its own caller, selector and
// type. kInjectedCode may come back from a mouse-drag but not from deselecting the tool or from
// the timer. At start-up it is allowed only when the host code is kInjectedCode too; with kNoErr
// there is no failed call it could have come from.
const AnswerCase kAnswerCases[] = {
    {kSPInterfaceCaller, kSPInterfaceStartupSelector, "", kInjectedCode, kInjectedCode, true},
    {kSPInterfaceCaller, kSPInterfaceStartupSelector, "", kOther, kInjectedCode, false},
    {kSPInterfaceCaller, kSPInterfaceStartupSelector, "", kInjectedCode, kNoErr, false},
    {kSPInterfaceCaller, kSPInterfaceShutdownSelector, "", kInjectedCode, kInjectedCode, false},
    {kCallerAINotifier, kSelectorAINotify, kAIArtSelectionChangedNotifier, kEpn, kInjectedCode,
     true},
    {kCallerAINotifier, kSelectorAINotify, kAIArtSelectionChangedNotifier, kInjectedCode,
     kInjectedCode, false},
    {kCallerAINotifier, kSelectorAINotify, kAIApplicationShutdownNotifier, kInjectedCode,
     kInjectedCode, true},
    {kCallerAINotifier, kSelectorAINotify, kAIApplicationStartedNotifier, kInjectedCode,
     kInjectedCode, true},
    {kCallerAIMenu, kSelectorAIGoMenuItem, "", kEshd, kInjectedCode, true},
    {kCallerAIMenu, kSelectorAIGoMenuItem, "", kInjectedCode, kInjectedCode, false},
    {kCallerAIMenu, kSelectorAIUpdateMenuItem, "", kEshd, kInjectedCode, false},
    {kCallerAITool, kSelectorAIToolMouseUp, "", kEdtm, kInjectedCode, true},
    {kCallerAITool, kSelectorAIToolMouseUp, "", kInjectedCode, kInjectedCode, true},  // the undo's
    {kCallerAITool, kSelectorAIToolMouseUp, "", kOther, kInjectedCode, false},
    {kCallerAITool, kSelectorAIToolMouseDrag, "", kInjectedCode, kInjectedCode, true},
    {kCallerAITool, kSelectorAIToolMouseDrag, "", kEdtm, kInjectedCode, false},
    {kCallerAITool, kSelectorAIDeselectTool, "", kInjectedCode, kInjectedCode, false},
    {kCallerAITimer, kSelectorAIGoTimer, "", kInjectedCode, kInjectedCode, false},
    {kSPCacheCaller, kSPPluginPurgeCachesSelector, "", kNoErr, kInjectedCode, true},
    {kSPCacheCaller, kSPPluginPurgeCachesSelector, "", kInjectedCode, kInjectedCode, false},
};

// Both directions are checked: an allowed answer that draws a complaint fails the test, and so
// does a refused answer that draws none. EXPECT lets the remaining rows run after a mismatch.
TEST(SweepJudges, AnswersAreCheckedAgainstTheHandlersCodes) {
    for (const AnswerCase& c : kAnswerCases) {
        AnsweredMessage message{c.caller, c.selector, c.type, c.result};
        std::string verdict = CheckAnswer(message, c.hostCode);
        EXPECT_EQ(verdict.empty(), c.allowed)
            << Describe(message) << " with host code " << CodeText(c.hostCode) << ": " << verdict;
    }
}

// `outstanding` is what the ledger still counts per kind, and `failedCalls` uses the
// "suite/function" form of the trace that RunStory reads. `unexpected` and `benign` count
// messages, not resources: 90 suites left over give one message.
struct LeakCase {
    const char* name;
    std::map<host::LedgerKind, int64_t> outstanding;
    std::vector<std::string> failedCalls;
    bool shutDownInside;
    size_t unexpected;
    size_t benign;
};

TEST(SweepJudges, OnlyAFailedReleaseExplainsALeak) {
    using K = host::LedgerKind;
    // A kind is excused only when its own release failed and the count fits that failure. One
    // failed Dispose explains one string, but with two strings left the whole kind is unexpected
    // (1 and 0), not split into one of each. Contexts differ, since one failed pop explains two
    // nested ones. For suites, one failed ReleaseSuite covers one suite but not 90, whether or not
    // the shut-down was part of the run.
    const LeakCase cases[] = {
        {"nothing", {}, {}, false, 0, 0},
        {"zero counts", {{K::kSuite, 0}}, {}, false, 0, 0},
        {"string, its dispose failed",
         {{K::kUnicodeString, 1}},
         {"AI Unicode String Suite/Dispose"},
         false,
         0,
         1},
        {"two strings, one dispose failed",
         {{K::kUnicodeString, 2}},
         {"AI Unicode String Suite/Dispose"},
         false,
         1,
         0},
        {"string, another call failed",
         {{K::kUnicodeString, 1}},
         {"AI Art Suite/NewArt"},
         false,
         1,
         0},
        {"suites after a failed release at shut-down: the walk goes on past it",
         {{K::kSuite, 90}},
         {"SP Basic Suite/ReleaseSuite"},
         true,
         1,
         0},
        {"the suite of a failed release at shut-down",
         {{K::kSuite, 1}},
         {"SP Basic Suite/ReleaseSuite"},
         true,
         0,
         1},
        {"suites after a failed wrapper release",
         {{K::kSuite, 90}},
         {"SP Basic Suite/ReleaseSuite"},
         false,
         1,
         0},
        {"the suite of a failed wrapper release",
         {{K::kSuite, 1}},
         {"SP Basic Suite/ReleaseSuite"},
         false,
         0,
         1},
        {"suites, a string dispose failed",
         {{K::kSuite, 1}},
         {"AI Unicode String Suite/Dispose"},
         true,
         1,
         0},
        {"nested contexts around a failed pop",
         {{K::kAppContext, 2}},
         {"AI Context Suite/PopAppContext"},
         false,
         0,
         1},
        {"block of a failed dispose",
         {{K::kMatchingArtBlock, 1}},
         {"AI MdMemory Suite/MdMemoryDisposeHandle"},
         false,
         0,
         1},
        {"cursor and a string, only the cursor explained",
         {{K::kCursorResources, 1}, {K::kUnicodeString, 1}},
         {"AI User Suite/DisposeCursorResources"},
         false,
         1,
         1},
    };
    // Kinds are judged apart from each other, as the last case shows: the cursor is benign while
    // the string beside it stays unexpected, one message on each side.
    for (const LeakCase& c : cases) {
        LeakVerdict verdict = JudgeLeaks(c.outstanding, c.failedCalls, c.shutDownInside);
        EXPECT_EQ(verdict.unexpected.size(), c.unexpected) << c.name;
        EXPECT_EQ(verdict.benign.size(), c.benign) << c.name;
    }
}

// Builds frames on the model with one member changed, and checks that the document check
// names each malformed one.
TEST(SweepJudges, TheDocumentCheckFindsFramesThatAreNotWhole) {
    // StartApplication is not called here; the frames are put into the document through the
    // editor, so their members are exactly what the test chose.
    host::HostOptions options;
    host::HostApp app(options, host::StandInSuites());
    host::UserActions user(app);
    host::DocumentEditor edit(user.NewDocument());
    // A whole frame has five members in this order: a one-point path, a rectangle, two line paths
    // and a text. `leave` from 0 to 4 omits the member of that position, 5 keeps all five and adds
    // a second text, and -1 changes nothing.
    auto frame = [&](const std::string& id, int leave) {
        host::model::ArtId group = edit.AddGroup();
        // With this on, each member goes behind the ones before it, so the calls below read from
        // front to back. It is switched off again afterwards so that later groups are not
        // affected.
        edit.AddAtBack(true);
        if (leave != 0) edit.AddPath({{0, 10}}, true, group);
        if (leave != 1) edit.AddRectangle({0, 10, 10, 0}, group);
        if (leave != 2) edit.AddPath({{0, 0}, {10, 10}}, true, group);
        if (leave != 3) edit.AddPath({{10, 0}, {0, 10}}, true, group);
        if (leave != 4) edit.AddText({6, 0}, u"x", "MyriadPro-Regular", 6.0, group);
        if (leave == 5) edit.AddText({6, 0}, u"y", "MyriadPro-Regular", 6.0, group);
        edit.AddAtBack(false);
        edit.SetEntry(group, "kZORLAT_IDStr", id);
    };
    frame("whole", -1);
    for (int leave = 0; leave <= 5; ++leave) frame("broken" + std::to_string(leave), leave);
    host::model::ArtId plain = edit.AddGroup();
    // An ID that cannot be told from no ID is what a failed read wrote: never skipped.
    edit.SetEntry(plain, "kZORLAT_IDStr", std::string());

    std::vector<std::string> problems;
    std::vector<std::string> ids = FramesInDocument(edit.document(), problems);
    // Frames that are not whole are still listed: one whole, six broken and the group with the
    // empty ID make 8.
    EXPECT_EQ(ids.size(), 8u);
    auto count = [&](const char* text) {
        return std::count_if(problems.begin(), problems.end(), [&](const std::string& problem) {
            return problem.find(text) != std::string::npos;
        });
    };
    // The text "broken" is part of the IDs, so this counts the problems that name one of the six
    // malformed frames.
    EXPECT_EQ(count("broken"), 6) << ::testing::PrintToString(problems);
    EXPECT_EQ(count("an art carries an empty frame ID"), 1) << ::testing::PrintToString(problems);
    // Six and one leave at least one further message that has neither text, so the exact total
    // also catches a surplus or a missing report.
    EXPECT_EQ(problems.size(), 8u) << ::testing::PrintToString(problems);
}

// A replacement of a frame's members that the host stopped part way: new members left behind
// the old whole ones, or old members left in front of the new whole ones, are told apart from
// a frame that is simply broken.
TEST(SweepJudges, TheDocumentCheckNamesWhatAReplacementOfMembersLeft) {
    host::HostOptions options;
    host::HostApp app(options, host::StandInSuites());
    host::UserActions user(app);
    host::DocumentEditor edit(user.NewDocument());
    // Builds one whole set of five members with leftovers around it. `oldInFront` of 2 puts a
    // rectangle and a line before the set, giving seven members, and `newBehind` of 1 puts a lone
    // point after it, giving six.
    auto frame = [&](const std::string& id, int oldInFront, int newBehind) {
        host::model::ArtId group = edit.AddGroup();
        edit.AddAtBack(true);
        if (oldInFront >= 1) edit.AddRectangle({0, 10, 10, 0}, group);
        if (oldInFront >= 2) edit.AddPath({{0, 0}, {10, 10}}, true, group);
        edit.AddPath({{0, 10}}, true, group);
        edit.AddRectangle({0, 10, 10, 0}, group);
        edit.AddPath({{0, 0}, {10, 10}}, true, group);
        edit.AddPath({{10, 0}, {0, 10}}, true, group);
        edit.AddText({6, 0}, u"x", "MyriadPro-Regular", 6.0, group);
        if (newBehind >= 1) edit.AddPath({{0, 10}}, true, group);
        edit.AddAtBack(false);
        edit.SetEntry(group, "kZORLAT_IDStr", id);
    };
    frame("trailing", 0, 1);
    frame("leading", 2, 0);
    std::vector<std::string> problems;
    FramesInDocument(edit.document(), problems);
    // One problem per frame is required, so a frame reported under two descriptions fails here.
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    // The ID and the description must stand in the same message, otherwise two swapped reports
    // would pass.
    auto named = [&](const std::string& id, const char* what) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find("frame \"" + id + "\"") != std::string::npos &&
                   p.find(what) != std::string::npos;
        });
    };
    // RunStory searches for these same constants to excuse leftovers after a refused DisposeArt:
    // trailing art in every mode, leading art only when all later calls fail.
    EXPECT_TRUE(named("trailing", kTrailingArtProblem)) << ::testing::PrintToString(problems);
    EXPECT_TRUE(named("leading", kLeadingArtProblem)) << ::testing::PrintToString(problems);
}

TEST(SweepJudges, TheFrameLayerHoldsWholeFramesOnly) {
    host::HostOptions options;
    host::HostApp app(options, host::StandInSuites());
    host::UserActions user(app);
    host::DocumentEditor edit(user.NewDocument());
    // The name is the only thing here that marks this layer as the frame layer.
    const host::model::LayerId layer = edit.AddLayer(u"Zorlat DO NOT MODIFY");
    host::model::ArtId half = edit.AddGroup(edit.LayerGroup(layer));
    edit.AddAtBack(true);
    edit.AddPath({{0, 10}}, true, half);  // a frame whose building stopped after its point
    edit.AddAtBack(false);
    std::vector<std::string> problems;
    // Without an ID the group is not listed as a frame, yet it must still be reported because of
    // the layer it lies on.
    EXPECT_TRUE(FramesInDocument(edit.document(), problems).empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("the frame layer holds an art without a frame ID [path 1]"),
              std::string::npos)
        << problems[0];
}

// `counter` is the value after the story and `counterBefore` the one before it; an empty optional
// means the document has no counter. `givenIds` are exempt from the rules on repeats and on the
// counter.
struct StateCase {
    const char* name;
    std::vector<std::string> ids;
    std::optional<int32_t> counter;
    std::set<std::string> givenIds;
    std::optional<int32_t> counterBefore;
    size_t problems;
};

TEST(SweepJudges, NoIdTwiceAndTheCounterAboveEveryNumericId) {
    // The counter must be strictly above the highest numeric ID that was not typed: with frames 1
    // and 2, 3 passes and 2 does not. A typed 900 is left out, so a counter of 2 only has to
    // exceed 1. Falling from 5 to 2 is a problem even though 2 is above the only ID.
    const StateCase cases[] = {
        {"distinct, counter above", {"1", "2"}, 3, {}, 3, 0},
        {"the same ID twice", {"1", "2", "1"}, 3, {}, std::nullopt, 1},
        {"twice, as the user typed it", {"7", "7"}, 3, {"7"}, std::nullopt, 0},
        {"counter at the highest ID", {"1", "2"}, 2, {}, std::nullopt, 1},
        {"no counter, a frame 1", {"1"}, std::nullopt, {}, std::nullopt, 1},
        {"no counter, no numeric frame", {"A"}, std::nullopt, {}, std::nullopt, 0},
        {"a typed ID beyond the counter", {"1", "900"}, 2, {"900"}, std::nullopt, 0},
        {"the counter went down", {"1"}, 2, {}, 5, 1},
    };
    for (const StateCase& c : cases) {
        DocumentState state;
        state.hasDocument = true;
        state.ids = c.ids;
        state.counter = c.counter;
        // The earlier state is a copy that differs only in its counter, so the frames give no
        // difference between the two.
        DocumentState before = state;
        before.counter = c.counterBefore;
        EXPECT_EQ(CheckDocumentState(state, c.givenIds, before).size(), c.problems) << c.name;
    }
}

TEST(SweepJudges, FramesCompareAsMultisetsWithTheirRepeats) {
    // Repeats count: {a, a, b} has the same distinct frames as the first accepted state but one
    // "a" too many, and that surplus is what the message must name.
    const std::set<FrameMultiset> accepted = {{"a", "b"}, {"a", "b", "c"}};
    EXPECT_EQ(CompareWithAccepted({"a", "b"}, accepted), "");
    EXPECT_EQ(CompareWithAccepted({"a", "b", "c"}, accepted), "");
    const std::string repeated = CompareWithAccepted({"a", "a", "b"}, accepted);
    EXPECT_NE(repeated.find("beyond the nearest: [a]"), std::string::npos) << repeated;
    EXPECT_NE(CompareWithAccepted({"a"}, accepted), "");
    EXPECT_NE(CompareWithAccepted({}, accepted), "");
    // With no accepted states nothing matches, so an empty set refuses every document instead of
    // letting it pass.
    EXPECT_NE(CompareWithAccepted({"a", "b"}, {}), "");
}

TEST(SweepJudges, IdsCompareAsMultisetsOfTheAcceptedFrames) {
    // The accepted states hold full frame descriptions while the other side holds bare IDs, so the
    // comparison has to take the ID out of each description. Order does not matter, but repeats
    // do.
    const std::set<FrameMultiset> accepted = {
        {"id=\"1\" name=\"1\" path 0,0", "id=\"2\" name=\"2\" path 5,5"}};
    EXPECT_EQ(CompareIdsWithAccepted({"2", "1"}, accepted), "");
    EXPECT_NE(CompareIdsWithAccepted({"1", "1"}, accepted), "");
    EXPECT_NE(CompareIdsWithAccepted({"1"}, accepted), "");
    EXPECT_NE(CompareIdsWithAccepted({"1", "2", "2"}, accepted), "");
    // The last argument says that the host refused a removal. It excuses the additional "7", but
    // not the missing "2" in the next check.
    EXPECT_EQ(CompareIdsWithAccepted({"1", "2", "7"}, accepted, true), "")
        << "a frame the host refused to remove";
    EXPECT_NE(CompareIdsWithAccepted({"1", "7"}, accepted, true), "") << "a frame lost";
}

}  // namespace
