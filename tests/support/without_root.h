#pragma once
// Helpers for the tests whose case needs root (mounting a file system, making a device) or
// needs the opposite (an unreadable file, an unwritable folder, which root reads and writes).
// Qt-free, so the session tests can use them.

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace tallivo::test {

// True when TALLIVO_REQUIRE_ROOT=1: the run is as root (as in CI), and a case that needs root
// fails instead of skipping when root cannot do what it needs.
inline bool RootCasesRequired() {
    const char* required = std::getenv("TALLIVO_REQUIRE_ROOT");
    return required != nullptr && std::string(required) == "1";
}

// The account that root drops to.
inline const passwd* Nobody() {
    return ::getpwnam("nobody");
}

// Runs `step` in a child process without root's rights: as root, the child takes the user
// and group of "nobody" first; otherwise it keeps the caller's.  `step` answers an empty text
// when all it checks holds, or what went wrong.  Returns that answer, or why the child could
// not run the step.  The files the step uses must be reachable by "nobody".
inline std::string RunWithoutRoot(const std::function<std::string()>& step) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return "no pipe to the child";
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return "no child process";
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string answer;
        if (::geteuid() == 0) {
            const passwd* nobody = Nobody();
            if (nobody == nullptr) {
                answer = "no user nobody";
            } else if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                       ::setuid(nobody->pw_uid) != 0 || ::geteuid() == 0) {
                answer = "root could not be dropped";
            }
        }
        if (answer.empty()) {
            answer = step();
        }
        [[maybe_unused]] const auto written = ::write(pipeEnds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t got = 0; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child process did not end normally: " + answer;
    }
    return answer;
}

// Gives `path` to "nobody" when running as root, so a step of RunWithoutRoot can work in it.
inline bool GiveToNobody(const std::string& path) {
    if (::geteuid() != 0) {
        return true;
    }
    const passwd* nobody = Nobody();
    return nobody != nullptr && ::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) == 0;
}

}  // namespace tallivo::test
