// The main stories repeated nine times: within one session the ledger comes back to the same
// totals after every repetition, and across fresh sessions the process's heap stops growing.
#include <gtest/gtest.h>
#include <malloc.h>

#include <iostream>
#include <map>
#include <vector>

#include "ExtensionRuntime.h"
#include "HostSession.h"
#include "Stories.h"
#include "UserActions.h"

using namespace zorlat_reliability;

namespace {

constexpr int kRepetitions = 9;

bool UnderSanitizerOrValgrind() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::string(preload).find("valgrind") != std::string::npos;
}

// Heap bytes in use, as glibc counts them; 0 where the allocator does not say.
size_t HeapInUse() {
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

TEST(Repetition, EveryStoryNineTimesInOneSessionKeepsTheLedgerLevel) {
    for (const Story& story : Stories()) {
        if (story.isApplicationLifetime) continue;
        SCOPED_TRACE(story.name);
        zorlat_test::HostSession session;
        session.app().extensions().Reset();
        host::UserActions user(session.app());
        StoryContext context{session, user, {}, {}, {}, testing::TempDir()};
        ASSERT_EQ(user.StartApplication(), kNoErr);
        PrepareDocument(context);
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
    zorlat_test::HostSession session;
    session.app().extensions().Reset();
    host::UserActions user(session.app());
    StoryContext context{session, user, {}, {}, {}, testing::TempDir()};
    if (!story.isApplicationLifetime) {
        EXPECT_EQ(user.StartApplication(), kNoErr);
        PrepareDocument(context);
    }
    if (const char* reason = story.unavailable(session.app())) return reason;
    story.act(context);
    if (!story.isApplicationLifetime) user.QuitApplication();
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
    return {};
}

// Each repetition is a whole session. The loader and the allocator fill caches in the first
// sessions of a process, so every story runs once before any is measured, and the heap is
// judged from the fifth repetition on: four more sessions must not add as much as one smallest
// heap block (32 bytes) each.
TEST(Repetition, EveryStoryNineTimesInFreshSessionsDoesNotGrowTheHeap) {
    if (UnderSanitizerOrValgrind() || HeapInUse() == 0)
        GTEST_SKIP() << "the allocator's own counts are not glibc's here; the sanitizer and "
                        "valgrind runs check leaks instead";
    constexpr int kSettled = 5;
    constexpr size_t kSmallestBlock = 32;
    for (const Story& story : Stories()) RunSession(story);
    for (const Story& story : Stories()) {
        SCOPED_TRACE(story.name);
        // Measured first and judged afterwards, so that failure messages do not count.
        std::vector<size_t> inUse;
        std::string notRun;
        for (int repetition = 1; repetition <= kRepetitions && notRun.empty(); ++repetition) {
            notRun = RunSession(story);
            inUse.push_back(HeapInUse());
        }
        if (!notRun.empty()) {
            std::cout << "[ NOT RUN  ] " << story.name << ": " << notRun << "\n";
            continue;
        }
        const size_t settled = inUse[kSettled - 1];
        const size_t last = inUse.back();
        EXPECT_LT(last, settled + (kRepetitions - kSettled) * kSmallestBlock)
            << story.name << ": the last " << kRepetitions - kSettled << " sessions added "
            << last - settled << " bytes to the heap";
    }
}

}  // namespace
