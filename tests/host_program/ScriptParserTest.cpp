// Lines into words and words into numbers: what a script may hold and what it may not.
#include <gtest/gtest.h>

#include <cmath>

#include "ScriptCommands.h"
#include "ScriptParser.h"

namespace {

using host::program::ParseInteger;
using host::program::ParseLine;
using host::program::ParseNumber;
using host::program::Word;

// One accepted line and the words it must split into. The words are in the marked form that
// Spelled returns, so a quoted word has an opening '"' and no closing one: layer "" is expected as
// layer and a lone '"'.
struct LineCase {
    const char* name;
    std::string text;
    std::vector<std::string> words;  // quoted words written with a leading '"'
    // Test failures print the case by its name. Without this, GoogleTest would fall back on a dump
    // of the struct's raw bytes.
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

// Folds the quoted flag into the text, so that one comparison of string lists checks both. A bare
// 10 gives 10 and a quoted "10" gives "10 with its leading mark, so the two cannot be mistaken for
// each other.
std::vector<std::string> Spelled(const std::vector<Word>& words) {
    std::vector<std::string> spelled;
    for (const Word& word : words) spelled.push_back((word.quoted ? "\"" : "") + word.text);
    return spelled;
}

class WellFormedLine : public testing::TestWithParam<LineCase> {};

// The line number 7 is arbitrary and must come back unchanged in the result. ParseLine gets no
// third argument here, so no part of the line may be kept raw and rest must stay unset. A blank or
// comment-only line is still a success, with no words in it.
TEST_P(WellFormedLine, SplitsIntoWords) {
    const LineCase& c = GetParam();
    auto parsed = ParseLine(c.text, 7);
    // ASSERT and not EXPECT, because the checks below read through parsed.line, which is unset
    // when the line was refused.
    ASSERT_TRUE(parsed.line) << parsed.error;
    EXPECT_EQ(parsed.line->number, 7);
    EXPECT_EQ(Spelled(parsed.line->words), c.words);
    EXPECT_FALSE(parsed.line->rest);
}

// The lambda at the end makes the case name part of the test name, so names must be unique and
// hold just ASCII letters, digits and underscores. Inside quotes, a backslash escapes a quote or
// another backslash; before any other character, as in a\nb, it stays in the text. A # starts a
// comment even directly after a word or a closing quote, but is plain text between quotes.
INSTANTIATE_TEST_SUITE_P(
    Lines, WellFormedLine,
    testing::Values(
        LineCase{"Empty", "", {}}, LineCase{"BlanksOnly", " \t  ", {}},
        LineCase{"CommentOnly", "# rect 1 2 3 4", {}},
        LineCase{"CommandAndNumbers", "rect 10 -20.5 +30 .5", {"rect", "10", "-20.5", "+30", ".5"}},
        LineCase{"TabsAndRuns", "\tdrag  1\t2   3 4\t", {"drag", "1", "2", "3", "4"}},
        LineCase{"TrailingComment", "click 1 2 # on the canvas", {"click", "1", "2"}},
        LineCase{"CommentRightAfterWord", "click 1 2#x", {"click", "1", "2"}},
        LineCase{"CarriageReturn", "new\r", {"new"}},
        LineCase{"QuotedTitle", "layer \"Front art\" hidden", {"layer", "\"Front art", "hidden"}},
        LineCase{"QuotedEmpty", "layer \"\"", {"layer", "\""}},
        LineCase{"QuotedHashIsText", "layer \"a # b\"", {"layer", "\"a # b"}},
        LineCase{"QuotedEscapes", R"(layer "say \"hi\" \\ ok")", {"layer", R"("say "hi" \ ok)"}},
        LineCase{"BackslashOtherwiseKept", R"(layer "a\nb")", {"layer", R"("a\nb)"}},
        LineCase{"QuotedThenComment", "layer \"x\"# note", {"layer", "\"x"}},
        LineCase{"Utf8Title", "layer \"レイヤー\"", {"layer", "\"レイヤー"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A refused line with a fragment of the expected message. Matching a fragment leaves the rest of
// the wording free to change.
struct BadLineCase {
    const char* name;
    std::string text;
    std::string error;  // a piece of the message
    friend void PrintTo(const BadLineCase& c, std::ostream* os) { *os << c.name; }
};

class MalformedLine : public testing::TestWithParam<BadLineCase> {};

// A refusal has two halves: no line is returned, and the error says why. parsed.error is printed
// on a mismatch so that the actual message can be seen.
TEST_P(MalformedLine, IsRefusedWithAReason) {
    const BadLineCase& c = GetParam();
    auto parsed = ParseLine(c.text, 1);
    EXPECT_FALSE(parsed.line);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
}

// Columns count from 1: in layer "Front the quote is the seventh character, hence column 7. The
// zero byte case gives the length 5 explicitly, since a string built from the bare literal would
// end at "new". The last case is one character over kMaxLineLength, the shortest line that must be
// refused for its length.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedLine,
    testing::Values(
        BadLineCase{"UnclosedQuote", "layer \"Front", "column 7 has no closing quote"},
        BadLineCase{"EscapedClosingQuote", R"(layer "a\")", "no closing quote"},
        BadLineCase{"QuoteInsideWord", "layer ab\"c\"", "a quote inside the word ab\""},
        BadLineCase{"WordGluedToQuote", "layer \"ab\"cd", "must be followed by a blank"},
        BadLineCase{"ZeroByte", std::string("new\0x", 5), "zero byte"},
        BadLineCase{"TooLong", std::string(host::program::kMaxLineLength + 1, 'a'), "too long"}),
    [](const auto& test) { return std::string(test.param.name); });

// With RestIsRaw, panel raw takes one more word and keeps what follows as text. The # and the
// unpaired quote in the payload would otherwise start a comment and an unclosed quoted word. The
// blanks before and after the payload are dropped; those inside it stay.
TEST(RawRest, PanelRawKeepsTheRestAsItStands) {
    auto parsed = ParseLine("panel raw ZorlatItemSelect  <payload># \"x</payload>  ", 3,
                            host::program::RestIsRaw);
    ASSERT_TRUE(parsed.line) << parsed.error;
    EXPECT_EQ(Spelled(parsed.line->words),
              (std::vector<std::string>{"panel", "raw", "ZorlatItemSelect"}));
    EXPECT_EQ(parsed.line->rest, "<payload># \"x</payload>");
}

// The first word is panel here too, so it is not enough to make the rest raw: hide is split as
// usual, its comment is removed and rest stays unset.
TEST(RawRest, OtherCommandsAreTokenizedWhole) {
    auto parsed = ParseLine("panel hide true # comment", 3, host::program::RestIsRaw);
    ASSERT_TRUE(parsed.line);
    EXPECT_EQ(Spelled(parsed.line->words), (std::vector<std::string>{"panel", "hide", "true"}));
    EXPECT_FALSE(parsed.line->rest);
}

// A raw command without a payload has a rest that is present but empty. That differs from the
// unset rest of an ordinary command, which would not compare equal to "".
TEST(RawRest, NoPayloadIsEmptyText) {
    auto parsed = ParseLine("panel raw ZorlatPanelReady", 1, host::program::RestIsRaw);
    ASSERT_TRUE(parsed.line);
    EXPECT_EQ(parsed.line->rest, "");
}

// A text and the number it stands for, or nullopt when the text must be refused.
struct NumberCase {
    const char* text;
    std::optional<double> value;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << '\'' << c.text << '\''; }
};

class Numbers : public testing::TestWithParam<NumberCase> {};

TEST_P(Numbers, ReadAsDecimal) {
    const NumberCase& c = GetParam();
    std::optional<double> value = ParseNumber(c.text);
    // Compares first whether there is a value at all, and stops on a mismatch, so that both
    // optionals are known to be filled before they are read below.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << "'" << c.text << "'";
    if (value) {
        EXPECT_EQ(*value, *c.value) << "'" << c.text << "'";
        // -0.0 == 0.0 is true, so the comparison above cannot tell "-0" from "0"; the sign bit
        // can.
        EXPECT_EQ(std::signbit(*value), std::signbit(*c.value)) << "'" << c.text << "'";
    }
}

// A digit is needed on at least one side of the point: ".5" and "7." are read, "." is not. One
// sign may lead. Exponents, hexadecimal, inf, nan, a decimal comma, surrounding blanks and
// full-width digits are refused, although some general number readers accept several of these.
INSTANTIATE_TEST_SUITE_P(
    Texts, Numbers,
    testing::Values(NumberCase{"0", 0.0}, NumberCase{"12", 12.0}, NumberCase{"-3.5", -3.5},
                    NumberCase{"+0.25", 0.25}, NumberCase{".5", 0.5}, NumberCase{"7.", 7.0},
                    NumberCase{"-0", -0.0}, NumberCase{"0012.50", 12.5},
                    NumberCase{"123456789.125", 123456789.125}, NumberCase{"", std::nullopt},
                    NumberCase{"-", std::nullopt}, NumberCase{".", std::nullopt},
                    NumberCase{"1e3", std::nullopt}, NumberCase{"1.2.3", std::nullopt},
                    NumberCase{"--1", std::nullopt}, NumberCase{"+-1", std::nullopt},
                    NumberCase{" 1", std::nullopt}, NumberCase{"1 ", std::nullopt},
                    NumberCase{"0x10", std::nullopt}, NumberCase{"inf", std::nullopt},
                    NumberCase{"nan", std::nullopt}, NumberCase{"1,5", std::nullopt},
                    NumberCase{"１２", std::nullopt}));

// A double ends near 1.8e308. 400 nines are about 1e400 and must be refused instead of becoming
// infinity, while 300 nines are about 1e300 and still fit.
TEST(Numbers, TooLargeToHoldIsRefused) {
    EXPECT_FALSE(ParseNumber(std::string(400, '9')));
    EXPECT_TRUE(ParseNumber(std::string(300, '9')));
}

// The range is inclusive at the top, as 2147483647 with INT32_MAX as its maximum shows. nullopt
// stands for a text that is no integer as well as for one outside the range.
struct IntegerCase {
    const char* text;
    int64_t min;
    int64_t max;
    std::optional<int64_t> value;
    friend void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '\'' << c.text << '\''; }
};

class Integers : public testing::TestWithParam<IntegerCase> {};

TEST_P(Integers, ReadWithinTheirRange) {
    const IntegerCase& c = GetParam();
    EXPECT_EQ(ParseInteger(c.text, c.min, c.max), c.value) << "'" << c.text << "'";
}

// "4.0" is refused although its value is whole, because a point is not part of an integer. The 23
// nines do not fit in 64 bits and must not wrap round into the range. INT64_MIN itself is refused
// even when it is the stated minimum, so the lowest readable value lies above it.
INSTANTIATE_TEST_SUITE_P(
    Texts, Integers,
    testing::Values(IntegerCase{"4", 1, 10, 4}, IntegerCase{"+4", 1, 10, 4},
                    IntegerCase{"-2", -5, 5, -2}, IntegerCase{"0", 1, 10, std::nullopt},
                    IntegerCase{"11", 1, 10, std::nullopt}, IntegerCase{"4.0", 1, 10, std::nullopt},
                    IntegerCase{"", 0, 10, std::nullopt}, IntegerCase{"-", 0, 10, std::nullopt},
                    IntegerCase{"99999999999999999999999", 0, 10, std::nullopt},
                    IntegerCase{"-9223372036854775808", INT64_MIN, 0, std::nullopt},
                    IntegerCase{"2147483647", INT32_MIN, INT32_MAX, 2147483647},
                    IntegerCase{"2147483648", INT32_MIN, INT32_MAX, std::nullopt}));

}  // namespace
