// The main stories repeated nine times: within one session the ledger comes back to the same
// totals after every repetition, and across fresh sessions the process's heap stops growing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "ExtensionRuntime.h"
#include "HostSession.h"
#include "LiveObjects.h"
#include "Stories.h"
#include "UserActions.h"

using namespace zorlat_reliability;

namespace {

constexpr int kRepetitions = 9;

// Stories save files; a folder per test keeps them apart from other tests running at the same
// time (testing::TempDir() alone is shared by every test program on the machine).
struct OwnFolder {
    std::string path;
    OwnFolder() {
        std::random_device random;
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("zorlat-repetition-" + std::string(test->name()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        path = folder.string();
    }
    ~OwnFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

namespace {

TEST(Repetition, EveryStoryNineTimesInOneSessionKeepsTheLedgerLevel) {
    OwnFolder folder;
    for (const Story& story : Stories()) {
        if (story.isApplicationLifetime) continue;
        SCOPED_TRACE(story.name);
        zorlat_test::HostSession session;
        session.app().extensions().Reset();
        host::UserActions user(session.app());
        StoryContext context{session, user, {}, {}, {}, folder.path};
        ASSERT_EQ(user.StartApplication(), kNoErr);
        PrepareDocument(context);
        if (story.prepare) story.prepare(context);
        if (const char* reason = story.unavailable(session.app())) {
            std::cout << "[ NOT RUN  ] " << story.name << ": " << reason << "\n";
            user.QuitApplication();
            continue;
        }
        std::map<host::LedgerKind, int64_t> level;
        for (int repetition = 1; repetition <= kRepetitions; ++repetition) {
            try {
                story.act(context);
            } catch (const std::exception& error) {
                ADD_FAILURE() << story.name << " repetition " << repetition << ": " << error.what();
                break;
            }
            std::map<host::LedgerKind, int64_t> now = session.ledger().Totals();
            std::erase_if(now, [](const auto& entry) { return entry.second == 0; });
            if (repetition == 1) level = now;
            EXPECT_EQ(now, level) << story.name << " repetition " << repetition << ":\n"
                                  << session.ledger().Describe();
        }
        user.QuitApplication();
        EXPECT_EQ(session.ledger().Outstanding(), 0) << story.name << ":\n"
                                                     << session.ledger().Describe();
    }
}

// One whole session of a story: load, start, act, quit, unload. Answers why it could not run.
std::string RunSession(const Story& story) {
    OwnFolder folder;
    zorlat_test::HostSession session;
    session.app().extensions().Reset();
    host::UserActions user(session.app());
    StoryContext context{session, user, {}, {}, {}, folder.path};
    if (story.restarts) return "a session here cannot restart the application";
    if (!story.isApplicationLifetime) {
        EXPECT_EQ(user.StartApplication(), kNoErr);
        PrepareDocument(context);
        if (story.prepare) story.prepare(context);
    }
    if (const char* reason = story.unavailable(session.app())) return reason;
    story.act(context);
    if (!story.isApplicationLifetime) user.QuitApplication();
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
    return {};
}

// Each repetition is a whole session. Every story runs once before any is measured, so that
// objects made once per process exist; from then on the live objects after each session must
// be as many as after the first measured one.
TEST(Repetition, EveryStoryNineTimesInFreshSessionsLeavesNoObjectsBehind) {
    if (!CountingObjects())
        GTEST_SKIP() << "the sanitizers and valgrind bring their own allocation operators and "
                        "check leaks themselves";
    for (const Story& story : Stories()) RunSession(story);
    for (const Story& story : Stories()) {
        SCOPED_TRACE(story.name);
        // Measured first and judged afterwards, so that failure messages do not count.
        std::vector<int64_t> live;
        live.reserve(kRepetitions);
        std::string notRun;
        for (int repetition = 1; repetition <= kRepetitions && notRun.empty(); ++repetition) {
            notRun = RunSession(story);
            live.push_back(LiveObjects());
        }
        if (!notRun.empty()) {
            std::cout << "[ NOT RUN  ] " << story.name << ": " << notRun << "\n";
            continue;
        }
        for (size_t n = 1; n < live.size(); ++n)
            EXPECT_EQ(live[n], live[0])
                << story.name << ": after session " << n + 1 << ", " << live[n] - live[0]
                << " more live objects than after the first";
    }
}

}  // namespace
