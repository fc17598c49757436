// Clicking with the tool: the size dialog on empty canvas, selecting a frame by any of its
// members, the frame layer's other art, the sibling plug-in's layer, and converting other art.
#include "EndToEndTest.h"
#include "HitTest.h"

namespace end_to_end_test {
namespace {

using ToolClickTest = EndToEndTest;

// Compared as a whole string, so the order of the elements matters: here height comes before
// width, while the answer below has width first.
const char kSizeRequest[] =
    "<payload><default><height>100</height><width>100</width></default></payload>";

// Takes text and not numbers, so a case can send exactly what the dialog would, such as "-120" or
// "0.25".
std::string SizeAnswer(const std::string& width, const std::string& height,
                       const std::string& cancelled) {
    return "<payload><width>" + width + "</width><height>" + height + "</height><cancelled>" +
           cancelled + "</cancelled></payload>";
}

// The dialog, once open, reports it is ready and gets its size request.
void ExpectSizeRequest(EndToEndTest& test, std::vector<SentEvent> sent) {
    // The next lines read sent[0], so an empty list has to stop here. More than one event is wrong
    // too: being ready brings the size request and nothing else.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "ZorlatDialogGetParamsReq");
    EXPECT_EQ(sent[0].data, kSizeRequest);
    (void)test;
}

struct SizeCase {
    const char* name;
    Point click;
    const char* width;
    const char* height;
    // Left, top, right, bottom, with y growing upwards. Clicking (10, 500) with 120 by 80 gives
    // right 10 + 120 = 130 and bottom 500 - 80 = 420. A negative size grows the other way and the
    // edges are put back in order: -120 from x 1010 gives left 890 and right 1010.
    Rect frame;
};

// Frames of earlier rows stay in the document, so each click must lie clear of them; a click on a
// frame selects it and opens no dialog.
const SizeCase kSizeCases[] = {
    {"120 by 80", {10, 500}, "120", "80", {10, 500, 130, 420}},
    {"-120 by 80: to the left", {1010, 500}, "-120", "80", {890, 500, 1010, 420}},
    {"120 by -80: upwards", {10, -500}, "120", "-80", {10, -420, 130, -500}},
    {"zero width", {2000, 500}, "0", "80", {2000, 500, 2000, 420}},
    {"a number with decimals", {3000, 500}, "12.5", "0.25", {3000, 500, 3012.5, 499.75}},
};

TEST_F(ToolClickTest, AClickOnEmptyCanvasAsksTheSizeAndTheAnswerMakesTheFrameAtTheClick) {
    ChooseFrameTool();
    // The number the next frame will get. Before the answer arrives there are expectedId - 1
    // frames; the lookup afterwards uses the number and then steps it.
    int expectedId = 1;
    for (const SizeCase& size : kSizeCases) {
        SCOPED_TRACE(size.name);
        ASSERT_EQ(user().Click(size.click), kNoErr);
        EXPECT_TRUE(runtime().IsOpen(kDialogExtensionId));
        EXPECT_EQ(Frames().size(), size_t(expectedId - 1)) << "nothing until the dialog answers";
        // Drops whatever was sent while the dialog opened, so only the reply to its ready event is
        // examined.
        TakeSent();

        // The result is the number of listeners reached. It must stay 1 in later rounds, when the
        // dialog has been opened more than once.
        EXPECT_EQ(DeliverDialog("ZorlatDialogReady", ""), 1);
        ExpectSizeRequest(*this, TakeSent());
        EXPECT_EQ(DeliverDialog("ZorlatDialogGetParamsResp",
                                SizeAnswer(size.width, size.height, "false")),
                  1);
        EXPECT_EQ(user().notificationResult(), kNoErr);

        std::optional<FrameInDocument> frame = FrameWithId(std::to_string(expectedId++));
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->rectangle, size.frame);
        EXPECT_EQ(frame->layerTitle, kFrameLayerTitle);
        EXPECT_TRUE(SelectedAlone(*frame));
        // Closed so that the next round's IsOpen check can only be satisfied by its own click.
        runtime().Close(kDialogExtensionId);
    }
}

TEST_F(ToolClickTest, ACancelledDialogCreatesNothing) {
    ChooseFrameTool();
    ASSERT_EQ(user().Click({10, 500}), kNoErr);
    EXPECT_EQ(DeliverDialog("ZorlatDialogReady", ""), 1);
    ExpectSizeRequest(*this, TakeSent());
    // Read after the dialog has opened, so any difference later comes from the answer.
    const uint64_t revision = document().revision();
    // The width and height are valid, so only the cancelled flag keeps a frame from being made.
    EXPECT_EQ(DeliverDialog("ZorlatDialogGetParamsResp", SizeAnswer("120", "80", "true")), 1);
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(document().revision(), revision);
    EXPECT_EQ(NextFrameNumber(), std::nullopt);
}

// Where to click to hit a member of the frame spanning (100, 500) to (300, 400), chosen so that
// no other member lies there.
struct MemberCase {
    const char* name;
    size_t member;               // in the group's child order
    std::optional<Point> where;  // null: the middle of the member's bounds
};

// The diagonals cross in the middle, (200, 450), so each is clicked a quarter of the way in. From
// (100, 400) to (300, 500) the line passes (150, 425); from (100, 500) to (300, 400) it passes
// (250, 425).
const MemberCase kMembers[] = {
    {"point mark", 0, Point{100, 500}},
    {"rectangle", 1, Point{200, 400}},
    {"first diagonal", 2, Point{150, 425}},
    {"second diagonal", 3, Point{250, 425}},
    {"label", 4, std::nullopt},
};

TEST_F(ToolClickTest, AClickOnAnyMemberOfAFrameSelectsThatFrameAlone) {
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({100, 500}, {300, 400}), kNoErr);
    ASSERT_EQ(user().Drag({400, 500}, {600, 400}), kNoErr);
    const FrameInDocument first = *FrameWithId("1");
    const FrameInDocument second = *FrameWithId("2");
    for (const MemberCase& member : kMembers) {
        SCOPED_TRACE(member.name);
        Point where;
        if (member.where) {
            where = *member.where;
        } else {
            // The label has no fixed click point in the table, so the middle of its bounds is
            // worked out from the document.
            host::model::BoundsOptions noStroke;
            noStroke.withStroke = false;
            const Rect bounds =
                document().ArtBounds(first.members[member.member], noStroke).value();
            where = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
        }
        // Every member selects the same frame, so a click that hit a neighbour would pass
        // unnoticed without this check.
        ASSERT_EQ(host::HitTestDocument(document(), {}, where, 3.0, 0).art,
                  first.members[member.member])
            << "the click must land on the member";
        // Moves the selection to the other frame, so the first one being selected cannot be left
        // over from the previous round.
        user().SelectOnly(second.group);
        app().questions().clear();
        ASSERT_EQ(user().Click(where), kNoErr);
        EXPECT_TRUE(SelectedAlone(first));
        EXPECT_TRUE(app().questions().empty());
        EXPECT_FALSE(runtime().IsOpen(kDialogExtensionId));
    }
    EXPECT_EQ(Frames().size(), 2u);
}

TEST_F(ToolClickTest, AClickOnFrameLayerArtOfNoFrameLeavesNothingSelected) {
    ChooseFrameTool();
    ASSERT_EQ(user().Drag({100, 500}, {300, 400}), kNoErr);
    const LayerId frameLayer = FrameLayer()->id();
    // Lies in the frame layer but in no frame's group. The click at (450, 300) meets the middle of
    // its top edge.
    const ArtId stray = edit().AddRectangle({400, 300, 500, 200}, edit().LayerGroup(frameLayer));
    ASSERT_EQ(user().Click({450, 300}), kNoErr);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(app().questions().empty());
    EXPECT_NE(document().FindArt(stray), nullptr);
    EXPECT_EQ(Frames().size(), 1u);
}

TEST_F(ToolClickTest, AClickOnTheSiblingPluginsLayerChangesNothing) {
    const LayerId sibling = edit().AddLayer(kSiblingLayerTitle);
    const ArtId object = edit().AddRectangle({400, 300, 500, 200}, edit().LayerGroup(sibling));
    ChooseFrameTool();
    // Selected beforehand so that a cleared selection would show; on the frame layer, such a click
    // does clear it.
    user().SelectOnly(object);
    const uint64_t revision = document().revision();
    ASSERT_EQ(user().Click({450, 300}), kNoErr);
    EXPECT_EQ(Selected(), std::vector<ArtId>{object});
    EXPECT_TRUE(app().questions().empty());
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(document().revision(), revision);
}

TEST_F(ToolClickTest, ConvertingOrdinaryArtMakesAFrameOverItsBoundsWhenTheUserSaysYes) {
    const ArtId art = edit().AddRectangle({400, 300, 500, 200});
    ChooseFrameTool();
    // "No" has to come first: after "yes" a frame covers the art and the same click would meet
    // that frame. The frame's id being "1" also shows that the refusal used up no number.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        app().questions().clear();
        app().plannedAnswers().push_back(yes);
        ASSERT_EQ(user().Click({450, 300}), kNoErr);
        ASSERT_EQ(app().questions().size(), 1u);
        EXPECT_EQ(app().questions()[0], kConvertQuestion);
        EXPECT_NE(document().FindArt(art), nullptr) << "the art stays";
    }
    ASSERT_EQ(Frames().size(), 1u);
    const FrameInDocument frame = Frames()[0];
    EXPECT_EQ(frame.id, "1");
    EXPECT_EQ(frame.rectangle, (Rect{400, 300, 500, 200}));
    EXPECT_EQ(frame.layerTitle, kFrameLayerTitle);
    EXPECT_TRUE(SelectedAlone(frame));
    EXPECT_NE(document().FindLayer(document().LayerOfArt(art))->title(), kFrameLayerTitle)
        << "the art is not moved";
}

TEST_F(ToolClickTest, AFailedBoundsReadWhenConvertingCreatesNoFrame) {
    edit().AddRectangle({400, 300, 500, 200});
    ChooseFrameTool();
    app().plannedAnswers().push_back(true);
    const AIErr code = AI_FOURCC('B', 'N', 'D', 'S');
    session.faults().FailFunction("AI Art Suite", "GetArtTransformBounds", 1, code);
    // The click answers with a code of its own, not with the one the bounds call failed with.
    EXPECT_EQ(user().Click({450, 300}), AI_FOURCC('E', 'D', 'T', 'M'));
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(NextFrameNumber(), std::nullopt) << "no number was taken";
}

}  // namespace
}  // namespace end_to_end_test

namespace end_to_end_test {
namespace {

TEST_F(ToolClickTest, MovingThePointerShowsTheCursorAndLeavesTheClickPointAsItWas) {
    ChooseFrameTool();
    ASSERT_EQ(user().Click({300, 300}), kNoErr);
    // The click may have set the cursor already, so the three moves are counted from here.
    const int64_t cursorsSet = session.faults().Calls("AI User Suite", "SetCursor");
    for (const Point& where : {Point{700, 700}, Point{-50, 20}, Point{301, 299}})
        ASSERT_EQ(user().MovePointer(where), kNoErr);
    EXPECT_EQ(session.faults().Calls("AI User Suite", "SetCursor"), cursorsSet + 3);

    EXPECT_EQ(DeliverDialog("ZorlatDialogGetParamsResp",
                            "<payload><width>50</width><height>40</height>"
                            "<cancelled>false</cancelled></payload>"),
              1);
    ASSERT_EQ(Frames().size(), 1u);
    // Built from the click at (300, 300): 300 + 50 = 350 and 300 - 40 = 260. Had the last move to
    // (301, 299) replaced it, the result would be (301, 299, 351, 259).
    EXPECT_EQ(Frames()[0].rectangle, (Rect{300, 300, 350, 260}));
}

TEST_F(ToolClickTest, TheCursorTrackingAnswersTheSetCursorCall) {
    ChooseFrameTool();
    const AIErr code = AI_FOURCC('C', 'U', 'R', 'S');
    session.faults().FailFunction("AI User Suite", "SetCursor", 1, code);
    EXPECT_EQ(user().MovePointer({10, 10}), code);
    // The fault hits one call only, so the same move succeeds straight afterwards.
    EXPECT_EQ(user().MovePointer({10, 10}), kNoErr);
}

// What the host shows is the cursor the tool set on the last move, its own otherwise.
TEST_F(ToolClickTest, TheCursorShownIsTheOneTheToolSetOnTheLastMove) {
    // A reference, so each check below reads the host's current value.
    const int32_t& shown = app().interaction().cursorResource();
    ChooseFrameTool();
    EXPECT_EQ(shown, 0) << "nothing set before the pointer moves";
    ASSERT_EQ(user().MovePointer({10, 10}), kNoErr);
    EXPECT_EQ(shown, 16060) << "the tool's cursor resource";
    const AIErr refused = AI_FOURCC('C', 'U', 'R', 'S');
    // The 1 counts from here: SetCursor has already succeeded once above, and it is the next call
    // that is refused.
    session.faults().FailFunction("AI User Suite", "SetCursor", 1, refused);
    EXPECT_EQ(user().MovePointer({20, 20}), refused);
    EXPECT_EQ(shown, 0) << "a refused SetCursor leaves the host's own";
    ASSERT_EQ(user().MovePointer({30, 30}), kNoErr);
    ASSERT_EQ(shown, 16060);
    ASSERT_EQ(user().ChooseTool(host::Toolbox::kSelectionTool), kNoErr);
    EXPECT_EQ(shown, 0) << "another tool";
    ASSERT_EQ(user().MovePointer({40, 40}), kNoErr);
    EXPECT_EQ(shown, 0) << "the selection tool sets none";
}

}  // namespace
}  // namespace end_to_end_test

namespace end_to_end_test {
namespace {

// Answers each question as a person would, and keeps what was shown.
class AnsweringPerson : public host::UserPrompter {
  public:
    explicit AnsweringPerson(bool yes) : yes_(yes) {}
    void ShowAlert(const std::u16string& text) override { alerts.push_back(text); }
    // Gives the same answer to every question; the text is kept so a test can check what was
    // asked, and how often.
    bool AskYesNo(const std::u16string& text) override {
        questions.push_back(text);
        return yes_;
    }
    std::vector<std::u16string> alerts;
    std::vector<std::u16string> questions;

  private:
    bool yes_;
};

using PersonAnswersTest = EndToEndTest;

TEST_F(PersonAnswersTest, TheConvertQuestionWaitsForThePersonsAnswer) {
    edit().AddRectangle({400, 300, 500, 200});
    ChooseFrameTool();
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        AnsweringPerson person(yes);
        app().SetPrompter(&person);
        ASSERT_EQ(user().Click({450, 300}), kNoErr);
        // The application holds a plain pointer to a local object, so it is taken back before
        // person goes out of scope.
        app().SetPrompter(nullptr);
        EXPECT_EQ(person.questions, std::vector<std::u16string>{kConvertQuestion});
        EXPECT_EQ(Frames().size(), yes ? 1u : 0u);
    }
}

TEST_F(PersonAnswersTest, PlannedAnswersComeBeforeThePerson) {
    edit().AddRectangle({400, 300, 500, 200});
    ChooseFrameTool();
    // The person would say no while the planned answer says yes, so a frame appearing shows which
    // of the two was used.
    AnsweringPerson person(false);
    app().SetPrompter(&person);
    app().plannedAnswers().push_back(true);
    ASSERT_EQ(user().Click({450, 300}), kNoErr);
    app().SetPrompter(nullptr);
    EXPECT_TRUE(person.questions.empty());
    EXPECT_EQ(Frames().size(), 1u);
}

TEST_F(PersonAnswersTest, TheIsolationRefusalIsShownToThePerson) {
    const ArtId group = edit().AddGroup();
    edit().AddRectangle({0, 100, 100, 0}, group);
    ChooseFrameTool();  // choosing the tool leaves isolation mode, so it comes first
    edit().Isolate(group);
    AnsweringPerson person(true);
    app().SetPrompter(&person);
    // Starts and ends away from the isolated group's art. The refusal is an alert and not an
    // error, so the drag still answers kNoErr.
    ASSERT_EQ(user().Drag({450, 300}, {500, 250}), kNoErr);
    app().SetPrompter(nullptr);
    EXPECT_EQ(person.alerts, std::vector<std::u16string>{kIsolationRefusal});
    EXPECT_TRUE(Frames().empty());
}

}  // namespace
}  // namespace end_to_end_test
