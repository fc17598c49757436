// What a wrong script, a wrong command line and a plug-in that cannot load give: a message
// naming the place, and the documented exit status.
#include <gtest/gtest.h>

#include <fstream>

#include "HostSession.h"
#include "ProgramTestSupport.h"

namespace {

using host_program_test::RunProgram;
using host_program_test::RunScriptText;
using host_program_test::TemporaryFolder;

struct ErrorCase {
    const char* name;
    // A std::string and not a plain pointer, because one case holds a zero byte and would be cut
    // off there. That case passes its length of 4 for the same reason.
    std::string script;
    std::string message;  // the first line of standard error begins with this
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class WrongScript : public testing::TestWithParam<ErrorCase> {};

// Words and numbers are checked before the state of the program: "dialog close" complains about
// the word although no dialog is open, and "panel shout" does so although the panel is closed. A
// change in that order changes the messages expected here.
TEST_P(WrongScript, StopsWithTheLineAndStatusTwo) {
    const ErrorCase& c = GetParam();
    TemporaryFolder folder;
    host_program_test::ProgramResult result = RunScriptText(c.script, folder);
    EXPECT_EQ(result.status, 2) << result.err;
    // The first line must match as a whole, while later lines are free. If there is no line end,
    // the whole text is compared.
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.message) << result.err;
}

// The dash stands for standard input and the number for the line, with comments and blanks
// counted: "hover 1" is the fifth line of its script. Columns count from 1, so the quote in layer
// "Front is at 7. In BinaryGarbage the bytes FF and FE are not valid UTF-8, and each is shown as
// the replacement character EF BF BD, while the byte 01 passes through. Quoting makes a word plain
// text, so "1" is refused as a number even though the message shows it without quotes.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WrongScript,
    testing::Values(
        ErrorCase{"UnknownCommand", "new\nbogus 1", "-:2: unknown command 'bogus'"},
        ErrorCase{"QuotedCommandName", "\"new\"", "-:1: unknown command 'new'"},
        ErrorCase{"BinaryGarbage", "\xff\xfe\x01",
                  "-:1: unknown command '\xEF\xBF\xBD\xEF\xBF\xBD\x01'"},
        ErrorCase{"ZeroByte", std::string("new\0", 4), "-:1: the line holds a zero byte"},
        ErrorCase{"TooFewArguments", "new\nrect 1 2 3",
                  "-:2: rect: wrong number of arguments; usage: rect L T R B"},
        ErrorCase{"TooManyArguments", "new 1", "-:1: new: wrong number of arguments; usage: new"},
        ErrorCase{"BadNumber", "new\nrect 1 2 x 4", "-:2: rect: 'x' is not a number"},
        ErrorCase{"ExponentIsNoNumber", "new\nrect 1e3 2 3 4", "-:2: rect: '1e3' is not a number"},
        ErrorCase{"QuotedNumberIsNoNumber", "new\nclick \"1\" 2",
                  "-:2: click: '1' is not a number"},
        ErrorCase{"LineNumbersCountCommentsAndBlanks", "# story\n\nnew\n   # more\nhover 1",
                  "-:5: hover: wrong number of arguments; usage: hover X Y"},
        ErrorCase{"UnclosedQuote", "new\nlayer \"Front",
                  "-:2: quoted text starting at column 7 has no closing quote"},
        ErrorCase{"NoDocument", "rect 0 10 10 0",
                  "-:1: rect: no document is open (new or open makes one)"},
        ErrorCase{"ClickWithoutDocument", "click 1 2", "-:1: click: pressing: no document is open"},
        ErrorCase{"MissingFrame", "new\nselect-frame 9",
                  "-:2: select-frame: the document has no frame with the ID '9'"},
        ErrorCase{"MissingFrameToMove", "new\nmove-frame 1 5 5",
                  "-:2: move-frame: the document has no frame with the ID '1'"},
        ErrorCase{"MoveByBadNumber", "new\nmove-frame 1 5 x",
                  "-:2: move-frame: 'x' is not a number"},
        ErrorCase{"IsolationWithoutGroup", "new\nisolation on",
                  "-:2: isolation: no group is selected to isolate (select-frame selects one)"},
        ErrorCase{"IsolationWord", "new\nisolation maybe",
                  "-:2: isolation: 'maybe' is not off or on"},
        ErrorCase{"AnswerWord", "answer maybe", "-:1: answer: 'maybe' is not no or yes"},
        ErrorCase{"SnapWord", "snap sideways", "-:1: snap: 'sideways' is not off or on"},
        ErrorCase{"CodePage", "codepage 1252", "-:1: codepage: '1252' is not utf8 or 932"},
        ErrorCase{"TickCount", "tick -1", "-:1: tick: '-1' is not a whole number from 0 to 100000"},
        ErrorCase{"DragSteps", "new\ndrag 1 2 3 4 0",
                  "-:2: drag: '0' is not a whole number from 1 to 10000"},
        ErrorCase{"LayerOption", "new\nlayer Art bold",
                  "-:2: layer: 'bold' is not hidden or locked"},
        ErrorCase{"SaveWithoutFile", "new\nsave",
                  "-:2: save: the document has no file yet: give a path"},
        ErrorCase{"EmptyPath", "new\nsave-as \"\"", "-:2: save-as: the path is empty"},
        ErrorCase{"PanelNotOpen", "new\npanel hide true",
                  "-:2: panel: the panel is not open (open-panel opens it)"},
        ErrorCase{"PanelAction", "panel shout",
                  "-:1: panel: 'shout' is not update or hide or select or raw"},
        ErrorCase{"PanelUpdateArguments", "panel update 0 1 2",
                  "-:1: panel: wrong number of arguments; usage: panel update ITEM ID X Y W H"},
        ErrorCase{"PanelHideValue", "panel hide TRUE", "-:1: panel: 'TRUE' is not true or false"},
        ErrorCase{"DialogNotOpen", "new\ndialog 120 80",
                  "-:2: dialog: the size dialog is not open (a click with the tool on empty canvas "
                  "opens it)"},
        ErrorCase{"DialogWord", "dialog close", "-:1: dialog: 'close' is not cancel"},
        ErrorCase{"DialogSize", "dialog 1 x", "-:1: dialog: 'x' is not a number"}),
    [](const auto& test) { return std::string(test.param.name); });

// The script is not checked as a whole beforehand: new runs, the second line stops the run, and
// neither the save nor the dump after it may leave a trace.
TEST(WrongScript, LinesAfterTheErrorAreNotRun) {
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "never.zdoc";
    auto result = RunScriptText(
        "new\nbogus\nsave-as " + host_program_test::ScriptPath(file) + "\ndump\n", folder);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.dumps.empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A document is open when the error comes, so a picture could be drawn; it is the error that must
// prevent it.
TEST(WrongScript, NoPictureIsWrittenAfterAnError) {
    TemporaryFolder folder;
    const std::filesystem::path svg = folder / "picture.svg";
    auto result = RunScriptText("new\nbogus\n", folder, {"--svg", svg.string()});
    EXPECT_EQ(result.status, 2);
    EXPECT_FALSE(std::filesystem::exists(svg));
}

// The script has no line end after its only line, and that line must still run. The rest of the
// message is not compared.
TEST(WrongScript, AFileThatCannotBeOpenedNamesItsReason) {
    TemporaryFolder folder;
    auto result =
        RunScriptText("open " + host_program_test::ScriptPath(folder / "missing.zdoc"), folder);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("-:1: open: cannot open "), std::string::npos) << result.err;
}

TEST(WrongScript, AScriptFileIsNamedInItsMessages) {
    TemporaryFolder folder;
    const std::filesystem::path script = folder / "story.script";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program reads it.
    std::ofstream(script) << "new\n\nrect 1 2\n";
    auto result = RunProgram({"run", script.string(), "--prefs", (folder / "p.json").string(),
                              "--plugin", zorlat_test::PluginFile().string()});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(script.string() + ":3: rect: wrong number of arguments"),
              std::string::npos)
        << result.err;
}

struct CommandLineCase {
    const char* name;
    // What follows the program's name, which is not part of the list; an empty list is a call with
    // no arguments at all.
    std::vector<std::string> arguments;
    std::string message;
    friend void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }
};

class WrongCommandLine : public testing::TestWithParam<CommandLineCase> {};

// The message may stand anywhere in the error text, but the usage must come with it. Standard
// input is empty in these runs.
TEST_P(WrongCommandLine, ShowsTheUsageWithStatusTwo) {
    const CommandLineCase& c = GetParam();
    auto result = RunProgram(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("usage: zorlat-host run SCRIPT"), std::string::npos) << result.err;
}

// An option at the end without its value gets the same message as an unknown one. The option --svg
// is also refused when it has a value but follows lifecycle, since it goes with run. The script
// names a and b are only placeholders: the expected messages are about the arguments, not about
// opening a file.
INSTANTIATE_TEST_SUITE_P(
    Arguments, WrongCommandLine,
    testing::Values(
        CommandLineCase{"Nothing", {}, "no command given"},
        CommandLineCase{"UnknownCommand", {"frobnicate"}, "unknown command 'frobnicate'"},
        CommandLineCase{"NoScript", {"run"}, "no script given"},
        CommandLineCase{"TwoScripts", {"run", "a", "b"}, "unexpected argument 'b'"},
        CommandLineCase{"OptionWithoutValue", {"run", "a", "--svg"}, "unexpected argument '--svg'"},
        CommandLineCase{
            "UnknownOption", {"run", "a", "--colour"}, "unexpected argument '--colour'"},
        CommandLineCase{
            "SvgIsForRunOnly", {"lifecycle", "--svg", "x"}, "unexpected argument '--svg'"},
        CommandLineCase{
            "CodePage", {"run", "-", "--code-page", "1252"}, "unknown code page '1252'"}),
    [](const auto& test) { return std::string(test.param.name); });

// The arguments are in order here, so the message is about the file. The status is still 2, as for
// a wrong script.
TEST(WrongCommandLine, AMissingScriptFileIsStatusTwo) {
    TemporaryFolder folder;
    auto result = RunProgram(
        {"run", (folder / "none.script").string(), "--prefs", (folder / "p.json").string()});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("cannot open the script"), std::string::npos) << result.err;
}

// Status 1 sets a plug-in that fails to load apart from a wrong script or command line, which give
// 2. The message must name the file, and no line of the script may run.
TEST(PluginFailure, APlugInThatCannotBeLoadedIsStatusOne) {
    TemporaryFolder folder;
    auto result = RunProgram({"run", "-", "--prefs", (folder / "p.json").string(), "--plugin",
                              (folder / "NoSuchPlugin.aip").string()},
                             "new\ndump\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("NoSuchPlugin.aip"), std::string::npos) << result.err;
    EXPECT_TRUE(result.dumps.empty());
}

TEST(PluginFailure, AFileThatIsNoLibraryIsStatusOne) {
    TemporaryFolder folder;
    const std::filesystem::path fake = folder / "Fake.aip";
    // The file exists and can be read, so the failure has to come from loading it and not from
    // finding it.
    std::ofstream(fake) << "not a library";
    auto result = RunProgram(
        {"run", "-", "--prefs", (folder / "p.json").string(), "--plugin", fake.string()}, "new\n");
    EXPECT_EQ(result.status, 1);
    // Only the program's own prefix is checked, because the reason comes from the system's loader
    // and differs between platforms.
    EXPECT_NE(result.err.find("zorlat-host: "), std::string::npos) << result.err;
}

}  // namespace
