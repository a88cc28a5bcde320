#!/usr/bin/env bash
# The kept tape remembers its document across a kill: the real program, started on a saved
# tape (`tallivo FILE`) with "Keep Tape Between Runs" on, under Xvfb and openbox, gets a few
# keys and is killed with SIGKILL.  The stored session must name the document, changed since
# it was saved, with every typed line still correctable, and the next start (without FILE)
# must show the document's name with the modified marker.
#
# Usage: session_document_kill.sh PROGRAM PROBE
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_desktop.sh"

program=$(realpath "$1")
probe=$(realpath "$2")

if [ -z "${TALLIVO_DOCUMENT_DISPLAY:-}" ]; then
    require_tools session_document_kill kill xvfb-run openbox xdotool
    export TALLIVO_DOCUMENT_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

use_scratch_home
mkdir -p "$XDG_CONFIG_HOME/Tallivo"
printf '[Set]\nDP=2\nKeepTape=true\n' >"$XDG_CONFIG_HOME/Tallivo/Tallivo.conf"
session=$XDG_DATA_HOME/Tallivo/Tallivo/session
document=$scratch/road.tallivo
# 12 + 3 + on an empty calculator.
{
    printf 'Tallivo tape 1\ndecimals 2\npattern "0.00"\npending none\n'
    for register in total first second result memory; do
        printf '%s 0x0000000000000000 0\n' "$register"
    done
    printf 'entry ""\noperator ""\nmemory-indicator ""\nmemory-tooltip ""\nbase-selection none\n'
    printf 'key %s\n' 1 2 + 3 +
    printf 'end\n'
} >"$document"
start_openbox

failures=0
fail() {
    echo "session_document_kill: $*"
    failures=$((failures + 1))
}

# The window of process $1 once its title matches $2; fails after 20 s.
titled() {
    for _ in $(seq 200); do
        xdotool search --all --onlyvisible --pid "$1" --name "$2" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

killed_and_gone() {
    kill -9 "$1"
    while [ -e "/proc/$1" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]; do
        sleep 0.01
    done
}

# The window may be titled with the document's name by the time it is found.
first=$(window_title='Tallivo$' start_program "$document")
pids+=("$first")
titled "$first" '^road\.tallivo .* Tallivo$' || fail "the document's title did not show"
wait_until_idle 30 "$first" || fail "the program did not go idle after opening"
xdotool key --delay 20 5 plus
wait_until_idle 30 "$first" || fail "the program did not go idle after the keys"
killed_and_gone "$first"
exit_status 20 "$first" >/dev/null || fail "the first start's end was not seen"

held=$("$probe" --link "$session") || held="none ($held)"
expected=$(printf 'link %s modified\ncorrectable 3' "$(realpath "$document")")
[ "$held" = "$expected" ] || fail "the stored session holds [$held], not [$expected]"

# The next start brings the document back, modified: Qt shows the marker as "*".
second=$(window_title='Tallivo$' start_program)
pids+=("$second")
titled "$second" '^road\.tallivo\* .* Tallivo$' ||
    fail "the next start is not titled as the modified document"
# Ended here, its exit status written, so that nothing writes into the scratch folder while
# it is removed.
killed_and_gone "$second"
exit_status 20 "$second" >/dev/null || fail "the second start's end was not seen"

echo "session_document_kill: $failures failures"
[ "$failures" -eq 0 ]
