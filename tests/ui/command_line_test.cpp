#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/app/command_line.h"

namespace tallivo::ui::test {
namespace {

constexpr char kVersion[] = "9.8.7";

struct ArgsCase {
    const char* name;
    std::vector<const char*> args;  // after the program's name
    std::optional<int> exitCode;    // nullopt: the window starts
    std::string output;             // standard output; ending in "...", only its start
    std::string errorStart;         // the start of standard error
};

void PrintTo(const ArgsCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public testing::TestWithParam<ArgsCase> {};

TEST_P(CommandLineTest, StartsTheWindowOrAnswersOnTheTerminal) {
    const ArgsCase& c = GetParam();
    std::vector<const char*> argv{"tallivo"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());

    const std::optional<CommandLineReply> reply = ReplyToCommandLine(argv, kVersion);

    ASSERT_EQ(reply.has_value(), c.exitCode.has_value());
    if (!reply) {
        return;
    }
    EXPECT_EQ(reply->exitCode, *c.exitCode);
    if (c.output.ends_with("...")) {
        EXPECT_TRUE(reply->output.starts_with(c.output.substr(0, c.output.size() - 3)))
            << reply->output;
    } else {
        EXPECT_EQ(reply->output, c.output);
    }
    EXPECT_TRUE(reply->error.starts_with(c.errorStart)) << reply->error;
    EXPECT_EQ(reply->error.empty(), c.errorStart.empty()) << reply->error;
}

const std::string kUsageStart = "Usage: tallivo [--help | --version]\n...";
constexpr int kUsage = kUsageExitCode;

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
        ArgsCase{"FileName", {"tape.txt"}, kUsage, "", "tallivo: unexpected argument 'tape.txt'\n"},
        ArgsCase{"LoneDash", {"-"}, kUsage, "", "tallivo: unexpected argument '-'\n"},
        ArgsCase{"DoubleDash", {"--"}, kUsage, "", "tallivo: unrecognized option '--'\n"},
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
