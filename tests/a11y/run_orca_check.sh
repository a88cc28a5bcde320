#!/usr/bin/env bash
# Runs orca_check.py against PROGRAM with Orca, the screen reader, listening: a private X
# server with a window manager (a message box gets the focus as on a desktop), a private
# session bus with the accessibility bus, and a home of its own, so neither the user's desktop
# nor their settings are touched.  Works as root, as in CI.
# Usage: run_orca_check.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
# Speech goes to Orca's debug file only: with a reachable speech-dispatcher and no sound
# device Orca would wait on its first utterance.
export SPEECHD_ADDRESS="unix_socket:$work/none/speechd.sock"
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The window's English words, whatever language the machine's user asks for (a check of
# another language sets its own).
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS DISPLAY
# Under LeakSanitizer, the leaks of Qt's AT-SPI bridge and D-Bus that only a screen reader
# brings about are suppressed on top of the usual list (tests/sanitizer/lsan-screen-reader.supp).
if [ -n "${LSAN_OPTIONS:-}" ]; then
    cat "$here/../sanitizer/lsan.supp" "$here/../sanitizer/lsan-screen-reader.supp" >"$work/lsan.supp"
    export LSAN_OPTIONS="$LSAN_OPTIONS:suppressions=$work/lsan.supp"
fi

# The cap, its 10 s to kill included, ends before ctest's 660 s, so that this script is the
# one that says the check hung.
cap=600
status=0
timeout --kill-after=10 "$cap" \
    dbus-run-session -- \
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    /usr/bin/python3 "$here/orca_check.py" "$program" "$work" || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "FAIL orca_check.py was still running after $cap s" >&2
fi
exit "$status"
