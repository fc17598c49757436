// An edit from the panel, end to end: the update event, the application context, the undo and
// redo texts, the identifier check with its alerts, and an accepted edit that writes the frame,
// selects it and rebuilds the list.
#include "PanelTestSupport.h"
#include "ui/FrameIdCheck.h"
#include "ui/HtmlUIController.h"
#include "ui/PanelMessages.h"

namespace panel_test {
namespace {

using namespace zorlat::panel;

// Delivers update events with an XML payload to the panel's listener and checks what comes of
// them: alerts, the rows of the list, the messages sent back, the ID stored in the document and
// the undo texts. The fixture first draws frame 5, rebuilds the list, shows that frame at index 0
// and discards the messages this sent. An edit is applied only when its index names the frame the
// panel was last shown, so a test has to show a frame before it can expect a change.
const std::u16string kEmptyAlert = u"入力値が不正です。";
const std::u16string kInvalidAlert = u"無効な数値です。";
const std::u16string kRangeAlert = u"値は 1 から 999999 までの範囲でなければなりません。";

// The ID goes in as given, without escaping, so a case can pass an ampersand already escaped for
// the XML. The defaults move item 0 to (10,200) with a size of 30 by 40.
std::string UpdatePayload(const std::string& id, const char* item = "0", const char* x = "10",
                          const char* y = "200", const char* width = "30",
                          const char* height = "40") {
    return std::string("<payload><item>") + item + "</item><ID>" + id + "</ID><locx>" + x +
           "</locx><locy>" + y + "</locy><width>" + width + "</width><height>" + height +
           "</height></payload>";
}

class PanelEditTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        // The bounds are left, top, right, bottom with y growing upward: width 50 - 0 and height
        // 100 - 60 give the row "5: (0,100) - (50,40)".
        DrawFrame("5", {0, 100, 50, 60});
        RebuildAndShow();
        session.app().alerts().clear();
    }
    // Rebuilds the list, then the panel shows the first frame, as after the user picked it.
    void RebuildAndShow() {
        // The list must be rebuilt first, since the frame sent is taken from it; the panel then
        // counts index 0 as the frame shown. Taking the messages leaves none behind for the test
        // to trip over.
        Rebuild();
        session.panel().SendFrameItem(&frames()[0], 0);
        TakeSent();
    }
    // The rows the panel shows: only a rebuild changes them.
    std::vector<std::string> Rows() { return session.sent().Rows(); }
    host::Transaction& transaction() {
        return *session.app().interaction().transactions().Current(session.app().documents());
    }
};

struct EditCase {
    const char* name;
    std::string id;
    std::u16string alert;  // empty: accepted, or refused without a word
    std::string row;       // the frame's row afterwards
};

TEST_F(PanelEditTest, TheIdentifierIsCheckedAsTheUserTypedIt) {
    const std::string kept = "5: (0,100) - (50,40)";
    // The range ends at 999999, so 1000000 is the first value refused. A million nines with a
    // letter gives the invalid-number alert, not the range one, because the whole text is checked
    // for digits first. 007 counts as 7 for the range but keeps its zeros as an ID.
    const EditCase cases[] = {
        {"empty", "", kEmptyAlert, kept},
        {"letter after digits", "12a", kInvalidAlert, kept},
        {"decimal point", "1.5", kInvalidAlert, kept},
        {"leading blank", " 12", kInvalidAlert, kept},
        {"trailing blank", "12 ", kInvalidAlert, kept},
        {"sign", "-5", kInvalidAlert, kept},
        {"plus sign", "+5", kInvalidAlert, kept},
        {"full-width digits", "１２", kInvalidAlert, kept},
        {"ampersand decoded once", "1&amp;2", kInvalidAlert, kept},
        {"zero", "0", kRangeAlert, kept},
        {"zeros", "000", kRangeAlert, kept},
        {"one million", "1000000", kRangeAlert, kept},
        {"twenty nines", std::string(20, '9'), kRangeAlert, kept},
        {"a million nines", std::string(1000000, '9'), kRangeAlert, kept},
        {"a million nines and a letter", std::string(1000000, '9') + "x", kInvalidAlert, kept},
        {"largest", "999999", u"", "999999: (10,200) - (30,40)"},
        {"leading zeros stay", "007", u"", "007: (10,200) - (30,40)"},
        {"one", "1", u"", "1: (10,200) - (30,40)"},
    };
    for (const EditCase& c : cases) {
        // Every case starts from the same frame.
        session.editor().DeselectAll();
        // An accepted case leaves the frame with a new ID, rectangle and selection, so these are
        // put back and the list rebuilt; otherwise the next case would start from them.
        frames()[0].SetFrameId("5");
        frames()[0].SetBounds({0, 100, 50, 60});
        RebuildAndShow();
        session.app().alerts().clear();

        Deliver(kUpdateClicked, UpdatePayload(c.id).c_str());

        const std::vector<std::u16string> expectedAlerts =
            c.alert.empty() ? std::vector<std::u16string>{} : std::vector{c.alert};
        EXPECT_EQ(session.app().alerts(), expectedAlerts) << c.name;
        ASSERT_EQ(Rows().size(), 1u) << c.name;
        EXPECT_EQ(Rows()[0], c.row) << c.name;
        const bool accepted = c.alert.empty();
        const std::vector<std::string> sent = TakeSent();
        // The three messages are the cleared list, one added row and the frame.
        EXPECT_EQ(sent.size(), accepted ? 3u : 1u)
            << c.name << ": a refused edit sends the frame shown again, an accepted one the "
            << "rebuilt list and the frame";
        ASSERT_FALSE(sent.empty()) << c.name;
        EXPECT_TRUE(sent.back().starts_with(PanelType(kUpdatePanel) + "|<payload><item>0</item>"))
            << c.name << ": " << sent.back();
        EXPECT_EQ(transaction().undoText, u"Undo UpdateObjects") << c.name;
        EXPECT_EQ(transaction().redoText, u"Redo UpdateObjects") << c.name;
        EXPECT_TRUE(session.app().contextStack().empty()) << c.name;
        ExpectLedgerAtBaseline(c.name);
    }
}

// Checks the verdicts without a host session: empty comes first, then digits over the whole text,
// then the range 1 to 999999. Values too large for 32 bits stop at 2147483647, so 2147483648 is
// out of range instead of wrapping to a negative number.
TEST(FrameIdCheck, FollowsTheOrderOfTheChecks) {
    FrameIdCheck checkFrameId;
    const struct {
        const char* id;
        FrameIdVerdict verdict;
    } cases[] = {
        {"", FrameIdVerdict::kEmpty},           {"a", FrameIdVerdict::kNotDigits},
        {"0x1", FrameIdVerdict::kNotDigits},    {"\xd9\xa1", FrameIdVerdict::kNotDigits},
        {"0", FrameIdVerdict::kOutOfRange},     {"2147483648", FrameIdVerdict::kOutOfRange},
        {"1", FrameIdVerdict::kAccepted},       {"000999999", FrameIdVerdict::kAccepted},
        {"0000001", FrameIdVerdict::kAccepted},
    };
    for (const auto& c : cases) EXPECT_EQ(checkFrameId(c.id), c.verdict) << c.id;
    EXPECT_EQ(ReadSaturatedDecimal("2147483647"), 2147483647);
    EXPECT_EQ(ReadSaturatedDecimal("2147483648"), 2147483647);
    EXPECT_EQ(ReadSaturatedDecimal(std::string(300, '9')), 2147483647);
    // A piece boundary falls inside the text: the check must see past it.
    EXPECT_EQ(checkFrameId(std::string(256, '0') + "a" + std::string(300, '0')),
              FrameIdVerdict::kNotDigits);
    // Length alone refuses nothing: 600 zeros and a 1 make 601 digits with the value 1.
    EXPECT_EQ(checkFrameId(std::string(600, '0') + "1"), FrameIdVerdict::kAccepted);
}

// The panel asked by an index that is not the frame it was shown: the edit is refused without a
// word, and the panel gets the list and the selected frame (none here) again.
TEST_F(PanelEditTest, AnIndexOtherThanTheFrameShownChangesNothingAndSendsTheListAgain) {
    // The ID 77 would be accepted, so the index alone causes each refusal. "x" is not read as 0,
    // which would have matched the frame shown.
    const struct {
        const char* name;
        const char* item;
    } cases[] = {{"index beyond the list", "1"},
                 {"far beyond", "2147483647"},
                 {"not a number", "x"},
                 {"negative", "-3"}};
    const std::vector<std::string> resent = {
        PanelType(kClearList) + "|<payload><visible>0</visible></payload>",
        PanelType(kAddFrame) +
            "|<payload><zorlat>5: (0,100) - (50,40)</zorlat><visible>1</visible></payload>",
        PanelType(kUpdatePanel) +
            "|<payload><item>-1</item><ID></ID><locx>0</locx><locy>0</locy><width>0</width>"
            "<height>0</height><visible>1</visible></payload>",
    };
    for (const auto& c : cases) {
        // Each answer ends with item -1, no frame shown, so the frame must be shown again before
        // the next case.
        RebuildAndShow();
        Deliver(kUpdateClicked, UpdatePayload("77", c.item).c_str());
        EXPECT_TRUE(session.app().alerts().empty()) << c.name;
        EXPECT_EQ(TakeSent(), resent) << c.name;
        EXPECT_EQ(frames()[0].GetFrameId(), "5") << c.name;
        ExpectLedgerAtBaseline(c.name);
    }
}

// Here the index -1 agrees with a panel that shows no frame, so there is nothing to correct and no
// answer goes out, unlike the mismatch above.
TEST_F(PanelEditTest, NoFrameShownAndNoIndexChangesNothingAndSendsNothing) {
    session.panel().SendNoSelection();
    TakeSent();
    Deliver(kUpdateClicked, UpdatePayload("77", "-1").c_str());
    EXPECT_TRUE(session.app().alerts().empty());
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(frames()[0].GetFrameId(), "5");
}

// The payload asks for index 0 of a list that no longer holds a frame. The answer therefore has no
// added row, only the cleared list and an empty frame with item -1.
TEST_F(PanelEditTest, AValidIdentifierWithAnEmptyListChangesNothing) {
    session.editor().Delete(host::ArtIdOf(frames()[0].groupArt));
    Rebuild();
    ASSERT_TRUE(frames().empty());
    Deliver(kUpdateClicked, UpdatePayload("77").c_str());
    EXPECT_TRUE(session.app().alerts().empty());
    EXPECT_EQ(TakeSent(),
              (std::vector<std::string>{
                  PanelType(kClearList) + "|<payload><visible>0</visible></payload>",
                  PanelType(kUpdatePanel) +
                      "|<payload><item>-1</item><ID></ID><locx>0</locx><locy>0</locy><width>0"
                      "</width><height>0</height><visible>1</visible></payload>",
              }))
        << "the empty list again, and no frame";
    // With the same empty list, an empty ID does raise its alert: the identifier is judged before
    // the frame is looked up.
    Deliver(kUpdateClicked, UpdatePayload("").c_str());
    EXPECT_EQ(session.app().alerts(), std::vector{kEmptyAlert}) << "the check comes first";
}

// The same Update twice (Enter pressed twice before the list came back): the accepted edit
// rebuilt the frame on top of its layer, so the index names another frame the second time. That
// frame must keep its ID and rectangle.
TEST_F(PanelEditTest, ARepeatedUpdateNeverLandsOnAnotherFrame) {
    // The later frame is listed first: 6 takes index 0 and 5 moves to index 1. Its size is 260 -
    // 200 by 300 - 250, or 60 by 50. The handle lets the test read this frame's ID from the
    // document later.
    const AIArtHandle front = DrawFrame("6", {200, 300, 260, 250});
    session.editor().DeselectAll();
    Rebuild();
    ASSERT_EQ(Rows(), (std::vector<std::string>{"6: (200,300) - (60,50)", "5: (0,100) - (50,40)"}));
    session.panel().SendFrameItem(&frames()[1], 1);
    TakeSent();
    // Index 1 still names frame 5 after the first edit, because the edited frame keeps its place
    // in the list; the second delivery therefore leaves the rows as they are.
    const std::string update = UpdatePayload("5", "1", "10", "200", "30", "40");
    Deliver(kUpdateClicked, update.c_str());
    const std::vector<std::string> edited = {"6: (200,300) - (60,50)", "5: (10,200) - (30,40)"};
    ASSERT_EQ(Rows(), edited) << "the edited frame keeps its group and its place";
    TakeSent();
    Deliver(kUpdateClicked, update.c_str());
    EXPECT_EQ(FrameIdOfArt(front), "6");
    EXPECT_EQ(Rows(), edited) << "the other frame kept its ID and rectangle";
    const std::vector<std::string> sent = TakeSent();
    ASSERT_FALSE(sent.empty()) << "the panel is sent its frame again";
    EXPECT_TRUE(sent.back().starts_with(PanelType(kUpdatePanel) + "|<payload><item>1</item><ID>5"))
        << sent.back();
    // Sent at the index of that answer, an edit applies to the same frame.
    Deliver(kUpdateClicked, UpdatePayload("5", "1", "11", "200", "30", "40").c_str());
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"6: (200,300) - (60,50)", "5: (11,200) - (30,40)"}));
    EXPECT_EQ(FrameIdOfArt(front), "6");
    EXPECT_TRUE(session.app().alerts().empty());
}

// A negative size runs the other way from the given corner, and the row shows the normalised
// result. Width -50 from x 100 covers 50 to 100, so the left edge becomes 50; height -10 from y 0
// runs up to 10, so the top becomes 10. Text that is no number counts as 0, and 12.5 keeps its
// fraction.
TEST_F(PanelEditTest, TheRectangleRunsRightAndDownFromTheCornerWhateverTheSigns) {
    const struct {
        const char* name;
        const char* x;
        const char* y;
        const char* width;
        const char* height;
        const char* row;
    } cases[] = {
        {"plain", "10", "200", "30", "40", "8: (10,200) - (30,40)"},
        {"negative width", "100", "20", "-50", "10", "8: (50,20) - (50,10)"},
        {"negative height", "0", "0", "10", "-10", "8: (0,10) - (10,10)"},
        {"zero height", "5", "5", "20", "0", "8: (5,5) - (20,0)"},
        {"empty and junk are zero", "", "abc", "12.5", "7", "8: (0,0) - (12.5,7)"},
    };
    for (const auto& c : cases) {
        Deliver(kUpdateClicked, UpdatePayload("8", "0", c.x, c.y, c.width, c.height).c_str());
        ASSERT_EQ(Rows().size(), 1u) << c.name;
        EXPECT_EQ(Rows()[0], c.row) << c.name;
        EXPECT_TRUE(session.app().alerts().empty()) << c.name;
        Rebuild();
    }
}

TEST_F(PanelEditTest, AnAcceptedEditSelectsTheFrameAndRebuildsTheList) {
    Deliver(kUpdateClicked, UpdatePayload("42").c_str());
    ASSERT_EQ(frames().size(), 1u);
    // Taken after the edit, since the edit rebuilds the list and a reference from before could
    // refer to a frame that is gone.
    const LayoutFrame& frame = frames()[0];
    EXPECT_EQ(frame.GetFrameId(), "42");
    EXPECT_EQ(FrameIdOfArt(frame.groupArt), "42") << "stored in the document";
    EXPECT_EQ(art(frame.groupArt).selectedLeafCount(), art(frame.groupArt).leafCount());
    EXPECT_EQ(TakeSent(),
              (std::vector<std::string>{
                  PanelType(kClearList) + "|<payload><visible>0</visible></payload>",
                  PanelType(kAddFrame) + "|<payload><zorlat>42: (10,200) - (30,40)</zorlat>"
                                         "<visible>1</visible></payload>",
                  PanelType(kUpdatePanel) +
                      "|<payload><item>0</item><ID>42</ID><locx>10</locx><locy>200</locy>"
                      "<width>30</width><height>40</height><visible>1</visible></payload>",
              }))
        << "the answer: the list, and the frame where it now stands";
    EXPECT_EQ(session.panel().editId, "42") << "the received values stay";
    EXPECT_EQ(session.panel().editWidth, 30);
}

TEST_F(PanelEditTest, TheWorkHappensInsideTheContextWithTheTextsSetFirst) {
    session.faults().SetTracing(true);
    Deliver(kUpdateClicked, UpdatePayload("12a").c_str());
    std::vector<std::string> order;
    // Calls outside these four are skipped, so the test fixes only their relative order and leaves
    // other host calls free to change.
    for (const std::string& call : session.faults().Trace())
        if (call == "AI Context Suite/PushAppContext" || call == "AI Context Suite/PopAppContext" ||
            call == "AI Undo Suite/SetUndoTextUS" || call == "AI User Suite/MessageAlert")
            order.push_back(call);
    EXPECT_EQ(order, (std::vector<std::string>{
                         "AI Context Suite/PushAppContext", "AI Undo Suite/SetUndoTextUS",
                         "AI User Suite/MessageAlert", "AI Context Suite/PopAppContext"}));
    EXPECT_TRUE(session.TakePosted().empty()) << "an edit posts nothing";
}

TEST_F(PanelEditTest, TheUpdateClearsTheIdentifierFirst) {
    // 5 is a valid ID and the payload below has no ID element. Without the clearing, this leftover
    // would pass the check and the edit would be applied under it.
    session.panel().editId = "5";
    Deliver(kUpdateClicked, "<payload><item>0</item></payload>");
    EXPECT_EQ(session.app().alerts(), std::vector{kEmptyAlert});
    EXPECT_EQ(transaction().undoText, u"Undo UpdateObjects") << "even though it is refused";
}

// A host error during an edit must not escape the event listener: it is counted and its code kept.
// The first two cases fail before the undo texts are set, the third after, which the flag records.
TEST_F(PanelEditTest, AHostFailureStopsTheEditAndStaysInsideTheListener) {
    constexpr AIErr kInjected = AI_FOURCC('F', 'A', 'I', 'L');
    const struct {
        const char* suite;
        const char* function;
        bool undoTextsSet;
    } cases[] = {
        {"AI Unicode String Suite", "NewFromPlatform", false},
        {"AI Context Suite", "PushAppContext", false},
        {"AI User Suite", "MessageAlert", true},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.suite) + "/" + c.function;
        // Ending the open transaction drops the texts of earlier edits, so undoText shows only
        // what this delivery set.
        session.app().interaction().transactions().End(session.app().documents());
        const int64_t contained = HtmlUIController::ContainedListenerFailures();
        session.faults().FailFunction(c.suite, c.function, 1, kInjected);
        // The empty ID leads to an alert, which the MessageAlert case needs in order to fail.
        Deliver(kUpdateClicked, UpdatePayload("").c_str());
        session.faults().Clear();
        EXPECT_EQ(HtmlUIController::ContainedListenerFailures(), contained + 1) << where;
        EXPECT_EQ(HtmlUIController::LastContainedListenerFailure(), kInjected) << where;
        EXPECT_EQ(transaction().undoText.empty(), !c.undoTextsSet) << where;
        EXPECT_TRUE(session.app().contextStack().empty()) << where << ": the context was left";
        EXPECT_TRUE(TakeSent().empty()) << where;
        ExpectLedgerAtBaseline(where);
    }
}

// An edit whose new ID was written but whose artwork could not be rebuilt was left half done:
// the frame showed the new ID in its old place, neither what the user had nor what was asked.
TEST_F(PanelEditTest, AFailureWhileApplyingLeavesTheFrameAsItWas) {
    session.faults().FailFunction("AI Text Frame Suite", "NewPointText", 1,
                                  AI_FOURCC('F', 'A', 'I', 'L'));
    Deliver(kUpdateClicked, UpdatePayload("9").c_str());
    session.faults().Clear();
    EXPECT_EQ(FrameIdOfArt(frames()[0].groupArt), "5");
    // The ID is also the artwork's name, so both must be back at 5.
    EXPECT_EQ(session.document().FindArt(host::ArtIdOf(frames()[0].groupArt))->name(), u"5");
    EXPECT_TRUE(session.app().alerts().empty()) << "nothing is shown";
    EXPECT_TRUE(TakeSent().empty()) << "the list was not rebuilt";
    // The panel's rows could not show a half-applied edit before this, as nothing was sent; the
    // rebuild makes them reflect the document again.
    Rebuild();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"5: (0,100) - (50,40)"}));
}

}  // namespace
}  // namespace panel_test
