// The stand-in host's own services: text conversions, ledger, faults, and the suites' refusal
// of bad handles.
#include <gtest/gtest.h>

#include "AIUnicodeStringSuite.h"
#include "AIUserSuite.h"
#include "CodePage.h"
#include "Faults.h"
#include "HostApp.h"
#include "HostHandles.h"
#include "HostSuitesFixture.h"
#include "Ledger.h"
#include "SPBlocksSuite.h"
#include "StandInSuites.h"
#include "Utf.h"

namespace {

// Pins down the host behaviour that other tests rely on. The conversion, ledger and fault tests
// call those services directly, with objects of their own. The HostSuites tests go through
// function tables acquired from the app, where errors come back as codes and the caller has to
// dispose of strings and free blocks. Conversions are checked in both directions, since text
// crosses between UTF-8, UTF-16 and the platform code page.
TEST(Utf, DecodesValidAndRefusesMalformedUtf8) {
    EXPECT_EQ(host::Utf8ToUtf16("A\xc3\xa9\xe6\x9e\xa0\xf0\x9f\x98\x80"),
              std::u16string(u"A\u00e9\u67a0\U0001F600"));
    // Some of these decode arithmetically but are still forbidden: C0 AF is a two-byte form of
    // '/', ED A0 80 would be U+D800, and F4 90 80 80 would be U+110000.
    const char* malformed[] = {
        "\xc3",              // truncated
        "\xe6\x9e",          // truncated
        "\xc0\xaf",          // overlong
        "\xed\xa0\x80",      // surrogate
        "\xf4\x90\x80\x80",  // beyond U+10FFFF
        "\x80",              // lone continuation
        "\xff",
    };
    for (const char* bytes : malformed) EXPECT_FALSE(host::Utf8ToUtf16(bytes)) << bytes;
    EXPECT_EQ(host::Utf16ToUtf8(u"\U0001F600\u67a0"), "\xf0\x9f\x98\x80\xe6\x9e\xa0");
    EXPECT_EQ(host::Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
}

TEST(CodePage, ShiftJisAndUtf8BothWays) {
    using host::os::CodePage;
    // Six characters of two bytes each. Several second bytes, such as 0x43 and 0x41, are also
    // ASCII letters, so the decoder must consume them together with their lead byte.
    const std::string sjis = "\x83\x8c\x83\x43\x83\x41\x83\x45\x83\x67\x98\x67";
    EXPECT_EQ(host::os::PlatformToUtf16(sjis, CodePage::kShiftJis), u"レイアウト枠");
    EXPECT_EQ(host::os::Utf16ToPlatform(u"レイアウト枠", CodePage::kShiftJis), sjis);
    EXPECT_EQ(host::os::Utf16ToPlatform(u"レイアウト枠", CodePage::kUtf8), "レイアウト枠");
    EXPECT_EQ(host::os::Utf16ToPlatform(u"A\u00e9B", CodePage::kShiftJis), "A?B")
        << "a character the code page lacks, not a look-alike";
#if !defined(_WIN32)
    // The emoji is two UTF-16 units, and replacing unit by unit would give two question marks.
    EXPECT_EQ(host::os::Utf16ToPlatform(u"A\U0001F600B", CodePage::kShiftJis), "A?B")
        << "one replacement for a whole surrogate pair";
#endif
    EXPECT_EQ(host::os::PlatformToUtf16("123 abc", CodePage::kShiftJis), u"123 abc");
}

TEST(Ledger, CountsPerObjectAndKind) {
    host::Ledger ledger;
    // Only the addresses are used, as keys; the values play no part.
    int a = 0, b = 0;
    ledger.Open(host::LedgerKind::kBlock, &a, "a");
    // Opening the same object again adds to its count, so it takes two closes to settle it. With b
    // this makes the 3 outstanding.
    ledger.Open(host::LedgerKind::kBlock, &a);
    ledger.Open(host::LedgerKind::kUnicodeString, &b, "b");
    EXPECT_EQ(ledger.Count(host::LedgerKind::kBlock, &a), 2);
    EXPECT_FALSE(ledger.IsOpen(host::LedgerKind::kBlock, &b)) << "kinds are kept apart";
    EXPECT_EQ(ledger.Outstanding(), 3);
    EXPECT_TRUE(ledger.Close(host::LedgerKind::kBlock, &a));
    EXPECT_TRUE(ledger.Close(host::LedgerKind::kBlock, &a));
    EXPECT_FALSE(ledger.Close(host::LedgerKind::kBlock, &a)) << "released once too often";
    // a is fully closed and the surplus close left no trace, so only b is listed, under the label
    // it was opened with.
    EXPECT_EQ(ledger.Describe(), "unicode string b x1\n");
}

TEST(Faults, NthCallOnceOrFromThenOn) {
    host::Faults faults;
    static const host::CallSite kSite("Test Suite", "Call");
    static const host::CallSite kOther("Test Suite", "Other");
    const AIErr code = AI_FOURCC('F', 'A', 'I', 'L');
    // Armed for the second call of one function in kOnce mode, so the third call succeeds again.
    faults.FailFunction("Test Suite", "Call", 2, code, host::FaultMode::kOnce);
    EXPECT_EQ(faults.Check(kSite), kNoErr);
    EXPECT_EQ(faults.Check(kOther), kNoErr) << "other functions count on their own";
    EXPECT_EQ(faults.Check(kSite), code);
    EXPECT_EQ(faults.Check(kSite), kNoErr);

    faults.Clear();
    // Counting starts afresh after Clear: the next call is number 1, although this function has
    // been called three times already.
    faults.FailFunction("Test Suite", "Call", 1, code, host::FaultMode::kFromThenOn);
    EXPECT_EQ(faults.Check(kSite), code);
    EXPECT_EQ(faults.Check(kSite), code);
    EXPECT_EQ(faults.Check(kOther), kNoErr);

    faults.Clear();
    faults.FailCall(3, code, host::FaultMode::kOnce);
    EXPECT_EQ(faults.Check(kOther), kNoErr);
    EXPECT_EQ(faults.Check(kSite), kNoErr);
    EXPECT_EQ(faults.Check(kOther), code) << "the third call of any function";
    EXPECT_EQ(faults.Check(kSite), kNoErr);
    // Clear drops the rules but not the totals. The three rounds injected 1, 2 and 1 faults, and
    // kSite was checked 3, 2 and 2 times, which makes 7.
    EXPECT_EQ(faults.Injected(), 4);
    EXPECT_EQ(faults.Calls("Test Suite", "Call"), 7);
}

TEST_F(HostSuites, BasicSuiteRefusesUnknownNamesAndVersions) {
    const void* table = nullptr;
    EXPECT_EQ(app.basicSuite()->AcquireSuite("No Such Suite", 1, &table), kSuiteNotFoundErr);
    // A known name with a wrong version has an error of its own, distinct from an unknown name.
    EXPECT_EQ(app.basicSuite()->AcquireSuite(kAIUnicodeStringSuite, 7, &table), kSuiteVersionErr);
    EXPECT_EQ(app.basicSuite()->AcquireSuite(nullptr, 7, &table), kBadParameterErr);
    EXPECT_EQ(app.basicSuite()->ReleaseSuite(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion),
              kBadParameterErr)
        << "released without an acquisition";
    // Suites that nothing implements yet are still served, and counted.
    EXPECT_EQ(app.basicSuite()->AcquireSuite("ATE TextRange Suite", 1, &table), kNoErr);
    // Exactly one, so the refused requests above were not counted as acquisitions.
    EXPECT_EQ(app.ledger().Outstanding(host::LedgerKind::kSuite), 1);
    EXPECT_EQ(app.basicSuite()->ReleaseSuite("ATE TextRange Suite", 1), kNoErr);
}

TEST_F(HostSuites, DisposedAndForeignHandlesGetAnErrorCode) {
    auto* strings =
        Acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    auto* blocks = Acquire<SPBlocksSuite>(kSPBlocksSuite, kSPBlocksSuiteVersion);
    AIUnicodeStringRef text = nullptr;
    ASSERT_EQ(strings->NewFromUTF8("abc", 3, &text), kNoErr);
    ASSERT_EQ(strings->Dispose(text), kNoErr);
    size_t length = 0;
    // The handle's value is unchanged after Dispose. The host has to recognise it as no longer
    // live and report that.
    EXPECT_EQ(strings->Length(text, &length), kBadHandleErr) << "disposed";
    EXPECT_EQ(strings->Dispose(text), kBadHandleErr) << "disposed twice";
    // The address of a local variable is a valid pointer that the host never handed out.
    int foreign = 0;
    EXPECT_EQ(strings->Length(reinterpret_cast<AIUnicodeStringRef>(&foreign), &length),
              kBadHandleErr);
    EXPECT_EQ(strings->Length(nullptr, &length), kBadHandleErr);
    EXPECT_EQ(blocks->FreeBlock(&foreign), kBadHandleErr) << "not a host block";
    EXPECT_EQ(strings->NewFromUTF8("\xff", 1, &text), kBadParameterErr);
    // A null pointer with a length of 3 is refused, not read.
    EXPECT_EQ(strings->NewFromUTF8(nullptr, 3, &text), kBadParameterErr);
}

TEST_F(HostSuites, PlatformStringsFollowTheSelectedCodePage) {
    auto* strings =
        Acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    auto* blocks = Acquire<SPBlocksSuite>(kSPBlocksSuite, kSPBlocksSuiteVersion);
    const std::string sjis = "\x98\x67";  // 枠
    app.SetCodePage(host::os::CodePage::kShiftJis);
    AIUnicodeStringRef text = nullptr;
    ASSERT_EQ(strings->NewFromPlatform(sjis.data(), sjis.size(), &text), kNoErr);
    char* utf8 = nullptr;
    size_t size = 0;
    ASSERT_EQ(strings->AsUTF8(text, &utf8, &size), kNoErr);
    EXPECT_EQ(std::string(utf8, size), "枠");
    // The block carries a terminator just past the text, and size does not count it.
    EXPECT_EQ(utf8[size], '\0');
    EXPECT_EQ(blocks->FreeBlock(utf8), kNoErr);
    // The string was made under Shift-JIS and is converted after the switch. It holds characters,
    // not the original bytes, so the page selected at the time of the call decides the output.
    app.SetCodePage(host::os::CodePage::kUtf8);
    char* platform = nullptr;
    ASSERT_EQ(strings->AsPlatform(text, &platform, &size), kNoErr);
    EXPECT_EQ(std::string(platform, size), "枠");
    EXPECT_EQ(blocks->FreeBlock(platform), kNoErr);
    EXPECT_EQ(strings->Dispose(text), kNoErr);
}

}  // namespace

namespace {

TEST_F(HostSuites, NumbersBecomeTheShortestFixedTextThatReadsBack) {
    auto* user = Acquire<AIUserSuite>(kAIUserSuite, kAIUserSuiteVersion);
    auto* strings =
        Acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    struct Case {
        double value;
        int32_t precision;
        const char16_t* text;
    };
    // A precision of -1 asks for the shortest text that reads back; 0 or more fixes the number of
    // decimals, padding 7 to 7.00. 2.5 and 2.25 are exact in binary, so they are true ties and go
    // to the even digit: 2 and 2.2.
    const Case cases[] = {
        {1000000, -1, u"1000000"},
        {0.1, -1, u"0.1"},
        {-120, -1, u"-120"},
        {1.0 / 3, -1, u"0.3333333333333333"},
        {2.5, 0, u"2"},
        {2.25, 1, u"2.2"},
        {7, 2, u"7.00"},
    };
    for (const Case& c : cases) {
        AIUnicodeStringRef text = nullptr;
        ASSERT_EQ(user->NumberToText(c.value, c.precision, &text), kNoErr);
        EXPECT_EQ(host::ResolveString(app, text).text, c.text)
            << c.value << " precision " << c.precision;
        AIReal back = 0;
        ASSERT_EQ(user->TextToReal(text, &back), kNoErr);
        // Fixed decimals may lose digits, as 2.5 written \"2\" reads back as 2, so only the
        // shortest form has to return the same double.
        if (c.precision < 0) {
            EXPECT_EQ(back, c.value) << "reads back to the same double";
        }
        strings->Dispose(text);
    }
    AIUnicodeStringRef junk = nullptr;
    // The whole text has to be a number. Reading the leading 12 and ignoring the rest would count
    // as a failure.
    ASSERT_EQ(strings->NewFromUTF8("12abc", 5, &junk), kNoErr);
    AIReal value = 0;
    EXPECT_EQ(user->TextToReal(junk, &value), kBadParameterErr);
    strings->Dispose(junk);
}

}  // namespace
