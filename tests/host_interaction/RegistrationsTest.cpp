// Notifiers switched off and on, application contexts left out of order, and timer periods
// changed while they run: what the suite headers promise, through the C tables.
#include <string>
#include <vector>

#include "AIContextSuite.h"
#include "AINotifierSuite.h"
#include "AITimerSuite.h"
#include "InteractionTestSupport.h"

namespace host_interaction_test {
namespace {

constexpr const char* kType = "ZORLAT Hide Layer Notifier";

class RegistrationsTest : public InteractionTest {
  protected:
    const AINotifierSuite* notifiers =
        Acquire<AINotifierSuite>(kAINotifierSuite, kAINotifierSuiteVersion);
    const AIContextSuite* contexts =
        Acquire<AIContextSuite>(kAIContextSuite, kAIContextSuiteVersion);
    const AITimerSuite* timers = Acquire<AITimerSuite>(kAITimerSuite, kAITimerSuiteVersion);
};

// An inactive notifier is passed over, and what it missed is not delivered when it is switched
// on again.
TEST_F(RegistrationsTest, AnInactiveNotifierMissesNotificationsForGood) {
    AINotifierHandle notifier = nullptr;
    ASSERT_EQ(notifiers->AddNotifier(pluginRef(), "Hide", kType, &notifier), kNoErr);
    AIBoolean active = 0;
    ASSERT_EQ(notifiers->GetNotifierActive(notifier, &active), kNoErr);
    EXPECT_TRUE(active) << "notifiers start active";

    ASSERT_EQ(notifiers->Notify(kType, nullptr), kNoErr);
    EXPECT_EQ(TakeNames(), std::vector<std::string>{kType});
    ASSERT_EQ(notifiers->SetNotifierActive(notifier, 0), kNoErr);
    ASSERT_EQ(notifiers->Notify(kType, nullptr), kNoErr);
    ASSERT_EQ(notifiers->Notify(kType, nullptr), kNoErr);
    EXPECT_EQ(TakeNames(), std::vector<std::string>{}) << "passed over while inactive";
    ASSERT_EQ(notifiers->SetNotifierActive(notifier, 1), kNoErr);
    EXPECT_EQ(TakeNames(), std::vector<std::string>{}) << "nothing missed is delivered late";
    ASSERT_EQ(notifiers->Notify(kType, nullptr), kNoErr);
    EXPECT_EQ(TakeNames(), std::vector<std::string>{kType});
}

// Contexts nest: leaving one that is not the innermost is refused and leaves both entered.
TEST_F(RegistrationsTest, OnlyTheInnermostContextCanBeLeft) {
    AIAppContextHandle outer = nullptr;
    AIAppContextHandle inner = nullptr;
    ASSERT_EQ(contexts->PushAppContext(pluginRef(), &outer), kNoErr);
    ASSERT_EQ(contexts->PushAppContext(pluginRef(), &inner), kNoErr);
    EXPECT_EQ(contexts->PopAppContext(outer), kBadParameterErr);
    EXPECT_EQ(app->contextStack().size(), 2u) << "both stay entered";
    EXPECT_EQ(contexts->PopAppContext(inner), kNoErr);
    EXPECT_EQ(contexts->PopAppContext(outer), kNoErr);
    EXPECT_EQ(contexts->PopAppContext(outer), kBadHandleErr) << "left already";
}

// A new period starts its count from the change, whatever part of the old one had passed.
TEST_F(RegistrationsTest, ANewPeriodCountsFromTheChange) {
    AITimerHandle timer = nullptr;
    ASSERT_EQ(timers->AddTimer(pluginRef(), "ResetInsertionPointTimer", 10, &timer), kNoErr);
    ASSERT_EQ(user().AdvanceTime(8), kNoErr);
    ASSERT_EQ(timers->SetTimerPeriod(timer, 5), kNoErr);
    ASSERT_EQ(user().AdvanceTime(4), kNoErr);
    EXPECT_EQ(TakeNames(), std::vector<std::string>{}) << "12 units in, 4 into the new period";
    ASSERT_EQ(user().AdvanceTime(1), kNoErr);
    EXPECT_EQ(TakeNames(), std::vector<std::string>{"AI Timer/AI Go"});
    EXPECT_EQ(timers->SetTimerPeriod(timer, 0), kBadParameterErr);
    int32_t period = 0;
    ASSERT_EQ(timers->GetTimerPeriod(timer, &period), kNoErr);
    EXPECT_EQ(period, 5) << "a refused period changes nothing";
}

}  // namespace
}  // namespace host_interaction_test
