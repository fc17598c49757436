// User actions and what the host tells the plug-ins about them: the undo of a tool interaction,
// the document-changed and selection-changed notifications after actions inside and outside the
// plug-in, saving, start and quit, timers, and the host's own tools.
#include <string>
#include <vector>

#include "AIArtSuite.h"
#include "AINotifierSuite.h"
#include "AIPathSuite.h"
#include "AIToolSuite.h"
#include "AIUndoSuite.h"
#include "InteractionTestSupport.h"

namespace host_interaction_test {
namespace {

using host::model::ArtId;
using host::model::Point;
using host::model::Rect;

// The recorded message names are compared as std::string, so the C notifier constants are wrapped
// once here and can stand in a Names list beside literals such as "AI Tool/AI Mouse Down".
const std::string kDocumentChanged = kAIDocumentChangedNotifier;
const std::string kSelectionChanged = kAIArtSelectionChangedNotifier;
using Names = std::vector<std::string>;

// Fixture that plays the plug-in's side: it holds the suites a plug-in would acquire, while
// user(), edit, app and behaviour come from the base. A test sets behaviour to decide how the
// plug-in answers each message, lets user() act, and then reads what arrived with Take or
// TakeNames.
class UserActionsTest : public InteractionTest {
  protected:
    UserActionsTest() {
        art = Acquire<AIArtSuite>(kAIArtSuite, kAIArtSuiteVersion);
        path = Acquire<AIPathSuite>(kAIPathSuite, kAIPathSuiteVersion);
        undo = Acquire<AIUndoSuite>(kAIUndoSuite, kAIUndoSuiteVersion);
        notifier = Acquire<AINotifierSuite>(kAINotifierSuite, kAINotifierSuiteVersion);
        tools = Acquire<AIToolSuite>(kAIToolSuite, kAIToolSuiteVersion);
    }

    // Returns the handle so that a test can tell apart two registrations of one type. The check is
    // an EXPECT because an ASSERT needs a void function, so after a refusal the caller still gets
    // a handle value, null if AddNotifier wrote none.
    AINotifierHandle Listen(const char* type, const char* name = "Test") {
        AINotifierHandle handle = nullptr;
        EXPECT_EQ(notifier->AddNotifier(pluginRef(), name, type, &handle), kNoErr) << type;
        return handle;
    }

    void ListenToChanges() {
        Listen(kAIDocumentChangedNotifier);
        Listen(kAIArtSelectionChangedNotifier);
    }

    // No tool handle is kept, since the tests choose a tool by its name. The ASSERT leaves this
    // function only: a test goes on after a failure here.
    void AddTool(const char* name) {
        AIAddToolData data{name, name, 0, 16050, 16051, kPNGIconType, kNoTool, kNoTool};
        ASSERT_EQ(tools->AddTool(pluginRef(), name, &data, kToolWantsToTrackCursorOption, nullptr),
                  kNoErr);
    }

    // A two-point path through the suites, as a plug-in draws feedback.
    AIErr DrawLine(AIRealPoint from, AIRealPoint to, AIArtHandle* made = nullptr) {
        AIArtHandle line = nullptr;
        if (AIErr error = art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &line)) return error;
        // A new path has no segments, so the count has to be set before the write below, which
        // covers segments 0 and 1.
        if (AIErr error = path->SetPathSegmentCount(line, 2)) return error;
        // Anchor and both control points coincide at each end, which makes the line straight.
        AIPathSegment segments[2] = {{from, from, from, 1}, {to, to, to, 1}};
        if (AIErr error = path->SetPathSegments(line, 0, 2, segments)) return error;
        if (made) *made = line;
        return kNoErr;
    }

    // Counts every path the document matches, the test's own rectangles as well as lines drawn by
    // the plug-in. It needs an open document.
    size_t PathCount() {
        host::model::MatchSpec spec;
        spec.kind = host::model::ArtKind::kPath;
        return app->currentDocument()->MatchingArt({&spec, 1}).size();
    }

    const AIArtSuite* art = nullptr;
    const AIPathSuite* path = nullptr;
    const AIUndoSuite* undo = nullptr;
    const AINotifierSuite* notifier = nullptr;
    const AIToolSuite* tools = nullptr;
};

// Callers and selectors arrive as C strings, where == would compare addresses, so one side becomes
// a std::string. Neither argument may be null.
bool Is(const char* a, const char* b) { return std::string(a) == b; }

// The plug-in draws a line from the press to the cursor and replaces it at each step: undo first,
// then draw. The order matters, because an undo after the drawing would remove the new line as
// well.
TEST_F(UserActionsTest, DragFeedbackIsTakenBackAtEveryStepAndChangesAreToldAfterTheRelease) {
    OpenDocument();
    ListenToChanges();
    AddTool("Drawer");
    user().ChooseTool("Drawer");
    AIRealPoint start{};
    std::vector<size_t> pathsDuringDrag;
    behaviour = [&](const char* caller, const char* selector, void* message) -> AIErr {
        if (!Is(caller, kCallerAITool)) return kNoErr;
        auto* tool = static_cast<AIToolMessage*>(message);
        // Set at the press only; the drags and the release all draw from this point.
        if (Is(selector, kSelectorAIToolMouseDown)) start = tool->cursor;
        if (Is(selector, kSelectorAIToolMouseDrag)) {
            // Without this undo the lines would pile up and the counts taken below would read 2,
            // 3, 4, 5, 6 instead of 2 at every step.
            if (AIErr error = undo->UndoChanges()) return error;
            AIErr result = DrawLine(start, tool->cursor);
            pathsDuringDrag.push_back(PathCount());
            return result;
        }
        if (Is(selector, kSelectorAIToolMouseUp)) {
            // The release also takes back the last drag's line, so that what remains is the
            // rectangle and one final line, 2 paths.
            if (AIErr error = undo->UndoChanges()) return error;
            AIArtHandle made = nullptr;
            if (AIErr error = DrawLine(start, tool->cursor, &made)) return error;
            // Selecting the final line gives the release a selection change to be told along with
            // the document change.
            return art->SetArtUserAttr(made, kArtSelected, kArtSelected);
        }
        return kNoErr;
    };
    edit->AddRectangle({0, 10, 10, 0});  // art that was there before the press stays
    // Empties the record, so that messages from the set-up do not show up in the first comparison.
    Take();
    ASSERT_EQ(user().Press({100, 100}), kNoErr);
    EXPECT_EQ(TakeNames(), Names{"AI Tool/AI Mouse Down"});
    // Each step moves the cursor by (10, -5) from the press at (100, 100): step 1 is (110, 95) and
    // step 5 is (150, 75), the point of the release.
    for (int step = 1; step <= 5; ++step) {
        ASSERT_EQ(user().DragTo({100.0 + step * 10, 100.0 - step * 5}), kNoErr) << step;
        EXPECT_EQ(TakeNames(), Names{"AI Tool/AI Mouse Drag"}) << "no notification mid-drag";
    }
    // The parentheses make five elements of value 2, one for each drag; braces would make a list
    // of 5 and 2.
    EXPECT_EQ(pathsDuringDrag, std::vector<size_t>(5, 2)) << "one feedback line at any time";
    ASSERT_EQ(user().Release({150, 75}), kNoErr);
    EXPECT_EQ(TakeNames(), (Names{"AI Tool/AI Mouse Up", kDocumentChanged, kSelectionChanged}));
    EXPECT_EQ(PathCount(), 2u);
    ASSERT_EQ(app->interaction().transactions().history().size(), 1u) << "one interaction";
}

// The rectangle comes from the editor and not from a suite, so it is out of the undo's reach,
// while the lines drawn through the suites are not. The path count goes 1, 2, 1 and, with the
// failing undo, stays at 2.
TEST_F(UserActionsTest, UndoChangesOutsideAnInteractionHasNothingToTakeBack) {
    OpenDocument();
    edit->AddRectangle({0, 10, 10, 0});
    EXPECT_EQ(undo->UndoChanges(), kNoErr);
    EXPECT_EQ(PathCount(), 1u) << "set-up is no part of a transaction";
    EXPECT_EQ(DrawLine({0, 0}, {5, 5}), kNoErr);
    EXPECT_EQ(undo->UndoChanges(), kNoErr) << "the changes since the first call";
    EXPECT_EQ(PathCount(), 1u);
    const AIErr code = AI_FOURCC('U', 'N', 'D', 'O');
    // The 1 counts from this line on: UndoChanges has already been called twice, and it is the
    // next call that fails.
    app->faults().FailFunction(kAIUndoSuite, "UndoChanges", 1, code);
    EXPECT_EQ(DrawLine({0, 0}, {5, 5}), kNoErr);
    EXPECT_EQ(undo->UndoChanges(), code);
    EXPECT_EQ(PathCount(), 2u) << "a failed undo takes nothing back";
}

TEST_F(UserActionsTest, TheUndoTextsNameTheTransactionAndTheUserCanUndoIt) {
    OpenDocument();
    ASSERT_EQ(app->Startup(*plugin), kNoErr);
    AIUnicodeStringRef undoText = NewString(u"Undo UpdateObjects");
    AIUnicodeStringRef redoText = NewString(u"Redo UpdateObjects");
    // Captured by reference like the two text references, so one behaviour serves both ticks: the
    // second half sets silent and puts new strings into the same variables.
    bool silent = false;
    behaviour = [&](const char* caller, const char*, void*) -> AIErr {
        if (!Is(caller, kCallerAITimer)) return kNoErr;
        if (silent) undo->SetSilent(1);
        if (AIErr error = undo->SetUndoTextUS(undoText, redoText)) return error;
        return DrawLine({0, 0}, {1, 1});
    };
    app->interaction().timers().Add(*plugin, "Editor", 1);
    ASSERT_EQ(user().TimerTick(), kNoErr);
    ReleaseString(undoText);
    ReleaseString(redoText);
    // A reference to the live list, so the checks further down see it empty after the undo without
    // fetching it again.
    const auto& history = app->interaction().transactions().history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.back().undoText, u"Undo UpdateObjects") << "copied, the strings are gone";
    EXPECT_EQ(history.back().redoText, u"Redo UpdateObjects");
    EXPECT_EQ(PathCount(), 1u);
    EXPECT_TRUE(user().Undo());
    EXPECT_EQ(PathCount(), 0u);
    EXPECT_TRUE(history.empty());
    EXPECT_FALSE(user().Undo()) << "nothing more to undo";

    // The undo has brought both the history and the path count back to zero, so the one path found
    // after this tick is the silent transaction's own.
    silent = true;
    undoText = NewString(u"u");
    redoText = NewString(u"r");
    user().TimerTick();
    ReleaseString(undoText);
    ReleaseString(redoText);
    EXPECT_TRUE(history.empty()) << "a silent transaction is no undo step";
    EXPECT_EQ(PathCount(), 1u) << "but its change stays";
    EXPECT_EQ(undo->SetUndoText("Undo A", "Redo A"), kNoErr) << "platform-encoded texts";
    // The two calls refuse null differently: a missing plain text is a bad parameter, missing
    // string references are a bad handle.
    EXPECT_EQ(undo->SetUndoText(nullptr, "Redo A"), kBadParameterErr);
    EXPECT_EQ(undo->SetUndoTextUS(nullptr, nullptr), kBadHandleErr);
}

TEST_F(UserActionsTest, ChangesOutsideAnyActionAreATransactionOfTheirOwn) {
    // As a panel's listener does when the extension runtime calls it directly.
    OpenDocument();
    ASSERT_EQ(undo->SetUndoText("Undo UpdateObjects", "Redo UpdateObjects"), kNoErr);
    // The undo text was set before there was any change, and still names it: both calls fall into
    // the same open transaction.
    ASSERT_EQ(DrawLine({0, 0}, {1, 1}), kNoErr);
    // With nothing selected this changes nothing and adds no entry of its own. It is here to begin
    // an action, which closes the open transaction.
    user().DeselectAll();
    const auto& history = app->interaction().transactions().history();
    ASSERT_EQ(history.size(), 1u) << "closed when the next action began";
    EXPECT_EQ(history[0].undoText, u"Undo UpdateObjects");
    EXPECT_TRUE(user().Undo());
    EXPECT_EQ(PathCount(), 0u);
}

// The cases share one document and run in order, each from the state the one before left. "select
// it again" needs first to be selected already, and "delete selected art" needs the selection made
// by "select only another", so a case cannot be moved or dropped on its own.
TEST_F(UserActionsTest, ActionsOnArtAreNotifiedByWhatTheyChanged) {
    OpenDocument();
    ListenToChanges();
    ArtId first = edit->AddRectangle({0, 10, 10, 0});
    ArtId second = edit->AddRectangle({20, 30, 30, 20});
    ArtId third = edit->AddRectangle({40, 50, 50, 40});
    struct Case {
        const char* action;
        std::function<void()> act;
        Names notified;
    };
    // The lambdas capture by reference, and the last one replaces edit with an editor for the new
    // document. A case added after it would work on that document, where first, second and third
    // do not belong.
    const Case cases[] = {
        {"select", [&] { user().Select(first); }, {kSelectionChanged}},
        {"select it again", [&] { user().Select(first); }, {}},
        {"select only another", [&] { user().SelectOnly(second); }, {kSelectionChanged}},
        {"move unselected art", [&] { user().Move(third, 5, 5); }, {kDocumentChanged}},
        {"delete unselected art", [&] { user().Delete(third); }, {kDocumentChanged}},
        {"delete selected art",
         [&] { user().Delete(second); },
         {kDocumentChanged, kSelectionChanged}},
        {"deselect all with nothing selected", [&] { user().DeselectAll(); }, {}},
        {"set-up outside user actions, then a no-op",
         [&] {
             // The editor selects without telling anyone, so DeselectAll finds something to clear,
             // and that gives the one selection notification.
             edit->Select(first);
             user().DeselectAll();
         },
         {kSelectionChanged}},
        {"set-up alone",
         [&] {
             // Nothing is selected at this point, so the new rectangle is the only change, and as
             // set-up it goes untold.
             edit->AddRectangle({0, 5, 5, 0});
             user().DeselectAll();
         },
         {}},
        {"draw a rectangle with the host's tool",
         [&] {
             user().DrawRectangle({100, 200, 200, 100});
         },
         {kDocumentChanged, kSelectionChanged}},
        {"undo it", [&] { user().Undo(); }, {kDocumentChanged, kSelectionChanged}},
        {"a new document",
         [&] { edit = std::make_unique<host::DocumentEditor>(user().NewDocument()); },
         {kDocumentChanged, kSelectionChanged}},
    };
    Take();
    for (const Case& c : cases) {
        // TakeNames also empties the record, so each comparison covers the messages of its own
        // case.
        c.act();
        EXPECT_EQ(TakeNames(), c.notified) << c.action;
    }
}

TEST_F(UserActionsTest, ChangesMadeWhileNotifiedBelongToTheAction) {
    OpenDocument();
    ListenToChanges();
    ArtId rectangle = edit->AddRectangle({0, 10, 10, 0});
    behaviour = [&](const char*, const char*, void* message) -> AIErr {
        // The cast is made without looking at the caller, so this handler fits only a test in
        // which nothing but notifications is sent. A timer or tool message would need a check
        // first.
        auto* notification = static_cast<AINotifierMessage*>(message);
        // A plug-in that answers a selection change with another change.
        if (Is(notification->type, kAIArtSelectionChangedNotifier)) return DrawLine({0, 0}, {1, 1});
        return AI_FOURCC('E', 'P', 'N', ' ');
    };
    Take();
    // The listener answers this with a new line, yet no document-changed notification follows for
    // it.
    user().Select(rectangle);
    EXPECT_EQ(TakeNames(), Names{kSelectionChanged}) << "not told again of its own change";
    user().Move(rectangle, 1, 1);
    EXPECT_EQ(TakeNames(), Names{kDocumentChanged});
    // The listener returned this code for the document change; it is kept and can be read after
    // the action.
    EXPECT_EQ(user().notificationResult(), AI_FOURCC('E', 'P', 'N', ' '));
}

TEST_F(UserActionsTest, SavingIsBracketedByItsNotificationsAndChangesNothing) {
    OpenDocument();
    ListenToChanges();
    // The two change listeners stay registered, so the exact lists below also show that saving
    // tells neither a document nor a selection change.
    for (const char* type : {kAIBeforeSaveNotifier, kAIBeforeSaveAsNotifier, kAIAfterSaveNotifier,
                             kAIAfterSaveAsNotifier})
        Listen(type);
    edit->AddRectangle({0, 10, 10, 0});
    // This has to come before SaveAs, which gives the document a file. The refusal is an
    // exception, while a save that is carried out is checked by ok().
    EXPECT_THROW(user().Save(), std::runtime_error) << "a new document has no file to save to";
    const std::filesystem::path file = app->preferencesFile().parent_path() / "saved.json";
    // Drops whatever the refused save may have sent.
    Take();
    ASSERT_TRUE(user().SaveAs(file).ok());
    EXPECT_EQ(TakeNames(), (Names{kAIBeforeSaveAsNotifier, kAIAfterSaveAsNotifier}));
    EXPECT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(user().Save().ok());
    EXPECT_EQ(TakeNames(), (Names{kAIBeforeSaveNotifier, kAIAfterSaveNotifier}));
    EXPECT_FALSE(app->currentDocument()->modified());
}

TEST_F(UserActionsTest, StartAndQuitInTheApplicationsOrder) {
    AINotifierHandle started = nullptr;
    AINotifierHandle panel = nullptr;
    AINotifierHandle dialog = nullptr;
    // The listeners are added while the start-up message is being answered, and the
    // application-started notification still reaches them, since it follows that message.
    behaviour = [&](const char* caller, const char* selector, void*) -> AIErr {
        if (Is(caller, kSPInterfaceCaller) && Is(selector, kSPInterfaceStartupSelector)) {
            started = Listen(kAIApplicationStartedNotifier);
            panel = Listen(kAICSXSPlugPlugSetupCompleteNotifier, "Register Event Notify");
            dialog = Listen(kAICSXSPlugPlugSetupCompleteNotifier);
            Listen(kAIApplicationShutdownNotifier);
        }
        return kNoErr;
    };
    ASSERT_EQ(user().StartApplication(), kNoErr);
    std::vector<Received> received = Take();
    // One start-up message, one application-started and two set-up-complete notifications; the
    // shutdown listener stays quiet until the quit.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].Name(), "SP Interface/Startup");
    EXPECT_EQ(received[1].notifier, started);
    // Both messages have the same type, so only the handles tell the registrations apart. They
    // come in the order of registration.
    EXPECT_EQ(received[2].notifier, panel) << "one message per registration";
    EXPECT_EQ(received[3].notifier, dialog);
    EXPECT_EQ(received[3].notifierType, kAICSXSPlugPlugSetupCompleteNotifier);
    EXPECT_EQ(user().QuitApplication(), kNoErr);
    EXPECT_EQ(TakeNames(), (Names{kAIApplicationShutdownNotifier, "SP Interface/Shutdown"}));
    EXPECT_FALSE(plugin->started);
}

TEST_F(UserActionsTest, AFailedStartUpIsAnsweredAndTheOwnTypesReachEveryListener) {
    behaviour = [&](const char* caller, const char*, void*) -> AIErr {
        return Is(caller, kSPInterfaceCaller) ? AI_FOURCC('N', 'O', 'P', 'E') : kNoErr;
    };
    EXPECT_EQ(user().StartApplication(), AI_FOURCC('N', 'O', 'P', 'E'));
    EXPECT_FALSE(plugin->started);
    Take();
    // The plug-in is not started here, yet its listeners can be added and are reached: Notify goes
    // by the registered type text, and both registrations match it.
    AINotifierHandle a = Listen("ZORLAT Hide Layer Notifier");
    AINotifierHandle b = Listen("ZORLAT Hide Layer Notifier", "Other");
    double data[2] = {50, 200};
    EXPECT_EQ(notifier->Notify("ZORLAT Hide Layer Notifier", data), kNoErr);
    std::vector<Received> received = Take();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].notifier, a);
    EXPECT_EQ(received[1].notifier, b);
}

TEST_F(UserActionsTest, ATimerTickIsAnActionWhoseChangesAreTold) {
    OpenDocument();
    ListenToChanges();
    ArtId rectangle = edit->AddRectangle({0, 10, 10, 0});
    // Selected by the editor, which goes untold, so the selection change seen below comes from the
    // timer handler.
    edit->Select(rectangle);
    app->interaction().timers().Add(*plugin, "ResetInsertionPointTimer", 10);
    behaviour = [&](const char* caller, const char*, void*) -> AIErr {
        // The id's value serves as the C handle. The mask kArtSelected with the value 0 clears
        // that bit and leaves the others alone.
        if (Is(caller, kCallerAITimer))
            return art->SetArtUserAttr(reinterpret_cast<AIArtHandle>(rectangle.value), kArtSelected,
                                       0);
        return kNoErr;
    };
    Take();
    // Exactly the timer's period of 10, so it fires once.
    user().AdvanceTime(10);
    EXPECT_EQ(TakeNames(), (Names{"AI Timer/AI Go", kSelectionChanged}));
}

TEST_F(UserActionsTest, TheHostsSelectionToolSelectsAndMovesWholeGroups) {
    OpenDocument();
    ArtId group = edit->AddGroup();
    ArtId member = edit->AddRectangle({0, 100, 100, 0}, group);
    ArtId other = edit->AddRectangle({300, 400, 400, 300});
    user().ChooseTool(host::Toolbox::kSelectionTool);
    // Rectangles are given as left, top, right, bottom with v growing upwards, so this point is
    // the middle of the member's top edge.
    user().Click({50, 100});
    EXPECT_EQ(app->currentDocument()->SelectedArt(), (std::vector<ArtId>{group, member}))
        << "the group with its member";
    // Grabs the middle of the right edge. The offset (10, 20) takes {0, 100, 100, 0} to {10, 120,
    // 110, 20}.
    user().Drag({100, 50}, {110, 70});
    auto bounds = app->currentDocument()->ArtBounds(member, {false, false});
    ASSERT_TRUE(bounds.ok());
    EXPECT_EQ(bounds.value(), (Rect{10, 120, 110, 20})) << "moved by (10, 20)";
    user().Click({900, 900});
    EXPECT_TRUE(app->currentDocument()->SelectedArt().empty()) << "a click on nothing";
    user().ChooseTool(host::Toolbox::kDirectSelectionTool);
    // After the move this is the member's lower left corner.
    user().Click({10, 20});
    EXPECT_EQ(app->currentDocument()->SelectedArt(), (std::vector<ArtId>{group, member}))
        << "the member alone is selected, its group counts as selected";
    EXPECT_FALSE(app->currentDocument()->FindArt(other)->attributes() & host::model::kArtSelected);
}

TEST_F(UserActionsTest, TheRectangleToolDrawsAtTheInsertionPoint) {
    OpenDocument();
    host::model::LayerId layer = edit->AddLayer(u"Drawing");
    edit->SetCurrentLayer(layer);
    ArtId drawn = user().DrawRectangle({10, 50, 60, 20});
    EXPECT_EQ(app->currentDocument()->LayerOfArt(drawn), layer);
    // The first false leaves the stroke out; otherwise the bounds would reach beyond the drawn
    // rectangle by half the stroke width on each side.
    auto bounds = app->currentDocument()->ArtBounds(drawn, {false, false});
    ASSERT_TRUE(bounds.ok());
    EXPECT_EQ(bounds.value(), (Rect{10, 50, 60, 20}));
    edit->SetLayerFlag(layer, host::model::LayerFlag::kEditable, false);
    EXPECT_THROW(user().DrawRectangle({10, 50, 60, 20}), std::runtime_error)
        << "a locked layer takes no drawing";
}

}  // namespace
}  // namespace host_interaction_test
