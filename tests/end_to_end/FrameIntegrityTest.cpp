// Frames are made and edited whole or not at all, and no number is handed out twice: the
// user's drag, the size dialog's answer and the panel's edit, each with one host call failing
// at every step it makes, and documents whose frame counter is missing, damaged or used up.
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "EndToEndTest.h"
#include "ItemPayload.h"
#include "model/Dictionary.h"

namespace end_to_end_test {
namespace {

const AIErr kInjected = AI_FOURCC('F', 'A', 'I', 'L');
const AIErr kReleaseFailed = AI_FOURCC('E', 'D', 'T', 'M');

// One frame group as the user would see it: its identity in the three places it shows.
struct ShownFrame {
    std::string id;
    std::u16string name;   // the group's art name
    std::u16string label;  // the label member's text
    size_t members = 0;
    Rect rectangle;
    std::u16string layerTitle;
    bool operator==(const ShownFrame&) const = default;
};

// What a failed action must not change and a completed one changes exactly so.
struct DocumentState {
    std::vector<ShownFrame> frames;
    size_t artCount = 0;
    size_t layerCount = 0;
    std::optional<int32_t> counter;
    bool operator==(const DocumentState&) const = default;
};

std::string Describe(const DocumentState& state) {
    std::string text = "arts " + std::to_string(state.artCount) + ", layers " +
                       std::to_string(state.layerCount) + ", counter " +
                       (state.counter ? std::to_string(*state.counter) : "none") + ", frames:";
    for (const ShownFrame& f : state.frames)
        text += " [" + f.id + " members " + std::to_string(f.members) + " rect " +
                std::to_string(f.rectangle.left) + "," + std::to_string(f.rectangle.top) + "," +
                std::to_string(f.rectangle.right) + "," + std::to_string(f.rectangle.bottom) +
                (f.name == f.label ? "" : " name and label differ") + "]";
    return text;
}

ShownFrame Shown(const std::string& id, Rect rectangle) {
    const std::u16string text(id.begin(), id.end());  // digits only
    return {id, text, text, 5, rectangle, kFrameLayerTitle};
}

using CallsBefore = std::span<const std::string>;

class FrameIntegrityTest : public EndToEndTest {
  protected:
    DocumentState State() {
        DocumentState state;
        for (const FrameInDocument& frame : Frames()) {
            ShownFrame shown{frame.id,        {}, {}, frame.members.size(), frame.rectangle,
                             frame.layerTitle};
            shown.name = document().FindArt(frame.group)->name();
            if (!frame.members.empty())
                if (const host::model::TextData* text =
                        document().FindArt(frame.members.back())->text())
                    shown.label = text->content();
            state.frames.push_back(shown);
        }
        state.artCount = document().artCount();
        state.layerCount = document().topLevelLayerCount();
        state.counter = NextFrameNumber();
        return state;
    }

    // Frame "1" drawn with the tool, leaving the tool chosen and the counter at 2.
    void DrawFirstFrame() {
        ChooseFrameTool();
        ASSERT_EQ(user().Drag({0, 100}, {100, 0}), kNoErr);
        ASSERT_EQ(Frames().size(), 1u);
        TakeSent();
    }

    // Runs `act` once without faults, tracing its host calls, then again for each call k of
    // that trace with that call failing once; `check` judges each faulty run, given the
    // failing call and the calls made before it. Calls that give
    // something back are left out: a failed release leaves its object with the host, which is
    // a leak the message checks report, not a half-made frame.
    template <class Prepare, class Act, class Check>
    void EachCallFailingOnce(Prepare prepare, Act act, Check check) {
        user().NewDocument();
        prepare();
        TakeSent();
        session.faults().ClearTrace();
        session.faults().SetTracing(true);
        act();
        session.faults().SetTracing(false);
        const std::vector<std::string> calls = session.faults().Trace();
        session.faults().ClearTrace();
        ASSERT_FALSE(calls.empty()) << "the action made no host call";
        for (size_t k = 1; k <= calls.size(); ++k) {
            const std::string& call = calls[k - 1];
            if (IsRelease(call)) continue;
            SCOPED_TRACE("call " + std::to_string(k) + " failing: " + call);
            user().NewDocument();
            prepare();
            TakeSent();
            const int64_t injected = session.faults().Injected();
            session.faults().FailCall(static_cast<int64_t>(k), kInjected);
            const AIErr result = act();
            const std::string failed = session.faults().LastInjected();
            const bool reached = session.faults().Injected() == injected + 1;
            session.faults().Clear();
            ASSERT_TRUE(reached && failed == call) << "the run went another way: " << failed;
            check(result, call, std::span(calls).first(k - 1));
        }
    }

    static bool IsRelease(const std::string& call) {
        for (const char* release :
             {"AI Unicode String Suite/Dispose", "SP Blocks Suite/FreeBlock",
              "SP Basic Suite/FreeBlock", "SP Basic Suite/ReleaseSuite",
              "AI Dictionary Suite/Release", "AI MdMemory Suite/MdMemoryDisposeHandle",
              "AI Context Suite/PopAppContext", "AI Hit Test Suite/Release",
              "ATE TextRange Suite/Release", "ATE CharFeatures Suite/Release",
              "ATE Font Suite/Release", "AI File Path Suite/Delete"})
            if (call == release) return true;
        return false;
    }
};

// --- a panel edit ---

std::string UpdatePayload(const char* id, const char* x, const char* y, const char* width,
                          const char* height) {
    return zorlat_test::ItemPayload("0", id, x, y, width, height);
}

TEST_F(FrameIntegrityTest, AFailingPanelEditNeverLosesOrCorruptsTheFrame) {
    const Rect drawn{0, 100, 100, 0};
    const Rect edited{10, 200, 40, 160};
    DocumentState before;
    auto prepare = [&] {
        DrawFirstFrame();
        before = State();
    };
    auto act = [&] {
        return DeliverPanel("ZorlatUpdateClicked", UpdatePayload("5", "10", "200", "30", "40"));
    };
    // Without faults the edit renames and moves the frame.
    user().NewDocument();
    prepare();
    ASSERT_EQ(act(), 1);
    ASSERT_EQ(State().frames, std::vector{Shown("5", edited)}) << Describe(State());

    EachCallFailingOnce(prepare, act, [&](AIErr, const std::string&, CallsBefore) {
        const DocumentState after = State();
        // The new ID may stay written when the rectangle could not be changed.
        const std::vector<std::vector<ShownFrame>> allowed = {
            before.frames, {Shown("5", edited)}, {Shown("5", drawn)}};
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), after.frames), allowed.end())
            << Describe(after);
        EXPECT_EQ(after.artCount, before.artCount) << "nothing left behind";
        EXPECT_EQ(after.layerCount, before.layerCount);
        EXPECT_EQ(after.counter, before.counter);
    });
}

// --- creating frames ---

// A run of a creation is judged: either the document is as before and the handler answered
// its failure code, or it holds exactly the one new whole frame a run without faults makes.
void ExpectWholeOrNothing(const DocumentState& before, const DocumentState& made,
                          const DocumentState& after, AIErr result, AIErr failureCode) {
    if (after == before) {
        EXPECT_EQ(result, failureCode) << "nothing was made, so the handler must say it failed";
        return;
    }
    EXPECT_EQ(after, made) << "before: " << Describe(before) << "\nafter: " << Describe(after)
                           << "\nwanted: " << Describe(made);
}

TEST_F(FrameIntegrityTest, AFailingDragMakesAWholeFrameOrNothingAndUsesNoNumberForNothing) {
    struct Case {
        const char* name;
        bool frameLayerExists;
    };
    for (const Case c : {Case{"the first frame, which makes the frame layer", false},
                         Case{"a frame beside another", true}}) {
        SCOPED_TRACE(c.name);
        DocumentState before;
        auto prepare = [&] {
            if (c.frameLayerExists)
                DrawFirstFrame();
            else
                ChooseFrameTool();
            before = State();
            ASSERT_EQ(user().Press({200, 300}), kNoErr);
            ASSERT_EQ(user().DragTo({260, 250}), kNoErr);
        };
        auto act = [&] { return user().Release({260, 250}); };
        user().NewDocument();
        prepare();
        ASSERT_EQ(act(), kNoErr);
        const DocumentState made = State();
        const std::string id = c.frameLayerExists ? "2" : "1";
        ASSERT_EQ(made.frames.front(), Shown(id, {200, 300, 260, 250})) << Describe(made);

        EachCallFailingOnce(prepare, act,
                            [&](AIErr result, const std::string& failed, CallsBefore) {
                                // A release whose feedback cannot be taken back keeps it: not this
                                // test's concern.
                                if (failed == "AI Undo Suite/UndoChanges") return;
                                ExpectWholeOrNothing(before, made, State(), result, kReleaseFailed);
                            });
    }
}

TEST_F(FrameIntegrityTest, AFailingSizeDialogAnswerMakesAWholeFrameOrNothing) {
    const std::string answer =
        "<payload><width>120</width><height>80</height><cancelled>false</cancelled></payload>";
    DocumentState before;
    auto prepare = [&] {
        DrawFirstFrame();
        before = State();
        ASSERT_EQ(user().Click({500, 500}), kNoErr);
        ASSERT_TRUE(runtime().IsOpen(kDialogExtensionId));
        ASSERT_EQ(DeliverDialog("ZorlatDialogReady", ""), 1);
    };
    auto act = [&] {
        EXPECT_EQ(DeliverDialog("ZorlatDialogGetParamsResp", answer), 1);
        const AIErr result = user().notificationResult();
        runtime().Close(kDialogExtensionId);
        return result;
    };
    user().NewDocument();
    prepare();
    ASSERT_EQ(act(), kNoErr);
    const DocumentState made = State();
    ASSERT_EQ(made.frames.front(), Shown("2", {500, 500, 620, 420})) << Describe(made);

    // The answer reaches the plug-in as its own notification, whose code goes back to the
    // plug-in's own post: only the document can be judged here.
    EachCallFailingOnce(prepare, act, [&](AIErr, const std::string&, CallsBefore) {
        const DocumentState after = State();
        if (after == before) return;
        EXPECT_EQ(after, made) << "before: " << Describe(before) << "\nafter: " << Describe(after);
    });
}

TEST_F(FrameIntegrityTest, AFailingConversionOfArtMakesAWholeFrameOrNothing) {
    DocumentState before;
    auto prepare = [&] {
        DrawFirstFrame();
        edit().AddRectangle({400, 300, 500, 200});
        before = State();
        app().plannedAnswers().clear();
        app().plannedAnswers().push_back(true);
    };
    auto act = [&] { return user().Click({450, 300}); };
    user().NewDocument();
    prepare();
    ASSERT_EQ(act(), kNoErr);
    const DocumentState made = State();
    ASSERT_EQ(made.frames.front(), Shown("2", {400, 300, 500, 200})) << Describe(made);

    EachCallFailingOnce(prepare, act, [&](AIErr result, const std::string&, CallsBefore calls) {
        const DocumentState after = State();
        if (after != before) {
            EXPECT_EQ(after, made) << "after: " << Describe(after);
            return;
        }
        // Once the user has agreed, a conversion that makes nothing must say it failed; before
        // that, a click the host cannot place is answered as the click it looks like.
        const bool agreed =
            std::find(calls.begin(), calls.end(), "AI User Suite/YesNoAlert") != calls.end();
        if (agreed) {
            EXPECT_EQ(result, kReleaseFailed);
        }
    });
}

// --- stored label values the host may refuse ---

struct StoredLabel {
    const char* name;
    const char* font;
    double size;
};

class StoredLabelTest : public FrameIntegrityTest,
                        public ::testing::WithParamInterface<StoredLabel> {
  protected:
    bool StartsInSetUp() const override { return false; }
    // A frame the document already holds, as a saved file would have it, listed by the
    // plug-in after the user selects it.
    ArtId AddSavedFrame() {
        host::DocumentEditor e = edit();
        const LayerId layer = e.AddLayer(kFrameLayerTitle);
        const ArtId group = e.AddGroup(e.LayerGroup(layer));
        e.SetEntry(group, "kZORLAT_IDStr", std::string("1"));
        e.SetName(group, u"1");
        e.AddAtBack(true);
        e.AddPath({{0, 100}}, true, group);
        e.AddRectangle({0, 100, 100, 0}, group);
        e.AddPath({{0, 0}, {100, 100}}, false, group);
        e.AddPath({{100, 0}, {0, 100}}, false, group);
        e.AddText({6, 90}, u"1", "ArialMT", 7, group);
        e.SetDocumentEntry("kZorlat_DKNextMOID", int32_t{2});
        user().SelectOnly(group);
        user().DeselectAll();
        return group;
    }
};

TEST_P(StoredLabelTest, ALabelTheHostCannotMakeNeverLeavesAHalfFrameOrLosesOne) {
    const StoredLabel& c = GetParam();
    app().preferences().Put("ZORLAT", "kZORLAT_SubFontNameStr", std::string(c.font));
    app().preferences().Put("ZORLAT", "kZORLAT_SubFontSizeStr", c.size);
    StartApplication();
    const ArtId saved = AddSavedFrame();
    const DocumentState before = State();
    ASSERT_EQ(before.frames, std::vector{Shown("1", {0, 100, 100, 0})}) << Describe(before);

    // A panel edit rebuilds the frame's label with the stored values.
    EXPECT_EQ(DeliverPanel("ZorlatUpdateClicked", UpdatePayload("1", "10", "200", "30", "40")), 1);
    const DocumentState edited = State();
    if (edited != before) {
        EXPECT_EQ(edited.frames, std::vector{Shown("1", {10, 200, 40, 160})}) << Describe(edited);
    } else {
        EXPECT_NE(document().FindArt(saved), nullptr);
    }

    // A drag makes a whole frame with the next number, or nothing and says so.
    ChooseFrameTool();
    const DocumentState beforeDrag = State();
    ASSERT_EQ(user().Press({200, 300}), kNoErr);
    ASSERT_EQ(user().DragTo({260, 250}), kNoErr);
    const AIErr result = user().Release({260, 250});
    const DocumentState afterDrag = State();
    if (afterDrag == beforeDrag) {
        EXPECT_EQ(result, kReleaseFailed);
    } else {
        EXPECT_EQ(result, kNoErr);
        EXPECT_EQ(afterDrag.frames.front(), Shown("2", {200, 300, 260, 250}))
            << Describe(afterDrag);
        EXPECT_EQ(afterDrag.counter, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredLabelTest,
                         ::testing::Values(StoredLabel{"EmptyFontName", "", 7.0},
                                           StoredLabel{"FontSizeZero", "ArialMT", 0.0},
                                           StoredLabel{"NegativeFontSize", "ArialMT", -4.0}),
                         [](const ::testing::TestParamInfo<StoredLabel>& param) {
                             return std::string(param.param.name);
                         });

// --- the frame counter ---

class FrameCounterTest : public FrameIntegrityTest {
  protected:
    // A drag with the tool, answering what the release answered.
    AIErr DrawAt(double left) {
        EXPECT_EQ(user().Press({left, 100}), kNoErr);
        EXPECT_EQ(user().DragTo({left + 50, 50}), kNoErr);
        return user().Release({left + 50, 50});
    }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const FrameInDocument& frame : Frames()) ids.push_back(frame.id);
        return ids;
    }
};

TEST_F(FrameCounterTest, ACounterThatCannotBeReadOrWrittenStopsTheCreation) {
    DrawFirstFrame();
    for (const char* function : {"GetIntegerEntry", "SetIntegerEntry"}) {
        SCOPED_TRACE(function);
        const DocumentState before = State();
        session.faults().FailFunction("AI Dictionary Suite", function, 1, kInjected);
        EXPECT_EQ(DrawAt(300), kReleaseFailed);
        session.faults().Clear();
        EXPECT_EQ(State(), before) << Describe(State());
    }
    ASSERT_EQ(DrawAt(300), kNoErr);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"2", "1"})) << "no number repeats";
    EXPECT_EQ(NextFrameNumber(), 3);
}

TEST_F(FrameCounterTest, ADamagedCounterRestartsAboveTheHighestNumericId) {
    struct Case {
        const char* name;
        host::model::DictionaryEntry stored;
    };
    const Case cases[] = {
        {"text", host::model::DictionaryEntry(std::string("12"))},
        {"a real number", host::model::DictionaryEntry(4.0)},
        {"zero", host::model::DictionaryEntry(int32_t{0})},
        {"negative", host::model::DictionaryEntry(int32_t{-5})},
        {"the lowest integer", host::model::DictionaryEntry(std::numeric_limits<int32_t>::min())},
    };
    ChooseFrameTool();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user().NewDocument();
        ASSERT_EQ(DrawAt(0), kNoErr);    // "1"
        ASSERT_EQ(DrawAt(100), kNoErr);  // "2"
        // The user gives the frames other IDs: a number above the counter, and text.
        FrameInDocument first = *FrameWithId("1");
        edit().SetEntry(first.group, "kZORLAT_IDStr", std::string("0041"));
        edit().SetEntry(FrameWithId("2")->group, "kZORLAT_IDStr", std::string("枠99"));
        edit().SetDocumentEntry("kZorlat_DKNextMOID", c.stored);
        ASSERT_EQ(DrawAt(200), kNoErr);
        EXPECT_TRUE(FrameWithId("42").has_value()) << "one more than 0041";
        EXPECT_EQ(NextFrameNumber(), 43);
    }
}

TEST_F(FrameCounterTest, TheCounterNeverWraps) {
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    DrawFirstFrame();
    edit().SetDocumentEntry("kZorlat_DKNextMOID", int32_t{kLargest - 1});
    ASSERT_EQ(DrawAt(200), kNoErr);
    EXPECT_TRUE(FrameWithId(std::to_string(kLargest - 1)).has_value());
    EXPECT_EQ(NextFrameNumber(), kLargest);

    // At the top of the range nothing more can be numbered: refused, nothing made.
    const DocumentState full = State();
    EXPECT_EQ(DrawAt(400), kReleaseFailed);
    EXPECT_EQ(State(), full) << Describe(State());

    // A damaged counter in a document that already has the largest ID is refused as well.
    edit().SetEntry(FrameWithId("1")->group, "kZORLAT_IDStr", std::to_string(kLargest));
    edit().SetDocumentEntry("kZorlat_DKNextMOID", int32_t{-1});
    const DocumentState damaged = State();
    EXPECT_EQ(DrawAt(600), kReleaseFailed);
    EXPECT_EQ(State(), damaged) << Describe(State());
}

}  // namespace
}  // namespace end_to_end_test
