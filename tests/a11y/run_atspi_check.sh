#!/usr/bin/env bash
# Runs CHECK (atspi_check.py unless given) against PROGRAM on a private session bus and a
# private X server, with a home of its own, so neither the user's desktop nor their stored
# setting is touched.
# Usage: run_atspi_check.sh PROGRAM [CHECK]
set -euo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
check=${2:-atspi_check.py}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/home" "$work/config" "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"

# The window needs a real X display for xdotool, and Qt's AT-SPI bridge on whether or not a
# screen reader is running on the desktop.
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The window's English words, whatever language the machine's user asks for (a check of
# another language sets its own).
unset LC_ALL LC_MESSAGES LANGUAGE
export LANG=C.UTF-8
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS DISPLAY

# Debian's pyatspi belongs to the system's Python, whatever python3 comes first in PATH.
# The cap, its 10 s to kill included, ends well before ctest's 300 s, so that this script
# is the one that says the check hung.
cap=240
status=0
timeout --kill-after=10 "$cap" \
    dbus-run-session -- \
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    /usr/bin/python3 "$here/$check" "$program" || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "FAIL $check was still running after $cap s" >&2
fi
exit "$status"
