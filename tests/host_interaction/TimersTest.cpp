// The AI Timer Suite through its C table, and the host's timer messages as time passes.
#include <string>
#include <vector>

#include "AITimerSuite.h"
#include "InteractionTestSupport.h"

namespace host_interaction_test {
namespace {

// Drives the timer suite through its function table and checks which timers receive a message. A
// test registers timers, then either forces a tick, which disregards periods, or advances the
// clock, which honours them. The messages that result collect in the fixture until Fired takes
// them, so each comparison covers what happened since the one before. Handles are compared in
// order, which also pins the sequence of delivery.
class TimersTest : public InteractionTest {
  protected:
    TimersTest() { timers = Acquire<AITimerSuite>(kAITimerSuite, kAITimerSuiteVersion); }

    AITimerHandle AddTimer(const char* name, int32_t period) {
        // Starts as null, so a refused registration returns null after the expectation has
        // reported it.
        AITimerHandle timer = nullptr;
        EXPECT_EQ(timers->AddTimer(pluginRef(), name, period, &timer), kNoErr) << name;
        return timer;
    }

    // The timers named in the messages received since the last call.
    std::vector<AITimerHandle> Fired() {
        std::vector<AITimerHandle> fired;
        for (const Received& received : Take()) {
            // A message of another kind fails here instead of passing as a timer's.
            EXPECT_EQ(received.Name(), "AI Timer/AI Go");
            fired.push_back(received.timer);
        }
        return fired;
    }

    const AITimerSuite* timers = nullptr;
};

TEST_F(TimersTest, ATickReachesActiveTimersOnly) {
    AITimerHandle a = AddTimer("A", 10);
    AITimerHandle b = AddTimer("B", 10);
    // No time has passed, yet both timers with period 10 fire: a tick does not wait for periods.
    EXPECT_EQ(user().TimerTick(), kNoErr);
    EXPECT_EQ(Fired(), (std::vector<AITimerHandle>{a, b}));
    EXPECT_EQ(timers->SetTimerActive(a, 0), kNoErr);
    user().TimerTick();
    EXPECT_EQ(Fired(), std::vector<AITimerHandle>{b});
    // Starts as true, so the false expected below must have been written by the call.
    AIBoolean active = 1;
    EXPECT_EQ(timers->GetTimerActive(a, &active), kNoErr);
    EXPECT_FALSE(active);
    EXPECT_EQ(timers->SetTimerActive(a, 1), kNoErr);
    user().TimerTick();
    EXPECT_EQ(Fired(), (std::vector<AITimerHandle>{a, b}));
}

TEST_F(TimersTest, TimeFiresEachTimerWhenItsPeriodHasPassed) {
    AITimerHandle fast = AddTimer("Fast", 10);
    AITimerHandle slow = AddTimer("Slow", 25);
    struct Step {
        int64_t advance;
        std::vector<AITimerHandle> fired;
    };
    // The clock reads 9, 10, 20, 25, 65, 74, 75. At 65 the fast timer has missed 30, 40, 50 and 60
    // but fires once. Its next period counts from 65, not from the old grid, so 74 brings nothing
    // and 75 fires it. The slow timer restarts too, or it would fire at 75 as well.
    const Step steps[] = {
        {9, {}},
        {1, {fast}},
        {10, {fast}},
        {5, {slow}},
        {40, {fast, slow}} /* missed periods coalesce */,
        {9, {}},
        {1, {fast}},
    };
    int64_t now = 0;
    for (const Step& step : steps) {
        now += step.advance;
        user().AdvanceTime(step.advance);
        EXPECT_EQ(Fired(), step.fired) << "at " << now;
    }
}

TEST_F(TimersTest, AHandlerThatSwitchesItsTimerOffAndAddsAnother) {
    AITimerHandle retry = AddTimer("Retry", 10);
    int attempts = 0;
    behaviour = [&](const char*, const char*, void* message) -> AIErr {
        auto* tick = static_cast<AITimerMessage*>(message);
        // The added timer shares this handler, so its messages must leave before the attempts are
        // counted.
        if (tick->timer != retry) return kNoErr;
        // The first attempt adds a timer and the second only switches off, which is why two timers
        // remain registered.
        if (++attempts == 2) return timers->SetTimerActive(tick->timer, 0);
        return timers->AddTimer(pluginRef(), "Added", 10, nullptr);
    };
    user().TimerTick();
    EXPECT_EQ(Fired(), std::vector<AITimerHandle>{retry}) << "a timer added in a tick waits";
    user().TimerTick();
    std::vector<AITimerHandle> second = Fired();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], retry);
    AIBoolean active = 1;
    EXPECT_EQ(timers->GetTimerActive(retry, &active), kNoErr);
    EXPECT_FALSE(active) << "switched itself off after its attempt";
    int32_t count = 0;
    EXPECT_EQ(timers->CountTimers(&count), kNoErr);
    EXPECT_EQ(count, 2) << "an inactive timer stays registered";
}

TEST_F(TimersTest, RecordsAndRefusals) {
    AITimerHandle timer = AddTimer("ResetInsertionPointTimer", 10);
    const char* name = nullptr;
    EXPECT_EQ(timers->GetTimerName(timer, &name), kNoErr);
    EXPECT_STREQ(name, "ResetInsertionPointTimer");
    int32_t period = 0;
    EXPECT_EQ(timers->GetTimerPeriod(timer, &period), kNoErr);
    EXPECT_EQ(period, 10);
    SPPluginRef owner = nullptr;
    EXPECT_EQ(timers->GetTimerPlugin(timer, &owner), kNoErr);
    EXPECT_EQ(owner, pluginRef());
    AITimerHandle nth = nullptr;
    EXPECT_EQ(timers->GetNthTimer(0, &nth), kNoErr);
    EXPECT_EQ(nth, timer);
    EXPECT_EQ(timers->GetNthTimer(1, &nth), kBadParameterErr);
    EXPECT_EQ(timers->AddTimer(pluginRef(), "Zero", 0, nullptr), kBadParameterErr);
    EXPECT_EQ(timers->SetTimerPeriod(timer, -1), kBadParameterErr);
    int dummy = 0;
    // The address of a local is a non-null handle that the suite never issued; it is refused just
    // as null is.
    EXPECT_EQ(timers->SetTimerActive(reinterpret_cast<AITimerHandle>(&dummy), 1), kBadHandleErr);
    EXPECT_EQ(timers->SetTimerActive(nullptr, 1), kBadHandleErr);
    app->faults().FailFunction(kAITimerSuite, "AddTimer", 1, AI_FOURCC('F', 'A', 'I', 'L'));
    EXPECT_EQ(timers->AddTimer(pluginRef(), "Failing", 10, nullptr), AI_FOURCC('F', 'A', 'I', 'L'));
    // Reuses the period variable for the count. One timer also proves that the zero period refused
    // above registered nothing.
    EXPECT_EQ(timers->CountTimers(&period), kNoErr);
    EXPECT_EQ(period, 1) << "a failed addition adds nothing";
}

}  // namespace
}  // namespace host_interaction_test
