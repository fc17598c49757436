// Panel edit: one ZorlatUpdateClicked event that moves and resizes a frame in a document of 10^4
// arts, against disposing the frame's group, building it again through the suites and one
// rebuild floor.
#include <string>

#include "AIMatchingArtSuite.h"
#include "BenchCases.h"
#include "DocumentHandles.h"
#include "ExtensionRuntime.h"
#include "ui/ExtensionConfiguration.h"
#include "ui/PanelMessages.h"

namespace bench {

namespace {

constexpr size_t kPanelEditArts = 10000;
// A document of its own: the edits move a frame and replace its art.
constexpr int kPanelEditDocument = 2;

// Two rectangles taken in turn, so every edit changes the frame's bounds.
struct EditRect {
    double x, y, width, height;
};
constexpr EditRect kEditRects[2] = {{10, -20, 50, 40}, {15, -25, 60, 45}};

std::string UpdatePayload(const EditRect& r) {
    auto number = [](double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    };
    return "<payload><item>0</item><ID>1</ID><locx>" + number(r.x) + "</locx><locy>" + number(r.y) +
           "</locy><width>" + number(r.width) + "</width><height>" + number(r.height) +
           "</height></payload>";
}

const std::string& UpdateClickedType() {
    static const std::string type = zorlat::panel::EventType(zorlat::panel::kUpdateClicked);
    return type;
}

}  // namespace

// One edit's work, in functions of their own so that callgrind.sh counts the timed calls only.
[[gnu::noinline]] int32_t TimedPanelEdit(host::ExtensionRuntime& runtime, const std::string& type,
                                         const std::string& payload) {
    return runtime.Deliver(type, payload.c_str());
}
[[gnu::noinline]] AIArtHandle TimedPanelEditFloor(const HostSuites& suites, AIArtHandle group,
                                                  AIArtHandle into, const EditRect& e) {
    AIArtHandle made = RebuildFrameArtFloor(
        suites, group, into, AIRealRect{e.x, e.y, e.x + e.width, e.y - e.height}, "1");
    benchmark::DoNotOptimize(RebuildFloor(suites));
    return made;
}

namespace {

// The library, whose listeners the panel's set-up notification at start-up registered.
BenchSession& PanelSession() { return Session(); }

void PanelEditPlugin(benchmark::State& state) {
    BenchSession& session = PanelSession();
    session.Document(kPanelEditArts, true, kPanelEditDocument);
    host::ExtensionRuntime& runtime = session.app().extensions();
    const std::string& type = UpdateClickedType();
    if (runtime.ListenerCount(type.c_str()) == 0) {
        MarkCheckFailed("the plug-in does not listen for panel edits after start-up");
        state.SkipWithError("no listener for panel edits");
        return;
    }
    // The panel's list must hold the frames before an edit can name one.
    RebuildOnce(session);
    const std::string payloads[2] = {UpdatePayload(kEditRects[0]), UpdatePayload(kEditRects[1])};
    const int64_t queries = session.Calls(kAIMatchingArtSuite, "GetMatchingArt");
    runtime.Deliver(type, payloads[1].c_str());
    if (session.Calls(kAIMatchingArtSuite, "GetMatchingArt") == queries) {
        MarkCheckFailed("a panel edit did not rebuild the frame list");
        state.SkipWithError("the edit was not applied");
        return;
    }
    runtime.ClearSent();
    LoopCounters counters(session);
    int64_t edit = 0;
    for (auto _ : state) {
        TimedPanelEdit(runtime, type, payloads[edit++ & 1]);
        DropSentEvents(state, session.app());
    }
    counters.Report(state);
    state.SetLabel("event through the bridge");
}

void PanelEditFloor(benchmark::State& state) {
    BenchSession& session = PanelSession();
    BenchDocument& document = session.Document(kPanelEditArts, true, kPanelEditDocument);
    const host::model::Art* frameLayerGroup =
        document.document->FindArt(host::ArtIdOf(document.firstFrame))->parent();
    const AIArtHandle into = host::ArtHandle(frameLayerGroup);
    AIArtHandle group = document.firstFrame;
    LoopCounters counters(session);
    int64_t edit = 0;
    for (auto _ : state) {
        group = TimedPanelEditFloor(session.suites(), group, into, kEditRects[edit++ & 1]);
        DropSentEvents(state, session.app());
    }
    counters.Report(state);
    document.firstFrame = group;
}

}  // namespace

BENCHMARK(PanelEditPlugin)
    ->Name("PanelEdit/plugin")
    ->Arg(kPanelEditArts)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PanelEditFloor)
    ->Name("PanelEdit/floor")
    ->Arg(kPanelEditArts)
    ->Unit(benchmark::kMicrosecond);

}  // namespace bench
