// Drag step: one "AI Mouse Drag" inside a tool interaction, against undoing the interaction's
// changes and drawing the three feedback paths through the suites.
#include <stdexcept>

#include "AIArtSuite.h"
#include "BenchCases.h"
#include "ExtensionRuntime.h"
#include "Tools.h"
#include "ZorlatBridge.h"

namespace bench {

namespace {

constexpr char kPluginToolName[] = "ZORLAT Tool";
constexpr host::model::Point kPressPoint{100, -100};
// A document of its own: a drag that ends makes a frame.
constexpr int kDragDocument = 1;
constexpr size_t kDragDocumentArts = 10000;

// The pointer wanders over a few positions, as a hand does.
host::model::Point DragPoint(int64_t step) {
    return {200.0 + static_cast<double>(step & 7), -180.0 - static_cast<double>(step & 3)};
}

void DragPlugin(benchmark::State& state) {
    BenchSession& session = Session(PluginKind::kLibrary);
    session.Document(kDragDocumentArts, true, kDragDocument);
    host::UserActions actions = session.actions();
    try {
        actions.ChooseTool(kPluginToolName);
    } catch (const std::exception&) {
        state.SkipWithError("the plug-in has no tool yet");
        return;
    }
    actions.Press(kPressPoint);
    const int64_t newArt = session.Calls(kAIArtSuite, "NewArt");
    actions.DragTo(DragPoint(0));
    if (session.Calls(kAIArtSuite, "NewArt") - newArt != 3) {
        actions.Release(kPressPoint);
        state.SkipWithError("the plug-in draws no drag feedback yet");
        return;
    }
    const int64_t dictionaryCalls = DictionaryCalls(session);
    const int32_t panelMessages = session.app().extensions().CallCount(kZorlatBridgeDispatchEvent);
    LoopCounters counters(session);
    int64_t step = 1;
    for (auto _ : state) actions.DragTo(DragPoint(step++));
    counters.Report(state);
    const int64_t dictionary = DictionaryCalls(session) - dictionaryCalls;
    const int32_t panel =
        session.app().extensions().CallCount(kZorlatBridgeDispatchEvent) - panelMessages;
    state.counters["dictionary_calls"] = static_cast<double>(dictionary);
    state.counters["panel_messages"] = static_cast<double>(panel);
    if (dictionary != 0 || panel != 0)
        MarkCheckFailed("a drag step touched a dictionary or sent the panel a message");
    actions.Release(DragPoint(step));
    session.app().extensions().ClearSent();
}

void DragFloor(benchmark::State& state) {
    BenchSession& session = Session(PluginKind::kLibrary);
    session.Document(kDragDocumentArts, true, kDragDocument);
    host::UserActions actions = session.actions();
    // The host's rectangle tool opens the interaction and draws nothing before its release.
    actions.ChooseTool(host::Toolbox::kRectangleTool);
    actions.Press(kPressPoint);
    DragStepFloor(session.suites(), AIRealRect{100, -180, 200, -100});
    LoopCounters counters(session);
    int64_t step = 1;
    for (auto _ : state) {
        const host::model::Point p = DragPoint(step++);
        DragStepFloor(session.suites(), AIRealRect{kPressPoint.h, p.v, p.h, kPressPoint.v});
    }
    counters.Report(state);
    session.suites().undo->UndoChanges();
    actions.Release(kPressPoint);
}

}  // namespace

BENCHMARK(DragPlugin)->Name("DragStep/plugin")->Unit(benchmark::kMicrosecond);
BENCHMARK(DragFloor)->Name("DragStep/floor")->Unit(benchmark::kMicrosecond);

}  // namespace bench
