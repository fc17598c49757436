// Panel payloads arrive in the platform encoding and are read through a host string, so that
// an ID typed in Japanese survives a Shift-JIS code page as well as UTF-8.
#include <gtest/gtest.h>

#include "HostHandles.h"
#include "HostSession.h"
#include "hostcall/Errors.h"
#include "ui/PanelMessages.h"

// The entry point is compiled into the test program; the fixture passes its address to the host
// session.
extern "C" AIErr PluginMain(const char* caller, const char* selector, void* message) noexcept;

namespace {

using zorlat::panel::PanelPayload;

// Each entry holds the same payload in another encoding, which is why the tests can expect one set
// of UTF-16 values for both.
struct Encoding {
    const char* name;
    host::os::CodePage page;
    const char*
        payload;  // "<payload><ID>レイアウト&amp;枠</ID><locx>12.5</locx><item></item></payload>"
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const Encoding& encoding, std::ostream* out) { *out << encoding.name; }

const Encoding kEncodings[] = {
    {"Utf8", host::os::CodePage::kUtf8,
     "<payload><ID>レイアウト&amp;枠</ID><locx>12.5</locx><item></item></payload>"},
    {"ShiftJis", host::os::CodePage::kShiftJis,
     "<payload><ID>\x83\x8c\x83\x43\x83\x41\x83\x45\x83\x67&amp;\x98\x67</ID><locx>12.5</locx>"
     "<item></item></payload>"},
};

class PanelPayloadTest : public ::testing::TestWithParam<Encoding> {
  protected:
    void SetUp() override { ASSERT_EQ(session.Startup(), kNoErr); }
    // Quitting comes first, since what the plug-in holds while running would otherwise count as
    // left over.
    void TearDown() override {
        session.Quit();
        EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
    }
    zorlat_test::HostSession session{PluginMain, GetParam().page};
};

TEST_P(PanelPayloadTest, ValuesAreReadInThePlatformEncoding) {
    // Compared again while the payload still exists, so a string held until its destructor would
    // show.
    const int64_t stringsBefore = session.ledger().Outstanding(host::LedgerKind::kUnicodeString);
    PanelPayload payload(GetParam().payload);
    EXPECT_EQ(payload.Value("ID"), u"レイアウト&枠");
    EXPECT_EQ(payload.Value("locx"), u"12.5");
    EXPECT_EQ(payload.Value("item"), u"");
    EXPECT_EQ(payload.Value("width"), u"") << "absent";
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kUnicodeString), stringsBefore)
        << "the payload keeps no host string";
}

TEST_P(PanelPayloadTest, ANullOrFailedPayloadHasDefinedAnswers) {
    EXPECT_TRUE(PanelPayload(nullptr).Text().empty());
    // Set only after the null payload was made, so the failure hits the conversion of the real
    // one.
    session.faults().FailFunction("AI Unicode String Suite", "NewFromPlatform", 1,
                                  AI_FOURCC('N', 'O', 'S', 'T'));
    EXPECT_THROW(PanelPayload{GetParam().payload}, ai::Error)
        << "a listener contains this; the payload itself does not hide it";
}

// The names become part of the test names, so they must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(CodePages, PanelPayloadTest, ::testing::ValuesIn(kEncodings),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
