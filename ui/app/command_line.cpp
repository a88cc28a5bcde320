#include "ui/app/command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "translations/source_text.h"

namespace tallivo::ui {
namespace {

enum class QtValue {
    kNone,      // a switch: -reverse
    kEither,    // -style Fusion or -style=Fusion
    kAttached,  // only -qmljsdebugger=port:1234
};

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

constexpr const char* kUsage =
    TALLIVO_TEXT("CommandLine",
                 "Usage: tallivo [--help | --version]\n"
                 "A desktop tape calculator. Started without options, it opens its window.\n"
                 "\n"
                 "  -h, --help     show this help and exit\n"
                 "      --version  show the version and exit\n"
                 "\n"
                 "Qt's own options, such as -platform NAME, -display DISPLAY, -style NAME and\n"
                 "-session ID, are passed on to Qt. The keyboard map is in tallivo(1).\n");

constexpr const char* kHelpHint =
    TALLIVO_TEXT("CommandLine", "Try 'tallivo --help' for more information.");

CommandLineReply Refusal(const Translate& translate, const char* what, std::string_view arg) {
    std::string error = "tallivo: ";
    error.append(translate(what)).append(" '").append(arg).append("'\n");
    error.append(translate(kHelpHint)).append("\n");
    return {kUsageExitCode, {}, std::move(error)};
}

const QtOption* FindQtOption(std::string_view name) {
    const auto* found =
        std::find_if(kQtOptions.begin(), kQtOptions.end(),
                     [name](const QtOption& option) { return option.name == name; });
    return found == kQtOptions.end() ? nullptr : found;
}

}  // namespace

std::optional<CommandLineReply> ReplyToCommandLine(std::span<const char* const> args,
                                                   std::string_view version,
                                                   const Translate& translate) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            return CommandLineReply{0, translate(kUsage), {}};
        }
        if (arg == "--version") {
            return CommandLineReply{0, "tallivo " + std::string(version) + "\n", {}};
        }
        if (arg.size() < 2 || arg[0] != '-') {
            return Refusal(translate, TALLIVO_TEXT("CommandLine", "unexpected argument"), arg);
        }
        // Qt reads --platform as -platform, so both spellings are its options.
        std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool attached = equals != std::string_view::npos;
        name = name.substr(0, equals);
        const QtOption* option = FindQtOption(name);
        if (option == nullptr || (attached && option->value == QtValue::kNone) ||
            (!attached && option->value == QtValue::kAttached)) {
            return Refusal(translate, TALLIVO_TEXT("CommandLine", "unrecognized option"), arg);
        }
        if (!attached && option->value == QtValue::kEither) {
            if (i + 1 == args.size()) {
                return Refusal(translate, TALLIVO_TEXT("CommandLine", "missing value after option"),
                               arg);
            }
            ++i;
        }
    }
    return std::nullopt;
}

int Deliver(const CommandLineReply& reply) {
    std::fputs(reply.output.c_str(), stdout);
    std::fputs(reply.error.c_str(), stderr);
    return reply.exitCode;
}

}  // namespace tallivo::ui
