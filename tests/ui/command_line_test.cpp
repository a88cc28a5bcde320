/*
 * Checks how the program's arguments are sorted into a window to open or a reply for the terminal,
 * without starting either. Each table row gives the arguments and the expected outcome, and a
 * single test body builds an argv from them, calls ReadCommandLine and checks the alternative it
 * returns. Rows for a window compare the file and the number of arguments left to Qt; rows for a
 * reply compare exit code, standard output and standard error. The rows together fix the order of
 * reading: from left to right, with the first answer or mistake deciding.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "ui/app/command_line.h"

namespace tallivo::ui::test {
namespace {

// The version and the directory are passed in, so the expected texts and paths do not depend on
// the build or on where the test runs.
constexpr char kVersion[] = "9.8.7";
constexpr char kWorkingDirectory[] = "/home/ann/tapes";

// A row sets either the window fields or the reply fields; exitCode decides which are checked. The
// last two members have defaults, so most rows can leave them out.
struct ArgsCase {
    const char* name;
    std::vector<const char*> args;    // after the program's name
    std::optional<int> exitCode;      // nullopt: the window starts
    std::string output;               // standard output; ending in "...", only its start
    std::string errorStart;           // the start of standard error
    std::string file = {};            // the window's file; empty for none
    // The program's name is counted, so 1 means that Qt gets no arguments at all.
    std::size_t qtArgumentCount = 0;  // 0: all of argv is Qt's to read
};

// GoogleTest finds this overload through the namespace of ArgsCase and prints the case's name
// where it would otherwise dump the bytes of the struct.
void PrintTo(const ArgsCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public testing::TestWithParam<ArgsCase> {};

TEST_P(CommandLineTest, StartsTheWindowOrAnswersOnTheTerminal) {
    const ArgsCase& c = GetParam();
    std::vector<const char*> argv{"tallivo"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());

    const std::variant<WindowStart, CommandLineReply> outcome =
        ReadCommandLine(argv, kVersion, kWorkingDirectory);

    const auto* start = std::get_if<WindowStart>(&outcome);
    // An assertion, not an expectation, because the code below relies on it: reading the reply
    // from a variant that holds a WindowStart would throw.
    ASSERT_EQ(start == nullptr, c.exitCode.has_value());
    if (start != nullptr) {
        // A missing file is compared as an empty path, which is also what a row without a file
        // holds.
        EXPECT_EQ(start->file.value_or(""), std::filesystem::path(c.file));
        // For "-platform xcb -- -reverse" the argv has five entries and Qt gets the three before
        // the double dash: the name, the option and its value.
        EXPECT_EQ(start->qtArgumentCount, c.qtArgumentCount == 0 ? argv.size() : c.qtArgumentCount);
        return;
    }
    const CommandLineReply* reply = &std::get<CommandLineReply>(outcome);
    EXPECT_EQ(reply->exitCode, *c.exitCode);
    if (c.output.ends_with("...")) {
        // Drops the three dots and compares the rest as a prefix, so the usage rows fix only the
        // first line of the help text.
        EXPECT_TRUE(reply->output.starts_with(c.output.substr(0, c.output.size() - 3)))
            << reply->output;
    } else {
        EXPECT_EQ(reply->output, c.output);
    }
    EXPECT_TRUE(reply->error.starts_with(c.errorStart)) << reply->error;
    // Needed beside the check above, since every string starts with an empty one: an unexpected
    // message would pass there and fails here.
    EXPECT_EQ(reply->error.empty(), c.errorStart.empty()) << reply->error;
}

// The trailing dots ask for a prefix match, so the option list in the help can change without
// touching the rows.
const std::string kUsageStart = "Usage: tallivo [--help | --version]\n...";
constexpr int kUsage = kUsageExitCode;

// Some rows are easy to misread. A Qt option that takes a value swallows the next argument, so
// "-qwindowtitle --help" opens a window. After "--" even "--help" is a file name, and a second
// "--" is one too. In "./old/.//../a.tallivo" the dots and the double slash go but "old/.." stays,
// because removing it would change the target if old were a symbolic link. "-v" and "-plat" are
// refused: neither short forms nor prefixes are guessed. The lambda turns the row's name into the
// test's name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    testing::Values(
        // The window: no arguments, or only Qt's own.
        ArgsCase{"NoArguments", {}, std::nullopt, "", ""},
        ArgsCase{"QtPlatformAndItsValue", {"-platform", "offscreen"}, std::nullopt, "", ""},
        ArgsCase{"QtOptionWithTwoDashes", {"--platform", "xcb"}, std::nullopt, "", ""},
        ArgsCase{"QtStyleWithEquals", {"-style=Fusion"}, std::nullopt, "", ""},
        ArgsCase{"QtSwitch", {"-reverse"}, std::nullopt, "", ""},
        ArgsCase{"SessionManagerRestart", {"-session", "10d2e3f4"}, std::nullopt, "", ""},
        ArgsCase{"QtDebuggerWithEquals", {"-qmljsdebugger=port:1234"}, std::nullopt, "", ""},
        ArgsCase{"ValueThatLooksLikeHelp", {"-qwindowtitle", "--help"}, std::nullopt, "", ""},
        ArgsCase{"SeveralQtOptions",
                 {"-display", ":1", "-geometry", "100x100+0+0", "-widgetcount"},
                 std::nullopt,
                 "",
                 ""},
        // The window with a tape file, resolved against the working directory.
        ArgsCase{"FileName", {"tape.txt"}, std::nullopt, "", "", "/home/ann/tapes/tape.txt"},
        ArgsCase{"OneLetterFileName", {"x"}, std::nullopt, "", "", "/home/ann/tapes/x"},
        ArgsCase{"AbsoluteFile", {"/tmp/a.tallivo"}, std::nullopt, "", "", "/tmp/a.tallivo"},
        ArgsCase{"DotStepsGoButNotStepsBack",
                 {"./old/.//../a.tallivo"},
                 std::nullopt,
                 "",
                 "",
                 "/home/ann/tapes/old/../a.tallivo"},
        ArgsCase{"FileAmongQtOptions",
                 {"-style", "Fusion", "a.tallivo", "-reverse"},
                 std::nullopt,
                 "",
                 "",
                 "/home/ann/tapes/a.tallivo"},
        ArgsCase{"QtValueIsNoFile", {"-session", "a.tallivo"}, std::nullopt, "", ""},
        // "--" ends the options; Qt reads only what comes before it.
        ArgsCase{"DoubleDash", {"--"}, std::nullopt, "", "", "", 1},
        ArgsCase{"FileNamedLikeAnOption",
                 {"-platform", "xcb", "--", "-reverse"},
                 std::nullopt,
                 "",
                 "",
                 "/home/ann/tapes/-reverse",
                 3},
        ArgsCase{
            "FileNamedHelp", {"--", "--help"}, std::nullopt, "", "", "/home/ann/tapes/--help", 1},
        ArgsCase{"FileNamedDash", {"--", "-"}, std::nullopt, "", "", "/home/ann/tapes/-", 1},
        ArgsCase{
            "SecondDoubleDashIsAFile", {"--", "--"}, std::nullopt, "", "", "/home/ann/tapes/--", 1},
        ArgsCase{"FileBeforeDoubleDash",
                 {"a.tallivo", "--"},
                 std::nullopt,
                 "",
                 "",
                 "/home/ann/tapes/a.tallivo",
                 2},
        // Answers.
        ArgsCase{"Help", {"--help"}, 0, kUsageStart, ""},
        ArgsCase{"ShortHelp", {"-h"}, 0, kUsageStart, ""},
        ArgsCase{"Version", {"--version"}, 0, "tallivo 9.8.7\n", ""},
        ArgsCase{"VersionAfterQtOption",
                 {"-platform", "offscreen", "--version"},
                 0,
                 "tallivo 9.8.7\n",
                 ""},
        ArgsCase{"FirstAnswerWins", {"--version", "--help"}, 0, "tallivo 9.8.7\n", ""},
        ArgsCase{"HelpBeforeAMistake", {"--help", "--bogus"}, 0, kUsageStart, ""},
        ArgsCase{"HelpAfterAFile", {"a.tallivo", "--help"}, 0, kUsageStart, ""},
        // Refusals.
        ArgsCase{"MisspeltVersion",
                 {"--verison"},
                 kUsage,
                 "",
                 "tallivo: unrecognized option '--verison'\n"
                 "Try 'tallivo --help' for more information.\n"},
        ArgsCase{"MistakeBeforeHelp",
                 {"--bogus", "--help"},
                 kUsage,
                 "",
                 "tallivo: unrecognized option '--bogus'\n"},
        ArgsCase{
            "ShortVersionIsNoOption", {"-v"}, kUsage, "", "tallivo: unrecognized option '-v'\n"},
        ArgsCase{"LoneDash", {"-"}, kUsage, "", "tallivo: unexpected argument '-'\n"},
        ArgsCase{"EmptyArgument", {""}, kUsage, "", "tallivo: unexpected argument ''\n"},
        ArgsCase{"TwoFiles",
                 {"a.tallivo", "b.tallivo"},
                 kUsage,
                 "",
                 "tallivo: unexpected argument 'b.tallivo'\n"
                 "Try 'tallivo --help' for more information.\n"},
        ArgsCase{"SecondFileAfterDoubleDash",
                 {"a.tallivo", "--", "b.tallivo"},
                 kUsage,
                 "",
                 "tallivo: unexpected argument 'b.tallivo'\n"},
        ArgsCase{"QtOptionAfterDoubleDashIsAFile",
                 {"--", "-platform", "xcb"},
                 kUsage,
                 "",
                 "tallivo: unexpected argument 'xcb'\n"},
        ArgsCase{"UnknownOptionAfterAFile",
                 {"a.tallivo", "-x"},
                 kUsage,
                 "",
                 "tallivo: unrecognized option '-x'\n"},
        ArgsCase{"QtOptionWithoutItsValue",
                 {"-platform"},
                 kUsage,
                 "",
                 "tallivo: missing value after option '-platform'\n"},
        ArgsCase{"QtSwitchGivenAValue",
                 {"-reverse=yes"},
                 kUsage,
                 "",
                 "tallivo: unrecognized option '-reverse=yes'\n"},
        ArgsCase{"QtDebuggerWithoutEquals",
                 {"-qmljsdebugger", "port:1234"},
                 kUsage,
                 "",
                 "tallivo: unrecognized option '-qmljsdebugger'\n"},
        ArgsCase{"PrefixOfAQtOption",
                 {"-plat", "xcb"},
                 kUsage,
                 "",
                 "tallivo: unrecognized option '-plat'\n"}),
    [](const testing::TestParamInfo<ArgsCase>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tallivo::ui::test
