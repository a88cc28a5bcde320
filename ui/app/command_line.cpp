/*
 * Reads argv once from left to right and ends with either a WindowStart or a CommandLineReply.
 * Each argument is tried as "--", then as the file, then as a request for help or the version, and
 * last against the table of Qt's options. Those options are checked and stepped over but not
 * removed, so that a value such as Fusion is not mistaken for the file. The first argument that is
 * refused or asks for a reply ends the reading. Nothing is printed until Deliver is given the
 * reply.
 */
#include "ui/app/command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "translations/source_text.h"

namespace tallivo::ui {
namespace {

// How an option takes its value, which decides whether the argument after it is stepped over too.
enum class QtValue {
    kNone,      // a switch: -reverse
    kEither,    // -style Fusion or -style=Fusion
    kAttached,  // only -qmljsdebugger=port:1234
};

// The name is stored without its leading dashes, as ReadCommandLine strips them before the lookup.
struct QtOption {
    std::string_view name;
    QtValue value;
};

// The options QGuiApplication and QApplication take out of argv for themselves.
constexpr std::array kQtOptions{
    QtOption{"platform", QtValue::kEither},        QtOption{"platformpluginpath", QtValue::kEither},
    QtOption{"platformtheme", QtValue::kEither},   QtOption{"plugin", QtValue::kEither},
    QtOption{"qwindowgeometry", QtValue::kEither}, QtOption{"qwindowicon", QtValue::kEither},
    QtOption{"qwindowtitle", QtValue::kEither},    QtOption{"session", QtValue::kEither},
    QtOption{"display", QtValue::kEither},         QtOption{"geometry", QtValue::kEither},
    QtOption{"style", QtValue::kEither},           QtOption{"stylesheet", QtValue::kEither},
    QtOption{"qmljsdebugger", QtValue::kAttached}, QtOption{"reverse", QtValue::kNone},
    QtOption{"widgetcount", QtValue::kNone},
};

// Kept in English here and translated only when the help is asked for, since the translator is
// known only then.
constexpr const char* kUsage =
    TALLIVO_TEXT("CommandLine",
                 "Usage: tallivo [--help | --version]\n"
                 "  or:  tallivo [--] [FILE]\n"
                 "A desktop tape calculator. It opens its window, showing the tape saved in\n"
                 "FILE (a .tallivo file) when one is given.\n"
                 "\n"
                 "  -h, --help     show this help and exit\n"
                 "      --version  show the version and exit\n"
                 "      --         end the options: what follows is the FILE, even if it\n"
                 "                 starts with -\n"
                 "\n"
                 "Qt's own options, such as -platform NAME, -display DISPLAY, -style NAME and\n"
                 "-session ID, are passed on to Qt. The keyboard map is in tallivo(1).\n");

constexpr const char* kHelpHint =
    TALLIVO_TEXT("CommandLine", "Try 'tallivo --help' for more information.");

// Builds two lines for standard error and leaves the output empty. For a second file b they are:
// tallivo: unexpected argument 'b', and then the hint about --help.
CommandLineReply Refusal(const Translate& translate, const char* what, std::string_view arg) {
    std::string error = "tallivo: ";
    error.append(translate(what)).append(" '").append(arg).append("'\n");
    error.append(translate(kHelpHint)).append("\n");
    return {kUsageExitCode, {}, std::move(error)};
}

// The match is exact and minds upper and lower case; an unknown name gives null.
const QtOption* FindQtOption(std::string_view name) {
    const auto* found =
        std::find_if(kQtOptions.begin(), kQtOptions.end(),
                     [name](const QtOption& option) { return option.name == name; });
    return found == kQtOptions.end() ? nullptr : found;
}

// The file's absolute path, its "." steps left out; ".." stays, since a step back through a
// symbolic link need not lead where the text suggests.
std::filesystem::path Resolve(std::string_view arg, const std::filesystem::path& workingDirectory) {
    std::filesystem::path resolved;
    // Joining with an absolute argument drops the working directory, and an empty working
    // directory leaves a relative argument relative. From /home/user, "./a/../t.tallivo" becomes
    // /home/user/a/../t.tallivo.
    for (const std::filesystem::path& step : workingDirectory / std::filesystem::path(arg)) {
        if (step != ".") {
            resolved /= step;
        }
    }
    return resolved;
}

}  // namespace

std::variant<WindowStart, CommandLineReply> ReadCommandLine(
    std::span<const char* const> args, std::string_view version,
    const std::filesystem::path& workingDirectory, const Translate& translate) {
    // Without a "--" every entry of argv is Qt's to read, so the count starts at the full size.
    WindowStart start{std::nullopt, args.size()};
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            // The index of "--" is also the number of entries before it: in "tallivo -style Fusion
            // -- -reverse" it is 3, and -reverse becomes the file. A second "--" is no longer
            // special and counts as a file name.
            start.qtArgumentCount = i;
            continue;
        }
        // A lone "-" would mean standard input, which holds no tape; after "--" it is a file of
        // that name, as every argument there is.
        if (optionsEnded || !arg.starts_with('-') || arg == "-") {
            // An empty argument is refused because joined to the working directory it would name
            // the directory itself; a second file is refused because the window opens just one.
            if (arg.empty() || (arg == "-" && !optionsEnded) || start.file) {
                return Refusal(translate, TALLIVO_TEXT("CommandLine", "unexpected argument"), arg);
            }
            start.file = Resolve(arg, workingDirectory);
            continue;
        }
        // The answer is given as soon as the argument is reached, so "--help -bogus" shows the
        // help, while "-bogus --help" is refused.
        if (arg == "--help" || arg == "-h") {
            return CommandLineReply{0, translate(kUsage), {}};
        }
        if (arg == "--version") {
            return CommandLineReply{0, "tallivo " + std::string(version) + "\n", {}};
        }
        // Qt reads --platform as -platform, so both spellings are its options.
        std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool attached = equals != std::string_view::npos;
        // For "-style=Fusion" this leaves "style". Without an equals sign, equals is npos and the
        // whole name stays.
        name = name.substr(0, equals);
        const QtOption* option = FindQtOption(name);
        // The way the value is written must suit the option: "-reverse=1" is refused, and so is
        // "-qmljsdebugger" without an equals sign.
        if (option == nullptr || (attached && option->value == QtValue::kNone) ||
            (!attached && option->value == QtValue::kAttached)) {
            return Refusal(translate, TALLIVO_TEXT("CommandLine", "unrecognized option"), arg);
        }
        if (!attached && option->value == QtValue::kEither) {
            if (i + 1 == args.size()) {
                return Refusal(translate, TALLIVO_TEXT("CommandLine", "missing value after option"),
                               arg);
            }
            // The next argument is the option's value whatever it looks like, even one that starts
            // with a dash, so it must not be read as an argument in its own right.
            ++i;
        }
    }
    return start;
}

// Both texts can be written without a check, because writing an empty one prints nothing.
int Deliver(const CommandLineReply& reply) {
    std::fputs(reply.output.c_str(), stdout);
    std::fputs(reply.error.c_str(), stderr);
    return reply.exitCode;
}

}  // namespace tallivo::ui
