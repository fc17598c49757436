// Leaving the tool: the selection is cleared and the insertion point moved off the frame layer;
// when that cannot be done, a timer retries until it can.
#include "EndToEndTest.h"

namespace end_to_end_test {
namespace {

class ToolDeselectTest : public EndToEndTest {
  protected:
    std::vector<host::TimerRecord*> RetryTimers() {
        std::vector<host::TimerRecord*> timers;
        for (const auto& timer : app().interaction().timers().timers())
            if (timer->name == kRetryTimerName) timers.push_back(timer.get());
        return timers;
    }
    std::u16string InsertionLayerTitle() {
        const ArtId art = document().insertionPoint().art;
        const host::model::Layer* layer = document().FindLayer(document().LayerOfArt(art));
        while (layer && layer->parent()) layer = layer->parent();
        return layer ? layer->title() : u"";
    }
    // A frame, then the document's other layer taken away: only the frame layer is left.
    void LeaveOnlyTheFrameLayer() {
        ChooseFrameTool();
        ASSERT_EQ(user().Drag({0, 100}, {100, 0}), kNoErr);
        for (const host::model::Layer* layer = document().firstLayer(); layer;) {
            const host::model::Layer* next = layer->next();
            if (layer->title() != kFrameLayerTitle) edit().DeleteLayer(layer->id());
            layer = next;
        }
        ASSERT_EQ(document().topLevelLayerCount(), 1u);
    }
};

TEST_F(ToolDeselectTest, LeavingTheToolDeselectsAndMovesTheInsertionPointOffTheFrameLayer) {
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({0, 100}, {100, 0}), kNoErr);
    ASSERT_FALSE(Selected().empty());
    ASSERT_EQ(user().ChooseTool(host::Toolbox::kSelectionTool), kNoErr);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(InsertionLayerTitle(), u"Layer 1");
    EXPECT_TRUE(RetryTimers().empty());
}

TEST_F(ToolDeselectTest, AFailedDeselectionIsRetriedByATimerUntilItSucceeds) {
    LeaveOnlyTheFrameLayer();
    EXPECT_EQ(user().ChooseTool(host::Toolbox::kSelectionTool), kNoErr);
    ASSERT_EQ(RetryTimers().size(), 1u);
    host::TimerRecord& timer = *RetryTimers()[0];
    EXPECT_TRUE(timer.active);
    EXPECT_EQ(timer.period, 10);

    // Still no other layer: the tick fails and the timer stays active.
    EXPECT_EQ(user().TimerTick(), kNoErr);
    EXPECT_TRUE(timer.active);
    EXPECT_EQ(timer.fired, 1);

    edit().AddLayer(u"Layer 2");
    EXPECT_EQ(user().AdvanceTime(10), kNoErr);
    EXPECT_EQ(timer.fired, 2);
    EXPECT_FALSE(timer.active) << "a successful attempt deactivates its timer";
    EXPECT_EQ(InsertionLayerTitle(), u"Layer 2");
    EXPECT_EQ(user().TimerTick(), kNoErr);
    EXPECT_EQ(timer.fired, 2);
}

TEST_F(ToolDeselectTest, ASecondFailureAddsASecondTimer) {
    LeaveOnlyTheFrameLayer();
    ASSERT_EQ(user().ChooseTool(host::Toolbox::kSelectionTool), kNoErr);
    ChooseFrameTool();
    ASSERT_EQ(user().ChooseTool(host::Toolbox::kSelectionTool), kNoErr);
    ASSERT_EQ(RetryTimers().size(), 2u);
    EXPECT_TRUE(RetryTimers()[0]->active);
    EXPECT_TRUE(RetryTimers()[1]->active);
    EXPECT_EQ(user().TimerTick(), kNoErr);
    EXPECT_EQ(RetryTimers()[0]->fired, 1);
    EXPECT_EQ(RetryTimers()[1]->fired, 1);
}

}  // namespace
}  // namespace end_to_end_test
