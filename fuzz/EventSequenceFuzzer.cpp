// A random sequence of panel events, dialog answers, tool messages, notifications and edits fed
// to the plug-in running in the stand-in host. After the sequence the document must be whole
// and, once the application has quit, the ledger empty; a crash, a sanitizer report or an
// exception leaving the plug-in ends the run as well.
//
// The plug-in is compiled into this program (the host calls its entry point in-process), since
// libFuzzer cannot follow coverage into a library that is unloaded after every input.
#include <dlfcn.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DocumentCheck.h"
#include "DocumentEditor.h"
#include "ExtensionRuntime.h"
#include "HostApp.h"
#include "HostSession.h"
#include "Interaction.h"
#include "SPCallers.h"
#include "Tools.h"
#include "UserActions.h"

extern "C" AIErr PluginMain(const char* caller, const char* selector, void* message) noexcept;

namespace {

const char* const kPanelEvents[] = {"ZorlatUpdateClicked", "ZorlatHideAllClicked",
                                    "ZorlatPanelReady", "ZorlatItemSelect", "ZorlatUnknown"};
const char* const kDialogEvents[] = {"ZorlatDialogReady", "ZorlatDialogGetParamsResp"};
const char* const kNotifications[] = {kAIArtSelectionChangedNotifier, kAIDocumentChangedNotifier,
                                      kAICSXSPlugPlugSetupCompleteNotifier,
                                      "ZORLAT Hide Layer Notifier",
                                      "ZORLAT Object Selected Notifier"};
const char* const kTools[] = {"ZORLAT Tool", host::Toolbox::kSelectionTool};

std::filesystem::path gPreferences;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "event sequence: %s\n", why.c_str());
    std::abort();
}

host::model::Point PointFrom(FuzzedDataProvider& in) {
    return {static_cast<double>(in.ConsumeIntegralInRange<int>(-50, 700)),
            static_cast<double>(in.ConsumeIntegralInRange<int>(-50, 700))};
}

bool CarriesFrameId(const host::model::Art* art) {
    if (!art || !art->dictionary()) return false;
    const host::model::DictionaryEntry* entry =
        art->dictionary()->Find(host::model::InternKey("kZORLAT_IDStr"));
    const std::string* id = entry ? std::get_if<std::string>(entry) : nullptr;
    return id && !id->empty();
}

// Any art of the document; with `wholeFramesOnly`, never a member of a frame, since a user who
// deletes one member breaks the frame on purpose.
host::model::ArtId SomeArt(FuzzedDataProvider& in, host::model::Document& document,
                           bool wholeFramesOnly = false) {
    host::model::MatchSpec any{};
    std::vector<host::model::ArtId> arts = document.MatchingArt({&any, 1});
    if (wholeFramesOnly)
        std::erase_if(arts, [&](host::model::ArtId id) {
            const host::model::Art* art = document.FindArt(id);
            return art && CarriesFrameId(art->parent());
        });
    if (arts.empty()) return {};
    return arts[in.ConsumeIntegralInRange<size_t>(0, arts.size() - 1)];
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

void Step(FuzzedDataProvider& in, host::HostApp& app, host::UserActions& user) {
    host::model::Document& document = *app.currentDocument();
    switch (in.ConsumeIntegralInRange<int>(0, 12)) {
        case 0: {
            std::string type =
                std::string("com.queltar.zorlat.panel.") + in.PickValueInArray(kPanelEvents);
            std::string payload = in.ConsumeRandomLengthString(200);
            bool withData = in.ConsumeBool();
            Trace("panel " + type + " " + (withData ? payload : "(null)"));
            user.DeliverExtensionEvent(type, withData ? payload.c_str() : nullptr);
            break;
        }
        case 1: {
            std::string type =
                std::string("com.queltar.zorlat.dialog.") + in.PickValueInArray(kDialogEvents);
            std::string payload = in.ConsumeRandomLengthString(200);
            Trace("dialog " + type + " " + payload);
            user.DeliverExtensionEvent(type, payload.c_str());
            break;
        }
        case 2: {
            const char* tool = in.PickValueInArray(kTools);
            Trace(std::string("tool ") + tool);
            user.ChooseTool(tool);
            break;
        }
        case 3: {
            host::model::Point from = PointFrom(in);
            host::model::Point to = PointFrom(in);
            int steps = in.ConsumeIntegralInRange<int>(0, 4);
            Trace("drag " + Text(from) + " " + Text(to) + " in " + std::to_string(steps));
            user.Drag(from, to, steps);
            break;
        }
        case 4: {
            host::model::Point where = PointFrom(in);
            Trace("click " + Text(where));
            user.Click(where);
            break;
        }
        case 5: {
            const char* type = in.PickValueInArray(kNotifications);
            Trace(std::string("notify ") + type);
            app.Notify(type);
            break;
        }
        case 6:
            if (host::model::ArtId art = SomeArt(in, document)) {
                Trace("select art " + std::to_string(art.value));
                user.SelectOnly(art);
            }
            break;
        case 7:
            Trace("deselect all");
            user.DeselectAll();
            break;
        case 8:
            if (host::model::ArtId art = SomeArt(in, document)) {
                int dx = in.ConsumeIntegralInRange<int>(-50, 50);
                int dy = in.ConsumeIntegralInRange<int>(-50, 50);
                Trace("move art " + std::to_string(art.value) + " by " +
                      Text({static_cast<double>(dx), static_cast<double>(dy)}));
                user.Move(art, dx, dy);
            }
            break;
        case 9:
            if (host::model::ArtId art = SomeArt(in, document, true)) {
                Trace("delete art " + std::to_string(art.value));
                user.Delete(art);
            }
            break;
        case 10:
            Trace("menu");
            user.ChooseMenuItem("Zorlat Menu");
            break;
        case 11:
            Trace("timer tick");
            user.TimerTick();
            break;
        case 12:
            if (in.ConsumeBool()) {
                Trace("undo");
                user.Undo();
            } else {
                bool yes = in.ConsumeBool();
                Trace(std::string("answer ") + (yes ? "yes" : "no") + " next");
                app.plannedAnswers().push_back(yes);
            }
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The bridge stays loaded for the whole run: a module that comes and goes would take its
    // share of the relay's state, and the loader's work, with it at every input.
    std::filesystem::path bridge = zorlat_test::BinFolder() / "PlugPlugOwl.dll";
    if (!dlopen(bridge.c_str(), RTLD_NOW)) Fail("no bridge library at " + bridge.string());
    gTrace = std::getenv("ZORLAT_FUZZ_TRACE") != nullptr;
    gPreferences = std::filesystem::temp_directory_path() / "zorlat-fuzz-preferences";
    std::filesystem::create_directories(gPreferences);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    host::HostOptions options;
    options.applicationFolder = zorlat_test::BinFolder();
    options.preferencesFolder = gPreferences;
    auto app = std::make_unique<host::HostApp>(options);
    app->extensions().Reset();
    app->AddInProcessPlugin(zorlat_test::PluginFile(), PluginMain);
    host::UserActions user(*app);
    if (user.StartApplication() != kNoErr) Fail("start-up failed without faults");
    user.NewDocument();
    for (int steps = 0; steps < 24 && in.remaining_bytes() > 0; ++steps) {
        try {
            Step(in, *app, user);
        } catch (const std::runtime_error& error) {
            Trace(std::string("  refused: ") + error.what());
            // An action the user could not do here (no such tool or item, no art): not a fault.
        }
    }
    std::vector<std::string> problems;
    zorlat_reliability::FramesInDocument(*app->currentDocument(), problems);
    if (!problems.empty()) Fail("document not whole: " + problems.front());
    user.QuitApplication();
    if (app->ledger().Outstanding() != 0) Fail("left outstanding:\n" + app->ledger().Describe());
    return 0;
}
