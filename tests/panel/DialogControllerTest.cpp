// The size dialog's controller: the request it sends when the dialog is ready, the reading of
// the answer and the notification it posts with the answered size.
#include "PanelTestSupport.h"
#include "ui/DialogMessages.h"
#include "ui/OwnNotifiers.h"
#include "ui/ZorlatDialogController.h"

namespace panel_test {
namespace {

using namespace zorlat::dialog;

// The message type and the payload are joined by a bar, the form in which the sent messages are
// compared. Height stands before width, both with the preset of 100.
const std::string kRequest =
    DialogType(kGetParamsRequest) +
    "|<payload><default><height>100</height><width>100</width></default></payload>";

class DialogControllerTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        dialog = std::make_unique<ZorlatDialogController>(session.plugin());
        ASSERT_EQ(dialog->AddEventListeners(), kNoErr);
        // Taken after the listeners are added, so what their registration holds belongs to the
        // baseline and does not look like a leak after an answer.
        baseline = session.ledger().Totals();
    }
    void TearDown() override {
        // The listeners carry the controller's address as their context, so they have to be
        // removed before it is destroyed. The session of the base class goes last, since removal
        // still needs it.
        EXPECT_EQ(dialog->RemoveEventListeners(), kNoErr);
        dialog.reset();
        PanelTest::TearDown();
    }
    // The count of 1 says that exactly one listener took the event, even for an answer that is
    // then not posted.
    void Answer(const char* payload) {
        EXPECT_EQ(session.relay().Deliver(DialogType(kGetParamsResponse), payload), 1);
    }
    std::unique_ptr<ZorlatDialogController> dialog;
};

TEST_F(DialogControllerTest, ListenersRegisterInOrderWithTheControllerAsContext) {
    const char* names[] = {kDialogReady, kGetParamsResponse};
    for (int i = 0; i < 2; ++i) {
        auto listener = session.relay().ListenerAt(DialogType(names[i]).c_str(), 0);
        ASSERT_TRUE(listener) << names[i];
        // The context is compared with the address of the HtmlUIController part, which can differ
        // from that of the whole object if the class has other bases.
        EXPECT_EQ(listener->context, static_cast<HtmlUIController*>(dialog.get())) << names[i];
    }
    EXPECT_STREQ(dialog->ExtensionId(), kDialogExtensionId);
}

TEST_F(DialogControllerTest, EveryReadyEventGetsTheSameRequest) {
    EXPECT_EQ(dialog->cancelled, 0) << "defined before the first answer";
    EXPECT_EQ(dialog->size.height, 0);
    EXPECT_EQ(dialog->size.width, 0);
    EXPECT_EQ(session.relay().Deliver(DialogType(kDialogReady), nullptr), 1);
    // An answer of 5 by 6 between two ready events: the second request must still carry 100 by
    // 100, not the size just read.
    Answer("<payload><width>5</width><height>6</height></payload>");
    EXPECT_EQ(session.relay().Deliver(DialogType(kDialogReady), "<payload>x</payload>"), 1);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{kRequest, kRequest}))
        << "the preset, whatever was answered before";
    EXPECT_TRUE(session.app().contextStack().empty());
    // The answer in between posted a notification, which is taken here so that none is left over.
    session.TakePosted();
}

// The expected size is given as height, then width, while most payloads name the width first.
struct AnswerCase {
    const char* name;
    const char* payload;
    bool posts;
    double height, width;
    int32_t cancelled;
};

// All cases go to one controller, so each answer must replace what the last one left. After the
// cancelled case the flag has to return to 0, and "no payload" must bring the height back from 4
// to 0.
TEST_F(DialogControllerTest, TheAnswerIsReadAndPostedUnlessCancelled) {
    // Only the exact text "true" cancels. A size that is missing or cannot be read becomes 0 and
    // stops the post, while the other one is still read: "wide" by 4 gives width 0, height 4 and
    // no post. Zero or negative numbers that can be read are posted as they are.
    const AnswerCase cases[] = {
        {"plain",
         "<payload><width>120</width><height>80</height><cancelled>false</cancelled>"
         "</payload>",
         true, 80, 120, 0},
        {"cancelled",
         "<payload><width>1</width><height>2</height><cancelled>true</cancelled>"
         "</payload>",
         false, 2, 1, 1},
        {"capital True is not a cancel",
         "<payload><width>3</width><height>4</height><cancelled>"
         "True</cancelled></payload>",
         true, 4, 3, 0},
        {"capitals",
         "<payload><width>3</width><height>4</height><cancelled>TRUE</cancelled>"
         "</payload>",
         true, 4, 3, 0},
        {"empty cancel",
         "<payload><width>3</width><height>4</height><cancelled></cancelled>"
         "</payload>",
         true, 4, 3, 0},
        {"no cancel element", "<payload><height>-4</height><width>0</width></payload>", true, -4, 0,
         0},
        {"fractions", "<payload><width>10.5</width><height>0.25</height></payload>", true, 0.25,
         10.5, 0},
        {"width not a number", "<payload><width>wide</width><height>4</height></payload>", false, 4,
         0, 0},
        {"height missing", "<payload><width>3</width></payload>", false, 0, 3, 0},
        {"width tags misordered", "<payload></width>3<width><height>4</height></payload>", false, 4,
         0, 0},
        {"no payload", nullptr, false, 0, 0, 0},
    };
    for (const AnswerCase& c : cases) {
        Answer(c.payload);
        EXPECT_EQ(dialog->size.height, c.height) << c.name;
        EXPECT_EQ(dialog->size.width, c.width) << c.name;
        EXPECT_EQ(dialog->cancelled, c.cancelled) << c.name;
        const std::vector<Posted> posted = session.TakePosted();
        // Asserted rather than expected, because the checks below index the first entry.
        ASSERT_EQ(posted.size(), c.posts ? 1u : 0u) << c.name;
        if (c.posts) {
            EXPECT_EQ(posted[0].type, kZorlatDialogApplyNotifier) << c.name;
            // The notification carries a pointer to the controller's own size, not a copy. A
            // receiver that needs the numbers later must copy them, as the next answer overwrites
            // them.
            EXPECT_EQ(posted[0].data, &dialog->size) << c.name;
            EXPECT_EQ(posted[0].values, (std::vector<double>{c.height, c.width}))
                << c.name << ": height, then width";
        }
        EXPECT_TRUE(TakeSent().empty()) << c.name;
        EXPECT_TRUE(session.app().contextStack().empty()) << c.name;
        ExpectLedgerAtBaseline(c.name);
    }
}

TEST_F(DialogControllerTest, TwoAnswersInARowPostTwice) {
    Answer("<payload><width>200</width><height>50</height></payload>");
    Answer("<payload><width>30</width><height>40</height></payload>");
    // Taken only after both answers. The first entry still shows 50 and 200 although the size now
    // holds 40 and 30, so the recorded values date from the moment of posting.
    const std::vector<Posted> posted = session.TakePosted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].values, (std::vector<double>{50, 200}));
    EXPECT_EQ(posted[1].values, (std::vector<double>{40, 30}));
}

TEST_F(DialogControllerTest, BothListenersWorkInsideTheContext) {
    session.faults().SetTracing(true);
    EXPECT_EQ(session.relay().Deliver(DialogType(kDialogReady), nullptr), 1);
    Answer("<payload><width>1</width><height>1</height></payload>");
    std::vector<std::string> order;
    // The trace is cut down to the calls whose order matters: context push and pop, number
    // conversion and the notification.
    for (const std::string& call : session.faults().Trace())
        if (call.rfind("AI Context Suite/", 0) == 0 || call == "AI Notifier Suite/Notify" ||
            call == "AI User Suite/NumberToText" || call == "AI User Suite/TextToReal")
            order.push_back(call);
    // The ready event converts two numbers to text between its push and pop. The answer converts
    // two texts to numbers and posts before its own pop, so the notification goes out while the
    // context is still in place.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "AI Context Suite/PushAppContext", "AI User Suite/NumberToText",
                         "AI User Suite/NumberToText", "AI Context Suite/PopAppContext",
                         "AI Context Suite/PushAppContext", "AI User Suite/TextToReal",
                         "AI User Suite/TextToReal", "AI Notifier Suite/Notify",
                         "AI Context Suite/PopAppContext"}));
    session.TakePosted();
    TakeSent();
}

// The failure must stay inside the listener: delivery still counts one listener, nothing is
// posted, and the context pushed for the answer is popped on the way out.
TEST_F(DialogControllerTest, AHostFailureInTheAnswerPostsNothing) {
    // The counter belongs to the class and may already have risen in earlier tests, so only the
    // difference is checked.
    const int64_t contained = HtmlUIController::ContainedListenerFailures();
    session.faults().FailFunction("AI Unicode String Suite", "NewFromPlatform", 1,
                                  AI_FOURCC('F', 'A', 'I', 'L'));
    Answer("<payload><width>1</width><height>1</height></payload>");
    // Cleared before the checks so that TearDown runs against a host that answers normally again.
    session.faults().Clear();
    EXPECT_EQ(HtmlUIController::ContainedListenerFailures(), contained + 1);
    EXPECT_TRUE(session.TakePosted().empty());
    EXPECT_TRUE(session.app().contextStack().empty());
}

}  // namespace
}  // namespace panel_test
