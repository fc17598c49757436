// Localized strings: keys are UTF-8, texts are host Unicode strings, whatever the platform's
// code page.
#include <gtest/gtest.h>

#include "HostHandles.h"
#include "HostSession.h"
#include "hostcall/Errors.h"
#include "hostcall/StringTable.h"

// The entry point is linked into the test and handed to the session, so the plug-in started there
// shares its globals, such as gCurrentStringTable, with the LocaleString objects made in the
// tests.
extern "C" AIErr PluginMain(const char* caller, const char* selector, void* message) noexcept;

using zorlat_test::HostSession;

namespace {

// Comparing UTF-16 text read from the host keeps the expected values the same under every code
// page.
std::u16string HostText(HostSession& session, AIUnicodeStringRef text) {
    return host::ResolveString(session.app(), text).text;
}

class StringTableTest : public ::testing::TestWithParam<host::os::CodePage> {
  protected:
    // Start-up creates the string table, without which a LocaleString throws.
    void SetUp() override { ASSERT_EQ(session.Startup(), kNoErr); }
    // The strings of a test body are local and already destroyed here, so whatever the ledger
    // still holds after Quit is a leak.
    void TearDown() override {
        session.Quit();
        EXPECT_EQ(gCurrentStringTable, nullptr);
        EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
    }
    HostSession session{PluginMain, GetParam()};
};

TEST_P(StringTableTest, JapaneseKeyBecomesItsOwnText) {
    std::u16string units;
    std::string platform;
    {
        LocaleString text("レイアウト枠");
        units = HostText(session, text.Text());
        zorlat::UnicodeText copy = text.ToUnicode();
        // ToUnicode must give a host string of its own with equal text, not a second reference to
        // the one the LocaleString holds.
        EXPECT_NE(copy.Get(), text.Text());
        EXPECT_EQ(HostText(session, copy.Get()), units);
        platform = copy.ToPlatform();
    }
    EXPECT_EQ(units, u"レイアウト枠");
    // ToPlatform follows the host's code page, so the same text yields different bytes in the two
    // runs.
    if (GetParam() == host::os::CodePage::kShiftJis)
        EXPECT_EQ(platform, "\x83\x8c\x83\x43\x83\x41\x83\x45\x83\x67\x98\x67");
    else
        EXPECT_EQ(platform, "レイアウト枠");
}

TEST_P(StringTableTest, EmptyKeyGivesEmptyText) {
    LocaleString empty("");
    EXPECT_EQ(empty.Key(), "");
    EXPECT_EQ(HostText(session, empty.Text()), u"");
    LocaleString fromString(std::string("QUELTAR パネル"));
    EXPECT_EQ(HostText(session, fromString.Text()), u"QUELTAR パネル");
}

TEST_P(StringTableTest, TextThatCannotBeMadeThrowsTheHostCode) {
    // The count starts when the fault is set, so conversions made during start-up do not use it
    // up.
    session.faults().FailFunction("AI Unicode String Suite", "NewFromUTF8", 1,
                                  AI_FOURCC('N', 'O', 'S', 'T'));
    try {
        LocaleString text("レイアウト枠");
        FAIL() << "expected ai::Error";
    } catch (const ai::Error& error) {
        EXPECT_EQ(error.Code(), AI_FOURCC('N', 'O', 'S', 'T'));
        EXPECT_STREQ(error.what(), "AI Exception");
    }
    // The byte 0xFF cannot occur in UTF-8, so this conversion fails without any injected fault.
    EXPECT_THROW(LocaleString("\xff not UTF-8"), ai::Error);
}

INSTANTIATE_TEST_SUITE_P(CodePages, StringTableTest,
                         ::testing::Values(host::os::CodePage::kUtf8,
                                           host::os::CodePage::kShiftJis),
                         [](const auto& param) {
                             // These names become part of the test names, which may hold only
                             // letters, digits and underscores.
                             return std::string(
                                 param.param == host::os::CodePage::kUtf8 ? "Utf8" : "ShiftJis");
                         });

// The table lives from Startup to Quit, and a LocaleString made on either side of that span throws
// instead of using a null table.
TEST(StringTableLifetime, NoLocaleStringOutsideTheTablesLife) {
    HostSession session{PluginMain};
    EXPECT_THROW(LocaleString("early"), ai::Error);
    ASSERT_EQ(session.Startup(), kNoErr);
    EXPECT_NE(gCurrentStringTable, nullptr);
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kFilePath), 1) << "the table's path";
    ASSERT_EQ(session.Quit(), kNoErr);
    EXPECT_THROW(LocaleString("late"), ai::Error);
}

TEST(StringTableLifetime, TableWithoutAPathStillWorks) {
    HostSession session{PluginMain};
    session.faults().FailFunction("AI File Path Suite", "NewFromFileSpec", 1,
                                  AI_FOURCC('N', 'P', 'T', 'H'));
    ASSERT_EQ(session.Startup(), kNoErr);
    {
        LocaleString text("Zorlat");
        EXPECT_EQ(HostText(session, text.Text()), u"Zorlat");
    }
    // No path was made, so none is held, yet the lookup above succeeded: the path is optional for
    // the table.
    EXPECT_EQ(session.ledger().Outstanding(host::LedgerKind::kFilePath), 0);
    ASSERT_EQ(session.Quit(), kNoErr);
    EXPECT_EQ(session.ledger().Outstanding(), 0) << session.ledger().Describe();
}

}  // namespace
