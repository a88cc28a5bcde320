#!/usr/bin/env bash
# Two real Tallivo processes with "Keep Tape Between Runs" on, on an X server with a window
# manager (Xvfb and openbox): the first keeps the tape, the second keeps nothing of its own,
# and the stored tape stays exactly the first one's, also when the first is killed (SIGKILL)
# while the second goes on.  A start after that keeps the tape as usual.
#
# Usage: session_two_windows.sh PROGRAM PROBE
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_desktop.sh"

program=$(realpath "$1")
probe=$(realpath "$2")

if [ -z "${TALLIVO_TWO_DISPLAY:-}" ]; then
    require_tools session_two_windows kill xvfb-run openbox xdotool
    export TALLIVO_TWO_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

use_scratch_home
mkdir -p "$XDG_CONFIG_HOME/Tallivo"
decimals=2
printf '[Set]\nDP=%s\nKeepTape=true\n' "$decimals" >"$XDG_CONFIG_HOME/Tallivo/Tallivo.conf"
session=$XDG_DATA_HOME/Tallivo/Tallivo/session
start_openbox

failures=0
fail() {
    echo "session_two_windows: $*"
    failures=$((failures + 1))
}

# Types the characters $2 (digits and +) into the window of process $1, and waits until the
# program has handled them.  A window that never gets the keyboard, or a program that never
# goes idle, fails the test: the keys would go elsewhere or be checked before they were handled.
type_into() {
    local pid=$1 window names=()
    # The search is asked again each time: a window that goes away while xdotool walks the
    # tree (X_QueryTree's BadWindow) fails one search, not the test.
    for _ in $(seq 100); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tallivo$' 2>/dev/null |
            head -n 1) || window=
        if [ -n "$window" ]; then
            [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
            timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
                xdotool windowfocus "$window" 2>/dev/null || true
        fi
        sleep 0.1
    done
    if [ -z "$window" ] || [ "$(xdotool getwindowfocus 2>/dev/null)" != "$window" ]; then
        fail "[$2]: the window of process $pid did not get the keyboard"
        return
    fi
    wait_until_idle 30 "$pid" || fail "[$2]: process $pid did not go idle before the keys"
    for ((n = 0; n < ${#2}; n++)); do
        local character=${2:n:1}
        names+=("$([ "$character" = + ] && echo plus || echo "$character")")
    done
    xdotool key --delay 20 "${names[@]}"
    wait_until_idle 30 "$pid" || fail "[$2]: process $pid did not go idle after the keys"
}

# Checks that the stored session holds what the window shows after all of the keys $1.
expect_stored() {
    local held
    held=$("$probe" "$session" "$decimals" "$1") || held="none ($held)"
    [ "$held" = "${#1}" ] || fail "$2: the stored session holds $held of the keys [$1]"
}

killed_and_gone() {
    kill -9 "$1"
    while [ -e "/proc/$1" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]; do
        sleep 0.01
    done
}

first=$(start_program)
pids+=("$first")
type_into "$first" "1+2+"
second=$(start_program)
pids+=("$second")
type_into "$second" "500+"
type_into "$first" "3+"
type_into "$second" "700+"
expect_stored "1+2+3+" "both running"

killed_and_gone "$first"
type_into "$second" "9+"
expect_stored "1+2+3+" "the keeper killed, the second typed on"
# SIGTERM ends it normally, as closing the window does; 20 s is far beyond what that takes,
# also under a sanitizer on a busy machine.
kill -TERM "$second"
if ! status=$(exit_status 20 "$second"); then
    fail "the second was still running 20 s after SIGTERM"
elif [ "$status" != 0 ]; then
    fail "the second ended with exit status $status after SIGTERM"
fi
expect_stored "1+2+3+" "the second closed"

# The keeper's lock went with it: the next start keeps again, from the first one's tape.
third=$(start_program)
pids+=("$third")
expect_stored "1+2+3+" "restored"
type_into "$third" "4+"
killed_and_gone "$third"
expect_stored "1+2+3+4+" "the next start"

echo "session_two_windows: $failures failures"
[ "$failures" -eq 0 ]
