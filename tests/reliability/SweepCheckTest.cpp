// The sweep's own judges: the table of allowed answers, the leak allowance and the
// whole-document check, each fed cases it must accept and cases it must refuse.
#include <gtest/gtest.h>

#include "DocumentCheck.h"
#include "DocumentEditor.h"
#include "ExpectedCodes.h"
#include "HostApp.h"
#include "LeakAllowance.h"
#include "SPCallers.h"
#include "Sweep.h"
#include "UserActions.h"

using namespace zorlat_reliability;

namespace {

constexpr AIErr kOther = AI_FOURCC('O', 'T', 'H', 'R');
constexpr AIErr kEpn = AI_FOURCC('E', 'P', 'N', ' ');
constexpr AIErr kEshd = AI_FOURCC('E', 'S', 'H', 'D');
constexpr AIErr kEdtm = AI_FOURCC('E', 'D', 'T', 'M');

struct AnswerCase {
    const char* caller;
    const char* selector;
    const char* type;
    AIErr result;
    AIErr hostCode;
    bool allowed;
};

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

TEST(SweepJudges, AnswersAreCheckedAgainstTheHandlersCodes) {
    for (const AnswerCase& c : kAnswerCases) {
        AnsweredMessage message{c.caller, c.selector, c.type, c.result};
        std::string verdict = CheckAnswer(message, c.hostCode);
        EXPECT_EQ(verdict.empty(), c.allowed)
            << Describe(message) << " with host code " << CodeText(c.hostCode) << ": " << verdict;
    }
}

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
    const LeakCase cases[] = {
        {"nothing", {}, {}, false, 0, 0},
        {"zero counts", {{K::Suite, 0}}, {}, false, 0, 0},
        {"string, its dispose failed",
         {{K::UnicodeString, 1}},
         {"AI Unicode String Suite/Dispose"},
         false,
         0,
         1},
        {"two strings, one dispose failed",
         {{K::UnicodeString, 2}},
         {"AI Unicode String Suite/Dispose"},
         false,
         1,
         0},
        {"string, another call failed",
         {{K::UnicodeString, 1}},
         {"AI Art Suite/NewArt"},
         false,
         1,
         0},
        {"suites after a failed release at shut-down",
         {{K::Suite, 90}},
         {"SP Basic Suite/ReleaseSuite"},
         true,
         0,
         1},
        {"suites after a failed wrapper release",
         {{K::Suite, 90}},
         {"SP Basic Suite/ReleaseSuite"},
         false,
         1,
         0},
        {"the suite of a failed wrapper release",
         {{K::Suite, 1}},
         {"SP Basic Suite/ReleaseSuite"},
         false,
         0,
         1},
        {"suites, a string dispose failed",
         {{K::Suite, 1}},
         {"AI Unicode String Suite/Dispose"},
         true,
         1,
         0},
        {"nested contexts around a failed pop",
         {{K::AppContext, 2}},
         {"AI Context Suite/PopAppContext"},
         false,
         0,
         1},
        {"block of a failed dispose",
         {{K::MatchingArtBlock, 1}},
         {"AI MdMemory Suite/MdMemoryDisposeHandle"},
         false,
         0,
         1},
        {"cursor and a string, only the cursor explained",
         {{K::CursorResources, 1}, {K::UnicodeString, 1}},
         {"AI User Suite/DisposeCursorResources"},
         false,
         1,
         1},
    };
    for (const LeakCase& c : cases) {
        LeakVerdict verdict = JudgeLeaks(c.outstanding, c.failedCalls, c.shutDownInside);
        EXPECT_EQ(verdict.unexpected.size(), c.unexpected) << c.name;
        EXPECT_EQ(verdict.benign.size(), c.benign) << c.name;
    }
}

// Builds frames on the model with one member changed, and checks that the document check
// names each malformed one.
TEST(SweepJudges, TheDocumentCheckFindsFramesThatAreNotWhole) {
    host::HostOptions options;
    host::HostApp app(options);
    host::UserActions user(app);
    host::DocumentEditor edit(user.NewDocument());
    auto frame = [&](const std::string& id, int leave) {
        host::model::ArtId group = edit.AddGroup();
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
    edit.SetEntry(plain, "kZORLAT_IDStr", std::string());  // an empty ID is no frame

    std::vector<std::string> problems;
    std::vector<std::string> ids = FramesInDocument(edit.document(), problems);
    EXPECT_EQ(ids.size(), 7u);
    ASSERT_EQ(problems.size(), 6u);
    for (int leave = 0; leave <= 5; ++leave)
        EXPECT_NE(problems[5 - leave].find("broken"), std::string::npos) << problems[5 - leave];
}

}  // namespace
