// The recording's words read back by the script's own reader as what was recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ScriptCommands.h"
#include "ScriptParser.h"
#include "SessionRecorder.h"

namespace {

using host::program::ParseLine;
using host::program::ParseNumber;
using host::serve::ScriptNumber;
using host::serve::ScriptWord;
using host::serve::SessionRecorder;

// What SessionRecorder and its helpers write is handed to ParseNumber and ParseLine, the functions
// that read scripts, and must come back unchanged. The first two tests check single numbers and
// words. The other two record a session, with Begin first, then answers and commands, and inspect
// the text that Script returns.
TEST(SessionRecorder, NumbersReadBackToTheSameDouble) {
    const double values[] = {0,       -0.0,       1,     -12.5, 199.99998474121094,
                             0.1,     1e-9,       1e7,   -1e7,  0.8535714285714285,
                             1.0 / 3, 123456.789, 5e-324};
    for (double value : values) {
        const std::string text = ScriptNumber(value);
        const std::optional<double> read = ParseNumber(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, value) << text;
        // -0.0 == 0.0 holds, so a lost sign would pass the comparison above.
        EXPECT_EQ(std::signbit(*read), std::signbit(value)) << text;
    }
}

TEST(SessionRecorder, WordsReadBackAsOneWordWithTheSameText) {
    const std::string words[] = {
        "second.zdoc", "AI Art Suite/SetArtName", "", "a#b", "say \"hi\"", "back\\slash", "\"",
        "タブ\tと"};
    for (const std::string& word : words) {
        // The word follows a command, so it must come back as the second of exactly two words.
        // That also catches an empty word that vanishes and a blank or # that splits or cuts the
        // text.
        const auto parsed = ParseLine("open " + ScriptWord(word), 1);
        ASSERT_TRUE(parsed.line) << word << ": " << parsed.error;
        ASSERT_EQ(parsed.line->words.size(), 2u) << word;
        EXPECT_EQ(parsed.line->words[1].text, word);
    }
}

TEST(SessionRecorder, AnswersComeBeforeTheActionAndRawTextStaysAsItStands) {
    SessionRecorder recorder;
    recorder.Begin({"open start.zdoc"});
    recorder.Answered(true);
    recorder.Answered(false);
    recorder.Command({"release", "1", "2"});
    recorder.Command({"panel", "raw", "ZorlatHideAllClicked"},
                     "<payload><hide>true</hide></payload>");
    // A script holds one command per line, so this text and the next cannot be written so that
    // they read back the same. Each leaves a # line in its place, naming the command without its
    // text.
    recorder.Command({"panel", "raw", "X"}, "two\nlines");
    recorder.Command({"panel", "raw", "X"}, " blank before");
    const std::string script = recorder.Script();
    // The script's first line is skipped and not compared.
    const std::string lines = script.substr(script.find('\n') + 1);
    EXPECT_EQ(lines,
              "open start.zdoc\nanswer yes\nanswer no\nrelease 1 2\n"
              "panel raw ZorlatHideAllClicked <payload><hide>true</hide></payload>\n"
              "# not replayable (text on more than one line or with blanks at its ends): "
              "panel raw X\n"
              "# not replayable (text on more than one line or with blanks at its ends): "
              "panel raw X\n");
    // RestIsRaw makes the reader hand over everything after the panel message's name as one piece
    // in rest, instead of splitting it into words.
    const auto raw =
        ParseLine("panel raw ZorlatHideAllClicked <payload><hide>true</hide></payload>", 1,
                  host::program::RestIsRaw);
    ASSERT_TRUE(raw.line);
    EXPECT_EQ(raw.line->rest, "<payload><hide>true</hide></payload>");
}

TEST(SessionRecorder, StopsAtItsBoundAndSaysSo) {
    SessionRecorder recorder;
    recorder.Begin({"new"});
    // Ten commands more than the bound, besides the line given to Begin, so the count must stop at
    // kMaxLines exactly.
    for (size_t i = 0; i < SessionRecorder::kMaxLines + 10; ++i)
        recorder.Command({"hover", "1", "1"});
    EXPECT_EQ(recorder.lines(), SessionRecorder::kMaxLines);
    const std::string script = recorder.Script();
    EXPECT_NE(script.find("# the recording stopped here"), std::string::npos);
}

}  // namespace
