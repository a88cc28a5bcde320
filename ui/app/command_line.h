#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tallivo::ui {

// Tallivo itself takes no arguments: started plainly it opens its window.  It answers --help
// and --version, before anything asks for a display, so they work on a terminal or in a
// build without one.  Qt's own options (-platform, -display, -style, -session ...) pass
// through untouched to QApplication; anything else is refused rather than ignored.

// What to print, and the exit status, when the command line asks for something other
// than the window.
struct CommandLineReply {
    int exitCode = 0;
    std::string output;
    std::string error;
};

// Exit status for a command line that cannot be understood.
inline constexpr int kUsageExitCode = 2;

// Gives an English text of the command line's (marked in the context "CommandLine") in the
// user's language.
using Translate = std::function<std::string(const char* english)>;

// `args` is the whole argv, the program's name first.  Empty when the window should start.
[[nodiscard]] std::optional<CommandLineReply> ReplyToCommandLine(
    std::span<const char* const> args, std::string_view version,
    const Translate& translate = [](const char* english) { return std::string(english); });

// Prints the reply's texts to standard output and standard error; gives its exit status.
int Deliver(const CommandLineReply& reply);

}  // namespace tallivo::ui
