#!/usr/bin/env bash
# Kills the real program (SIGKILL) at random moments while keys are typed into it with "Keep
# Tape Between Runs" on, and starts it again each time, on an X server with a window manager
# (Xvfb and openbox).  The keys are the calculator's and the window's commands by their
# shortcuts: Undo, Redo, Change + / -, Void Item and Add Note.  After each kill the stored
# session must be whole and hold exactly what the window showed after some prefix of the keys
# typed since the last start, and no fewer keys than it held before; every fourth round is
# killed only once the program has handled every key, and then the prefix must be all of
# them.  Each start must bring back exactly what was stored.  session_probe compares the
# stored session with a tape record driven by the same keys.
#
# Usage: session_kill.sh PROGRAM PROBE [ROUNDS [KEYS [SEED]]]   (default 24 rounds of 40 keys)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_desktop.sh"

program=$(realpath "$1")
probe=$(realpath "$2")
rounds=${3:-24}
keys=${4:-40}
seed=${5:-1}

if [ -z "${TALLIVO_KILL_DISPLAY:-}" ]; then
    require_tools kill xvfb-run openbox xdotool
    export TALLIVO_KILL_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

use_scratch_home
mkdir -p "$XDG_CONFIG_HOME/Tallivo"
decimals=2
printf '[Set]\nDP=%s\nKeepTape=true\n' "$decimals" >"$XDG_CONFIG_HOME/Tallivo/Tallivo.conf"
session=$XDG_DATA_HOME/Tallivo/Tallivo/session

start_openbox

# Characters the calculator takes, and the key names xdotool types them with.  No print key:
# its dialog would take the keys.  The window's commands on the selected line go by their
# shortcuts, under the letters session_probe reads them by: U Undo, R Redo, M Change + / -,
# D Void Item, N Add Note (typed through its dialog, see add_note).
characters='0123456789+-*/=.%esgrl<>c'
commands='URMD'
declare -A keysym=([+]=plus [-]=minus [*]=asterisk [/]=slash [=]=equal [.]=period
    [%]=percent [<]=less [>]=greater [U]=ctrl+z [R]=ctrl+y [M]=ctrl+shift+m [D]=ctrl+shift+d
    [N]=note)
# The text session_probe expects in a note.
note_text='kill note'

# Waits, at most 20 s, until the visible window of process $1 named by the pattern $2 has the
# keyboard, and the program has handled that; false when the process ends first.
focus_window() {
    local pid=$1 name=$2 window deadline=$((SECONDS + 20))
    while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name "$name" 2>/dev/null |
            head -n 1) || true
        if [ -n "$window" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; then
            wait_until_idle 20 "$pid" || true
            return 0
        fi
        [ -n "$window" ] && { xdotool windowactivate "$window" >/dev/null 2>&1 || true; }
        sleep 0.05
    done
    return 1
}

# Adds the note $note_text to the selected line of process $1 through its dialog, and gives
# the window back the keyboard.  The stream puts a note only after + has written a line, so
# the dialog always opens.
add_note() {
    local pid=$1
    xdotool key ctrl+shift+n
    focus_window "$pid" '^Add Note$' || return 0
    xdotool type --delay 3 "$note_text"
    xdotool key Return
    focus_window "$pid" '^Tallivo$' || true
}

# Types the key names $2... into process $1, the calculator keys in runs; stops once the
# process has ended.
type_keys() {
    local pid=$1 name run=()
    shift
    for name in "$@" ''; do
        if [ "$name" != note ] && [ -n "$name" ]; then
            run+=("$name")
            continue
        fi
        kill -0 "$pid" 2>/dev/null || return 0
        if [ "${#run[@]}" -gt 0 ]; then
            xdotool key --delay 3 "${run[@]}"
        fi
        run=()
        if [ "$name" = note ]; then
            add_note "$pid"
        fi
    done
}

# The largest n for which the stored session shows the first n of the keys $1.
stored_prefix() {
    "$probe" "$session" "$decimals" "$1"
}

RANDOM=$seed
applied=''
failures=0
kills_mid_stream=0
for round in $(seq "$rounds"); do
    pid=$(start_program) || exit 1
    pids+=("$pid")
    if [ -n "$applied" ]; then
        restored=$(stored_prefix "$applied") || restored=none
        if [ "$restored" != "${#applied}" ]; then
            echo "round $round: the start changed the stored session (prefix $restored of ${#applied})"
        echo "  keys: [$applied]"
            failures=$((failures + 1))
        fi
    fi

    stream=''
    for _ in $(seq "$keys"); do
        choice=$((RANDOM % 40))
        if [ "$choice" -eq 0 ]; then
            stream+='+N'
        elif [ "$choice" -le 5 ]; then
            stream+=${commands:RANDOM % ${#commands}:1}
        else
            stream+=${characters:RANDOM % ${#characters}:1}
        fi
    done
    names=()
    for ((at = 0; at < ${#stream}; at++)); do
        character=${stream:at:1}
        names+=("${keysym[$character]:-$character}")
    done
    quiet=$((round % 4 == 0))
    type_keys "$pid" "${names[@]}" &
    typist=$!
    if [ "$quiet" -eq 1 ]; then
        wait "$typist"
        wait_until_idle 60 "$pid" || true
    else
        # Somewhere within the typing, which takes about 3 ms a key, and longer with a note.
        sleep "0.$(printf '%03d' $((RANDOM % (keys * 3))))"
    fi
    kill -9 "$pid"
    # The program is no child of this shell (it was started in a command substitution), so
    # its end is awaited through /proc: until then it may still be writing.
    while [ -e "/proc/$pid" ] && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ]; do
        sleep 0.01
    done
    # The typing is left to finish, into no window: a typist killed between a key's press
    # and release would leave the key held, and the X server would repeat it into the next
    # window.
    wait "$typist" 2>/dev/null || true

    if ! held=$(stored_prefix "$applied$stream"); then
        echo "round $round: the stored session is no prefix of the keys ($held)"
        echo "  keys: [$applied] then [$stream]"
        cp "$session" "${TALLIVO_KILL_KEEP:-/dev/null}" 2>/dev/null || true
        failures=$((failures + 1))
        break
    fi
    if [ "$held" -lt "${#applied}" ]; then
        echo "round $round: the stored session lost keys of earlier rounds ($held < ${#applied})"
        failures=$((failures + 1))
    elif [ "$quiet" -eq 1 ] && [ "$held" -ne $((${#applied} + ${#stream})) ]; then
        echo "round $round: killed when idle, the stored session holds $((held - ${#applied}))" \
            "of ${#stream} keys"
        failures=$((failures + 1))
    fi
    [ "$held" -lt $((${#applied} + ${#stream})) ] && kills_mid_stream=$((kills_mid_stream + 1))
    applied=${applied}${stream}
    applied=${applied:0:held}
done

echo "kill: $rounds rounds of $keys keys, $kills_mid_stream killed mid-stream," \
    "${#applied} keys kept in all; $failures failures"
# The run proves that a kill in the middle of the writing loses nothing stored before only if
# enough kills did land there: at least a third of the rounds not killed when idle.
wanted_mid_stream=$(((rounds - rounds / 4 + 2) / 3))
if [ "$kills_mid_stream" -lt "$wanted_mid_stream" ]; then
    echo "kill: only $kills_mid_stream kills landed mid-stream, at least $wanted_mid_stream wanted"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
