// A press after a change: the document changed since the last snap (one path's anchor moved),
// then one "AI Mouse Down" of the plug-in's tool, which snaps the pointer; against the snap
// alone through the suites after the same change. The host follows the one changed path.
#include "BenchCases.h"
#include "Tools.h"

namespace bench {

namespace {

constexpr host::model::Point kPressPoint{100, -100};
// A document of its own: each iteration changes it.
constexpr int kSnapDocument = 2;

// The front-most path of the document, whose first anchor the cases move back and forth.
host::model::ArtId FirstPath(const host::model::Document& document) {
    const host::model::Art* group = document.firstLayer()->group();
    for (const host::model::Art* art = group; art; art = host::model::NextInSubtree(art, group))
        if (art->path() && !art->path()->segments.empty()) return art->id();
    return {};
}

// The change, made as a script's set-up is, outside any user action.
void MoveAnchor(host::model::Document& document, host::model::ArtId path, int64_t step) {
    host::model::Segment segment = document.FindArt(path)->path()->segments.front();
    segment.p.h += (step & 1) ? 1.0 : -1.0;
    if (document.SetSegments(path, 0, {&segment, 1}) != host::model::Status::kOk)
        MarkCheckFailed("the path's anchor could not be moved");
}

}  // namespace

[[gnu::noinline]] AIErr TimedPress(host::UserActions& actions, host::model::Point where) {
    return actions.Press(where);
}
[[gnu::noinline]] AIErr TimedSnap(const HostSuites& suites, AIDocumentViewHandle view,
                                  const AIRealPoint& pointer) {
    const AIEvent event{};
    AIRealPoint snapped{};
    return suites.snap->Track(view, pointer, &event, "ATFGPLM v i o", &snapped);
}

namespace {

void SnapAfterChangePlugin(benchmark::State& state) {
    BenchSession& session = Session();
    host::model::Document& document =
        *session.Document(static_cast<size_t>(state.range(0)), true, kSnapDocument).document;
    host::UserActions actions = session.actions();
    if (!ChoosePluginTool(state, actions)) return;
    const host::model::ArtId path = FirstPath(document);
    if (!path) {
        state.SkipWithError("no path");
        return;
    }
    // The first snap in a document makes the host's index; the loop measures the ones after.
    if (actions.Press(kPressPoint) != kNoErr) MarkCheckFailed("the press failed");
    actions.CancelPress();
    LoopCounters counters(session);
    int64_t step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MoveAnchor(document, path, step++);
        state.ResumeTiming();
        const host::model::Point where{kPressPoint.h + static_cast<double>(step & 3),
                                       kPressPoint.v};
        if (TimedPress(actions, where) != kNoErr) MarkCheckFailed("the press failed");
        state.PauseTiming();
        actions.CancelPress();
        state.ResumeTiming();
    }
    counters.Report(state);
}

void SnapAfterChangeFloor(benchmark::State& state) {
    BenchSession& session = Session();
    host::model::Document& document =
        *session.Document(static_cast<size_t>(state.range(0)), true, kSnapDocument).document;
    const host::model::ArtId path = FirstPath(document);
    if (!path) {
        state.SkipWithError("no path");
        return;
    }
    AIDocumentViewHandle view = nullptr;
    if (session.suites().view->GetNthDocumentView(0, &view) != kNoErr) {
        MarkCheckFailed("the document has no view");
        state.SkipWithError("no view");
        return;
    }
    const AIRealPoint pointer{kPressPoint.h, kPressPoint.v};
    // The first snap in a document makes the host's index; the loop measures the ones after.
    const AIEvent event{};
    AIRealPoint snapped{};
    if (session.suites().snap->Track(view, pointer, &event, "ATFGPLM v i o", &snapped) != kNoErr)
        MarkCheckFailed("Track failed");
    LoopCounters counters(session);
    int64_t step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MoveAnchor(document, path, step++);
        state.ResumeTiming();
        if (TimedSnap(session.suites(), view, pointer) != kNoErr) MarkCheckFailed("Track failed");
    }
    counters.Report(state);
}

}  // namespace

BENCHMARK(SnapAfterChangePlugin)
    ->Name("SnapAfterChange/plugin")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SnapAfterChangeFloor)
    ->Name("SnapAfterChange/floor")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace bench
