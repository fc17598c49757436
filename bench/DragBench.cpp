// Drag step: one "AI Mouse Drag" inside a tool interaction, against undoing the interaction's
// changes and drawing the three feedback paths through the suites.
#include "AIArtSuite.h"
#include "BenchCases.h"
#include "ExtensionRuntime.h"
#include "Tools.h"
#include "ZorlatBridge.h"

namespace bench {

namespace {

constexpr host::model::Point kPressPoint{100, -100};
// A document of its own: a drag that ends makes a frame.
constexpr int kDragDocument = 1;

// The pointer wanders over a few positions, as a hand does.
host::model::Point DragPoint(int64_t step) {
    return {200.0 + static_cast<double>(step & 7), -180.0 - static_cast<double>(step & 3)};
}

// What the plug-in drew in the document: its art count.
size_t ArtCount(BenchSession& session) { return session.app().documents().current()->artCount(); }

}  // namespace

// One step's work, in functions of their own so that callgrind.sh counts the timed calls only.
[[gnu::noinline]] AIErr TimedDragStep(host::UserActions& actions, host::model::Point where) {
    return actions.DragTo(where);
}
[[gnu::noinline]] void TimedDragStepFloor(const HostSuites& suites, const AIRealPoint& press,
                                          const AIRealPoint& pointer) {
    DragStepFloor(suites, press, pointer);
}

namespace {

void DragPlugin(benchmark::State& state) {
    BenchSession& session = Session();
    session.Document(static_cast<size_t>(state.range(0)), true, kDragDocument);
    host::UserActions actions = session.actions();
    if (!ChoosePluginTool(state, actions)) return;
    const size_t artsBefore = ArtCount(session);
    actions.Press(kPressPoint);
    const int64_t newArt = session.Calls(kAIArtSuite, "NewArt");
    actions.DragTo(DragPoint(0));
    if (session.Calls(kAIArtSuite, "NewArt") - newArt != 3 || ArtCount(session) != artsBefore + 3) {
        actions.CancelPress();
        MarkCheckFailed("the first drag step did not draw exactly three feedback paths");
        state.SkipWithError("no drag feedback");
        return;
    }
    const int64_t dictionaryCalls = DictionaryCalls(session);
    const int32_t panelMessages = session.app().extensions().CallCount(kZorlatBridgeDispatchEvent);
    const int64_t newArtBefore = session.Calls(kAIArtSuite, "NewArt");
    SettleHeap();
    LoopCounters counters(session);
    int64_t step = 1;
    for (auto _ : state) TimedDragStep(actions, DragPoint(step++));
    counters.Report(state);
    const int64_t dictionary = DictionaryCalls(session) - dictionaryCalls;
    const int32_t panel =
        session.app().extensions().CallCount(kZorlatBridgeDispatchEvent) - panelMessages;
    const int64_t made = session.Calls(kAIArtSuite, "NewArt") - newArtBefore;
    // Each step takes back the previous one's paths: three paths in the document at the end.
    const size_t feedback = ArtCount(session) - artsBefore;
    state.counters["dictionary_calls"] = static_cast<double>(dictionary);
    state.counters["panel_messages"] = static_cast<double>(panel);
    state.counters["new_arts"] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["feedback_arts"] = static_cast<double>(feedback);
    if (dictionary != 0 || panel != 0)
        MarkCheckFailed("a drag step touched a dictionary or sent the panel a message");
    if (made != 3 * static_cast<int64_t>(state.iterations()) || feedback != 3)
        MarkCheckFailed("drag steps did not leave exactly three feedback paths");
    // Cancelled, not released: a release would leave a frame whose corners lie under the next
    // run's pointer, so each run would snap against more anchors than the floor's document has.
    actions.CancelPress();
    session.app().extensions().ClearSent();
}

void DragFloor(benchmark::State& state) {
    BenchSession& session = Session();
    session.Document(static_cast<size_t>(state.range(0)), true, kDragDocument);
    host::UserActions actions = session.actions();
    // The host's rectangle tool opens the interaction and draws nothing before its release.
    actions.ChooseTool(host::Toolbox::kRectangleTool);
    actions.Press(kPressPoint);
    const AIRealPoint press{kPressPoint.h, kPressPoint.v};
    DragStepFloor(session.suites(), press, AIRealPoint{200, -180});
    SettleHeap();
    LoopCounters counters(session);
    int64_t step = 1;
    for (auto _ : state) {
        const host::model::Point p = DragPoint(step++);
        TimedDragStepFloor(session.suites(), press, AIRealPoint{p.h, p.v});
    }
    counters.Report(state);
    actions.CancelPress();
}

}  // namespace

// At two sizes: a drag step must cost the same whatever the document holds.
BENCHMARK(DragPlugin)
    ->Name("DragStep/plugin")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(DragFloor)
    ->Name("DragStep/floor")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace bench
