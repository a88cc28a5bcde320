#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tallivo::ui {

// Tallivo takes one argument of its own, a tape file to open in its window; started plainly
// it opens the window alone.  It answers --help and --version, before anything asks for a
// display, so they work on a terminal or in a build without one.  Qt's own options
// (-platform, -display, -style, -session ...) pass through untouched to QApplication; "--"
// ends the options, so a file named like one can still be given.  Anything else is refused
// rather than ignored.

// The window is to start.
struct WindowStart {
    // The tape file to open, absolute.
    std::optional<std::filesystem::path> file;
    // How many of argv's entries, the program's name first, come before "--": only these are
    // Qt's to read, so a file named "-reverse" is not taken for an option.
    std::size_t qtArgumentCount = 1;
};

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

// `args` is the whole argv, the program's name first.  A relative file is resolved against
// `workingDirectory`.
[[nodiscard]] std::variant<WindowStart, CommandLineReply> ReadCommandLine(
    std::span<const char* const> args, std::string_view version,
    const std::filesystem::path& workingDirectory,
    const Translate& translate = [](const char* english) { return std::string(english); });

// Prints the reply's texts to standard output and standard error; gives its exit status.
int Deliver(const CommandLineReply& reply);

}  // namespace tallivo::ui
