// A random sequence of panel events, dialog answers, tool messages, pointer moves, timer ticks,
// notifications and edits fed to the plug-in library as the stand-in host loads it, with one
// host call the input chooses failing on the way. After the sequence the document must be
// whole (every frame whole, nothing else on the frame layer, no ID twice unless typed twice,
// the counter above every numeric ID) and, once the application has quit, the ledger empty; a
// crash, a sanitizer report or an exception leaving the plug-in ends the run as well.
//
// The library is loaded once at initialisation and kept loaded, so that libFuzzer follows its
// coverage counters through the whole run; each input loads it again through the host (the
// loader counts the second reference) and starts it afresh.
//
// ZORLAT_FUZZ_WRITE_SEEDS=DIR writes the seed inputs (an accepted ID edit, the retry timer's
// ticks, cursor tracking, a dialog answer, a refused bridge call) into DIR and exits.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "DocumentCheck.h"
#include "DocumentEditor.h"
#include "ExtensionRuntime.h"
#include "HostApp.h"
#include "HostSession.h"
#include "Interaction.h"
#include "SPCallers.h"
#include "StandInSuites.h"
#include "Tools.h"
#include "UserActions.h"

namespace {

const char* const kPanelEvents[] = {"ZorlatUpdateClicked", "ZorlatHideAllClicked",
                                    "ZorlatPanelReady", "ZorlatItemSelect", "ZorlatUnknown"};
const char* const kDialogEvents[] = {"ZorlatDialogReady", "ZorlatDialogGetParamsResp"};
const char* const kNotifications[] = {kAIArtSelectionChangedNotifier, kAIDocumentChangedNotifier,
                                      kAICSXSPlugPlugSetupCompleteNotifier,
                                      "ZORLAT Hide Layer Notifier",
                                      "ZORLAT Object Selected Notifier"};
const char* const kTools[] = {"ZORLAT Tool", host::Toolbox::kSelectionTool};

// Host calls the plug-in makes while the user works, none of them a release: a failed release
// leaves the host's object on the heap on purpose, which the leak check would take for the
// plug-in's.
struct HostCall {
    const char* suite;
    const char* function;
};
const HostCall kFailingCalls[] = {
    {"AI Art Suite", "NewArt"},
    {"AI Art Suite", "SetArtName"},
    {"AI Art Suite", "GetDictionary"},
    {"AI Art Suite", "HasDictionary"},
    {"AI Art Suite", "GetArtTransformBounds"},
    {"AI Art Suite", "SetArtUserAttr"},
    {"AI Art Suite", "GetArtParent"},
    {"AI Art Suite", "GetFirstArtOfLayer"},
    {"AI Art Suite", "SetInsertionPoint"},
    {"AI Art Suite", "GetLayerOfArt"},
    {"AI Dictionary Suite", "GetStringEntry"},
    {"AI Dictionary Suite", "SetStringEntry"},
    {"AI Dictionary Suite", "GetIntegerEntry"},
    {"AI Dictionary Suite", "SetIntegerEntry"},
    {"AI Document Suite", "GetDictionary"},
    {"AI Path Suite", "SetPathSegments"},
    {"AI Path Style Suite", "SetPathStyle"},
    {"AI Text Frame Suite", "NewPointText"},
    {"AI Text Frame Suite", "GetATETextRange"},
    {"ATE TextRange Suite", "InsertAfter"},
    {"AI Font Suite", "FindFont"},
    {"AI Layer Suite", "GetFirstLayer"},
    {"AI Layer Suite", "GetLayerTitle"},
    {"AI Layer Suite", "GetLayerByTitle"},
    {"AI Layer Suite", "SetLayerVisible"},
    {"AI Matching Art Suite", "GetMatchingArt"},
    {"AI Unicode String Suite", "NewFromPlatform"},
    {"AI Unicode String Suite", "GetUTF16"},
    {"AI User Suite", "TextToReal"},
    {"AI User Suite", "NumberToText"},
    {"AI User Suite", "MessageAlert"},
    {"AI User Suite", "YesNoAlert"},
    {"AI Undo Suite", "UndoChanges"},
    {"AI Hit Test Suite", "HitTest"},
    {"AI Cursor Snap Suite", "Track"},
    {"AI Isolation Mode", "IsInIsolationMode"},
    {"AI Context Suite", "PushAppContext"},
    {"AI Notifier Suite", "Notify"},
    {"PlugPlugOwl", "PlugPlugDispatchEvent"},
    {"PlugPlugOwl", "PlugPlugAddEventListener"},
    {"PlugPlugOwl", "PlugPlugLoadExtension"},
};
constexpr AIErr kPlannedFailure = AI_FOURCC('F', 'U', 'Z', 'Z');
constexpr int kMaxSteps = 24;

std::filesystem::path gPreferences;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "event sequence: %s\n", why.c_str());
    std::abort();
}

// The input read front to back: a step's kind, then what it needs. Past the end every read is
// 0, so any input is a valid sequence.
class StepReader {
  public:
    StepReader(const uint8_t* data, size_t size) : data_(data), left_(size) {}
    bool Done() const { return left_ == 0; }
    uint8_t Byte() {
        if (left_ == 0) return 0;
        --left_;
        return *data_++;
    }
    bool Bool() { return (Byte() & 1) != 0; }
    int In(int low, int high) {
        const unsigned value = Byte() | (static_cast<unsigned>(Byte()) << 8);
        return low + static_cast<int>(value % static_cast<unsigned>(high - low + 1));
    }
    template <typename T, size_t N>
    const T& Pick(const T (&values)[N]) {
        return values[In(0, static_cast<int>(N) - 1)];
    }
    std::string Text() {
        std::string text(Byte(), '\0');
        for (char& c : text) c = static_cast<char>(Byte());
        return text;
    }

  private:
    const uint8_t* data_;
    size_t left_;
};

// Writes what StepReader reads, for the seed inputs.
class StepWriter {
  public:
    StepWriter& Byte(int value) {
        bytes_.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    StepWriter& Bool(bool value) { return Byte(value ? 1 : 0); }
    StepWriter& In(int low, int value) {
        const int offset = value - low;
        return Byte(offset & 0xFF).Byte((offset >> 8) & 0xFF);
    }
    StepWriter& Text(const std::string& text) {
        Byte(static_cast<int>(text.size()));
        for (char c : text) Byte(static_cast<unsigned char>(c));
        return *this;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

// The step kinds, in the order of the switch below.
enum StepKind {
    kPanelEvent,
    kPanelEdit,
    kDialogEvent,
    kChooseTool,
    kDrag,
    kClick,
    kHover,
    kNotify,
    kSelectArt,
    kDeselectAll,
    kMoveArt,
    kDeleteArt,
    kMenu,
    kTimerTick,
    kUndoOrAnswer,
    kPlanFailure,
    kStepKinds
};

host::model::Point PointFrom(StepReader& in) {
    return {static_cast<double>(in.In(-50, 700)), static_cast<double>(in.In(-50, 700))};
}
void WritePoint(StepWriter& out, int h, int v) { out.In(-50, h).In(-50, v); }

bool CarriesFrameId(const host::model::Art* art) {
    if (!art || !art->dictionary()) return false;
    const host::model::DictionaryEntry* entry =
        art->dictionary()->Find(host::model::InternKey("kZORLAT_IDStr"));
    const std::string* id = entry ? std::get_if<std::string>(entry) : nullptr;
    return id && !id->empty();
}

// Any art of the document; with `wholeFramesOnly`, never a member of a frame, since a user who
// deletes one member breaks the frame on purpose.
host::model::ArtId SomeArt(StepReader& in, host::model::Document& document,
                           bool wholeFramesOnly = false) {
    host::model::MatchSpec any{};
    std::vector<host::model::ArtId> arts = document.MatchingArt({&any, 1});
    if (wholeFramesOnly)
        std::erase_if(arts, [&](host::model::ArtId id) {
            const host::model::Art* art = document.FindArt(id);
            return art && CarriesFrameId(art->parent());
        });
    const int index = in.In(0, 1000);
    if (arts.empty()) return {};
    return arts[static_cast<size_t>(index) % arts.size()];
}

// ZORLAT_FUZZ_TRACE=1 prints every step, to read a failing input.
bool gTrace = false;
void Trace(const std::string& what) {
    if (gTrace) std::fprintf(stderr, "step: %s\n", what.c_str());
}
std::string Text(host::model::Point p) {
    return "(" + std::to_string(static_cast<int>(p.h)) + ", " +
           std::to_string(static_cast<int>(p.v)) + ")";
}

// What a sequence did that the final check must know.
struct Sequence {
    std::set<std::string> typedIds;  // IDs the panel sent: frames may share them
    bool failurePlanned = false;
};

std::string UpdatePayload(int item, const std::string& id, int x, int y, int width, int height) {
    return "<payload><item>" + std::to_string(item) + "</item><ID>" + id + "</ID><locx>" +
           std::to_string(x) + "</locx><locy>" + std::to_string(y) + "</locy><width>" +
           std::to_string(width) + "</width><height>" + std::to_string(height) +
           "</height></payload>";
}

void Step(StepReader& in, host::HostApp& app, host::UserActions& user, Sequence& sequence) {
    host::model::Document& document = *app.currentDocument();
    switch (in.In(0, kStepKinds - 1)) {
        case kPanelEvent: {
            std::string type = std::string("com.queltar.zorlat.panel.") + in.Pick(kPanelEvents);
            std::string payload = in.Text();
            bool withData = in.Bool();
            Trace("panel " + type + " " + (withData ? payload : "(null)"));
            // Whatever ID the payload carries may be typed again.
            if (type.ends_with("ZorlatUpdateClicked")) sequence.typedIds.insert(payload);
            user.DeliverExtensionEvent(type, withData ? payload.c_str() : nullptr);
            break;
        }
        case kPanelEdit: {
            // An edit as the panel sends it, with numbers for every field: the ID check and,
            // for digits in range, the accepted edit.
            const int item = in.In(-1, 8);
            const std::string id = std::to_string(in.In(0, 1100000));
            const host::model::Point corner = PointFrom(in);
            const int width = in.In(-100, 400), height = in.In(-100, 400);
            const std::string payload = UpdatePayload(item, id, static_cast<int>(corner.h),
                                                      static_cast<int>(corner.v), width, height);
            Trace("panel edit " + payload);
            sequence.typedIds.insert(id);
            user.DeliverExtensionEvent("com.queltar.zorlat.panel.ZorlatUpdateClicked",
                                       payload.c_str());
            break;
        }
        case kDialogEvent: {
            std::string type = std::string("com.queltar.zorlat.dialog.") + in.Pick(kDialogEvents);
            std::string payload = in.Text();
            Trace("dialog " + type + " " + payload);
            user.DeliverExtensionEvent(type, payload.c_str());
            break;
        }
        case kChooseTool: {
            const char* tool = in.Pick(kTools);
            Trace(std::string("tool ") + tool);
            user.ChooseTool(tool);
            break;
        }
        case kDrag: {
            host::model::Point from = PointFrom(in);
            host::model::Point to = PointFrom(in);
            int steps = in.In(0, 4);
            Trace("drag " + Text(from) + " " + Text(to) + " in " + std::to_string(steps));
            user.Drag(from, to, steps);
            break;
        }
        case kClick: {
            host::model::Point where = PointFrom(in);
            Trace("click " + Text(where));
            user.Click(where);
            break;
        }
        case kHover: {
            host::model::Point where = PointFrom(in);
            Trace("hover " + Text(where));
            user.MovePointer(where);
            break;
        }
        case kNotify: {
            const char* type = in.Pick(kNotifications);
            Trace(std::string("notify ") + type);
            app.Notify(type);
            break;
        }
        case kSelectArt:
            if (host::model::ArtId art = SomeArt(in, document)) {
                Trace("select art " + std::to_string(art.value));
                user.SelectOnly(art);
            }
            break;
        case kDeselectAll:
            Trace("deselect all");
            user.DeselectAll();
            break;
        case kMoveArt:
            if (host::model::ArtId art = SomeArt(in, document)) {
                int dx = in.In(-50, 50);
                int dy = in.In(-50, 50);
                Trace("move art " + std::to_string(art.value) + " by " +
                      Text({static_cast<double>(dx), static_cast<double>(dy)}));
                user.Move(art, dx, dy);
            }
            break;
        case kDeleteArt:
            if (host::model::ArtId art = SomeArt(in, document, true)) {
                Trace("delete art " + std::to_string(art.value));
                user.Delete(art);
            }
            break;
        case kMenu:
            Trace("menu");
            user.ChooseMenuItem("Zorlat Menu");
            break;
        case kTimerTick:
            Trace("timer tick");
            user.TimerTick();
            break;
        case kUndoOrAnswer:
            if (in.Bool()) {
                Trace("undo");
                user.Undo();
            } else {
                bool yes = in.Bool();
                Trace(std::string("answer ") + (yes ? "yes" : "no") + " next");
                app.plannedAnswers().push_back(yes);
            }
            break;
        case kPlanFailure: {
            // One planned failure a sequence: two could fail a build and then its removal,
            // which leaves what no code could take back.
            const HostCall& call = in.Pick(kFailingCalls);
            const int nth = in.In(1, 8);
            if (sequence.failurePlanned) break;
            sequence.failurePlanned = true;
            Trace(std::string("fail ") + call.suite + "/" + call.function + " #" +
                  std::to_string(nth));
            app.faults().FailFunction(call.suite, call.function, nth, kPlannedFailure);
            break;
        }
    }
}

// --- the seed inputs ---

StepWriter& Kind(StepWriter& out, StepKind kind) { return out.In(0, kind); }
StepWriter& DragStep(StepWriter& out, int h1, int v1, int h2, int v2) {
    Kind(out, kDrag);
    WritePoint(out, h1, v1);
    WritePoint(out, h2, v2);
    return out.In(0, 2);
}
StepWriter& EditStep(StepWriter& out, int item, int id, int x, int y, int width, int height) {
    Kind(out, kPanelEdit).In(-1, item).In(0, id);
    WritePoint(out, x, y);
    return out.In(-100, width).In(-100, height);
}
StepWriter& ToolStep(StepWriter& out, int tool) { return Kind(out, kChooseTool).In(0, tool); }
StepWriter& FailStep(StepWriter& out, const char* function, int nth) {
    int index = 0;
    for (size_t n = 0; n < std::size(kFailingCalls); ++n)
        if (std::string(kFailingCalls[n].function) == function) index = static_cast<int>(n);
    return Kind(out, kPlanFailure).In(0, index).In(1, nth);
}

void WriteSeeds(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::vector<std::pair<std::string, StepWriter>> seeds;
    {
        StepWriter out;  // two frames drawn, the first edited in the panel, then the second
        ToolStep(out, 0);
        DragStep(out, 100, 500, 200, 400);
        DragStep(out, 300, 500, 450, 350);
        Kind(out, kDeselectAll);
        EditStep(out, 0, 7, 110, 520, 80, 40);
        EditStep(out, 1, 12, 300, 500, 150, 150);
        seeds.push_back({"seed-accepted-edits", out});
    }
    {
        StepWriter out;  // the edit of a frame with a failing conversion of its numbers
        ToolStep(out, 0);
        DragStep(out, 100, 500, 200, 400);
        FailStep(out, "TextToReal", 2);
        EditStep(out, 0, 40, 0, 300, 50, 60);
        seeds.push_back({"seed-edit-conversion-fails", out});
    }
    {
        StepWriter out;  // a failed deselection starts the retry timer, whose ticks retry it
        ToolStep(out, 0);
        FailStep(out, "GetFirstLayer", 1);
        ToolStep(out, 1);
        Kind(out, kTimerTick);
        Kind(out, kTimerTick);
        seeds.push_back({"seed-retry-timer", out});
    }
    {
        StepWriter out;  // the tool tracks the pointer over canvas, a frame and plain art
        ToolStep(out, 0);
        DragStep(out, 100, 500, 200, 400);
        for (auto [h, v] : {std::pair{600, 600}, std::pair{150, 450}, std::pair{100, 500}}) {
            Kind(out, kHover);
            WritePoint(out, h, v);
        }
        seeds.push_back({"seed-cursor-tracking", out});
    }
    {
        StepWriter out;  // a click on canvas, the dialog answers with a size
        ToolStep(out, 0);
        Kind(out, kClick);
        WritePoint(out, 600, 600);
        Kind(out, kDialogEvent).In(0, 0).Text("");
        Kind(out, kDialogEvent)
            .In(0, 1)
            .Text(
                "<payload><width>200</width><height>50</height><cancelled>false</cancelled>"
                "</payload>");
        seeds.push_back({"seed-dialog-answer", out});
    }
    {
        StepWriter out;  // the panel's list is lost on the way, then an edit by index
        ToolStep(out, 0);
        DragStep(out, 100, 500, 200, 400);
        FailStep(out, "PlugPlugDispatchEvent", 1);
        Kind(out, kDeselectAll);
        EditStep(out, 0, 9, 100, 500, 100, 100);
        seeds.push_back({"seed-list-lost", out});
    }
    for (const auto& [name, writer] : seeds) {
        std::ofstream file(folder / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(writer.bytes().data()),
                   static_cast<std::streamsize>(writer.bytes().size()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("ZORLAT_FUZZ_WRITE_SEEDS")) {
        WriteSeeds(folder);
        std::exit(0);
    }
    // The bridge and the plug-in stay loaded for the whole run: a module that comes and goes
    // would take its coverage counters, and its share of the relay's state, with it.
    std::filesystem::path bridge = zorlat_test::BinFolder() / "PlugPlugOwl.dll";
    if (!dlopen(bridge.c_str(), RTLD_NOW)) Fail("no bridge library at " + bridge.string());
    if (!dlopen(zorlat_test::PluginFile().c_str(), RTLD_NOW))
        Fail("no plug-in library at " + zorlat_test::PluginFile().string() + ": " + dlerror());
    gTrace = std::getenv("ZORLAT_FUZZ_TRACE") != nullptr;
    gPreferences = std::filesystem::temp_directory_path() / "zorlat-fuzz-preferences";
    std::filesystem::create_directories(gPreferences);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StepReader in(data, size);
    host::HostOptions options;
    options.applicationFolder = zorlat_test::BinFolder();
    options.preferencesFolder = gPreferences;
    auto app = std::make_unique<host::HostApp>(options, host::StandInSuites());
    app->extensions().Reset();
    app->LoadPlugin(zorlat_test::PluginFile());
    host::UserActions user(*app);
    if (user.StartApplication() != kNoErr) Fail("start-up failed without faults");
    user.NewDocument();
    Sequence sequence;
    for (int steps = 0; steps < kMaxSteps && !in.Done(); ++steps) {
        try {
            Step(in, *app, user, sequence);
        } catch (const std::runtime_error& error) {
            Trace(std::string("  refused: ") + error.what());
            // An action the user could not do here (no such tool or item, no art): not a fault.
        }
    }
    app->faults().Clear();
    const zorlat_reliability::DocumentState state = zorlat_reliability::ReadDocumentState(*app);
    const std::vector<std::string> problems =
        zorlat_reliability::CheckDocumentState(state, sequence.typedIds, {});
    if (!problems.empty()) Fail("document not whole: " + problems.front());
    user.QuitApplication();
    if (app->ledger().Outstanding() != 0) Fail("left outstanding:\n" + app->ledger().Describe());
    return 0;
}
