#!/usr/bin/env bash
# Closing Tallivo from outside its window: a termination signal, or the window destroyed by
# another X client.  Each way must end the process promptly and normally, with the decimal
# setting chosen in the run stored, as closing the window does, and without asking about an
# open tape's unsaved changes.  Runs the real program on a
# private X server, each case with a settings folder of its own.  Needs no window manager:
# the window is found, clicked and read (with ImageMagick's import) as it is.
# Usage: outside_close_test.sh path/to/tallivo
set -euo pipefail

program=$(realpath "$1")
if [ "${TALLIVO_OWN_X_SERVER:-}" != 1 ]; then
    exec env TALLIVO_OWN_X_SERVER=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb

# "Promptly": far beyond what a close takes (under a second, waits for the settings lock
# included), so a slow sanitizer build on a busy machine passes, yet a close that hangs fails.
exit_wait_ms=20000
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Option button n of the decimal setting lies at (90 + 14n, 305), 14 x 15 pixels, in the
# client area; the window has no frame here, as no window manager runs.
click_decimal_option() {
    xdotool mousemove --window "$1" $((97 + 14 * $2)) 312 click 1
}

# Checksums of the five option buttons in window $1, one a line, from one picture.
option_pictures() {
    import -window "$1" "$scratch/window.miff" 2>/dev/null || return 0
    local n
    for n in 0 1 2 3 4; do
        convert "$scratch/window.miff" -crop "14x15+$((90 + 14 * n))+305" +repage rgb:- | md5sum
    done
}

# Waits, at most 60 s, until window $1 shows option $2 (0 to 3) chosen: the Float option,
# chosen at the first start, looks like an option that is not chosen, and option $2 does not.
# Then the program has taken the click.
wait_for_option() {
    local window=$1 chosen=$2 other=$((($2 + 1) % 4)) deadline=$((SECONDS + 60)) looks
    while [ "$SECONDS" -lt "$deadline" ]; do
        mapfile -t looks < <(option_pictures "$window")
        if [ "${#looks[@]}" -eq 5 ] && [ "${looks[4]}" = "${looks[other]}" ] &&
            [ "${looks[chosen]}" != "${looks[other]}" ]; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The Print key, the small arrow key above the display, at x 102 to 140 and y 210 to 227.
open_print_dialog() {
    xdotool mousemove --window "$1" 121 218 click 1
    timeout 30 xdotool search --sync --onlyvisible --pid "$2" --name '^Print$' >/dev/null
}

# close_from_outside HOW WINDOW PID DIR: ends the program from outside, with the signal HOW or
# (HOW windowclose) its window destroyed by another client, and waits for the exit status its
# runner writes to DIR/status.  Sets `took` to the milliseconds that took; fails, and kills the
# program, when it still runs after exit_wait_ms.
close_from_outside() {
    local how=$1 window=$2 pid=$3 dir=$4 start
    start=$(now_ms)
    if [ "$how" = windowclose ]; then
        xdotool windowclose "$window"
    else
        kill -s "$how" "$pid"
    fi
    while [ ! -s "$dir/status" ] && [ $(($(now_ms) - start)) -lt $exit_wait_ms ]; do
        sleep 0.05
    done
    took=$(($(now_ms) - start))
    if [ ! -s "$dir/status" ]; then
        kill -KILL "$pid" 2>/dev/null || true
        return 1
    fi
}

# run_case NAME SETTING HOW [print|nohup]: starts the program, chooses SETTING, opens the
# print dialog when asked to, closes the program by HOW (a signal name, or "windowclose" for
# XDestroyWindow from this client), then checks the exit and the store.  With nohup the
# program starts with SIGHUP ignored, as under nohup, and a SIGHUP must leave it running.
run_case() {
    local name=$1 setting=$2 how=$3 mode=${4:-}
    local ignore=()
    if [ "$mode" = nohup ]; then
        ignore=(--ignore-signal=HUP)
    fi
    local dir=$scratch/$name
    mkdir -p "$dir/config"
    # A background job of a script starts with SIGINT ignored, and the program keeps an
    # ignored signal ignored; it starts here as from a terminal, with every signal in place.
    (
        XDG_CONFIG_HOME=$dir/config env --default-signal "${ignore[@]}" "$program" >"$dir/log" 2>&1 &
        echo $! >"$dir/pid"
        wait $! && status=0 || status=$?
        echo "$status" >"$dir/status"
    ) &
    while [ ! -s "$dir/pid" ]; do sleep 0.05; done
    local pid window
    pid=$(cat "$dir/pid")
    if ! window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tallivo$'); then
        window=
    fi
    window=${window%%$'\n'*}
    if [ -z "$window" ]; then
        echo "FAIL $name: no window appeared"
        kill -KILL "$pid" 2>/dev/null || true
        failures=$((failures + 1))
        return
    fi
    # Under nohup the hang-up comes first: the click shown afterwards proves that the program
    # went on running its event loop after the signal.
    if [ "$mode" = nohup ]; then
        kill -s HUP "$pid"
    fi
    click_decimal_option "$window" "$setting"
    # The click is queued on the X connection; the program must take it before it is closed.
    if ! wait_for_option "$window" "$setting"; then
        echo "FAIL $name: the click on option $setting was not shown within 60 s"
        kill -KILL "$pid" 2>/dev/null || true
        failures=$((failures + 1))
        return
    fi
    if [ "$mode" = print ] && ! open_print_dialog "$window" "$pid"; then
        echo "FAIL $name: the print dialog did not open"
        kill -KILL "$pid" 2>/dev/null || true
        failures=$((failures + 1))
        return
    fi

    if [ "$mode" = nohup ]; then
        if ! kill -0 "$pid" 2>/dev/null || [ -s "$dir/status" ]; then
            echo "FAIL $name: an ignored SIGHUP ended the program"
            failures=$((failures + 1))
            return
        fi
    fi

    local took
    if ! close_from_outside "$how" "$window" "$pid" "$dir"; then
        echo "FAIL $name: still running ${exit_wait_ms} ms after the close"
        failures=$((failures + 1))
        return
    fi
    local status stored
    status=$(cat "$dir/status")
    stored=$(sed -n 's/^DP=//p' "$dir/config/Tallivo/Tallivo.conf" 2>/dev/null || true)
    if [ "$status" != 0 ] || [ "$stored" != "$setting" ]; then
        echo "FAIL $name: exit status $status after $took ms, stored DP '$stored', expected '$setting'"
        sed 's/^/    /' "$dir/log"
        failures=$((failures + 1))
        return
    fi
    echo "ok   $name: exit status 0 after $took ms, stored DP $stored"
}

# run_document_case NAME SETTING HOW: as run_case, with a saved tape open (`tallivo FILE`) and
# changed by the click on SETTING.  The close from outside asks nothing about the change, so
# it ends as promptly, and the change is saved to the tape's file.
run_document_case() {
    local name=$1 setting=$2 how=$3
    local dir=$scratch/$name
    mkdir -p "$dir/config"
    {
        printf 'Tallivo tape 1\ndecimals 4\npattern ""\npending none\n'
        for register in total first second result memory; do
            printf '%s 0x0000000000000000 0\n' "$register"
        done
        printf 'entry ""\noperator ""\nmemory-indicator ""\nmemory-tooltip ""\n'
        printf 'base-selection none\nkey 1\nkey +\nend\n'
    } >"$dir/tape.tallivo"
    (
        XDG_CONFIG_HOME=$dir/config env --default-signal "$program" "$dir/tape.tallivo" \
            >"$dir/log" 2>&1 &
        echo $! >"$dir/pid"
        wait $! && status=0 || status=$?
        echo "$status" >"$dir/status"
    ) &
    while [ ! -s "$dir/pid" ]; do sleep 0.05; done
    local pid window
    pid=$(cat "$dir/pid")
    window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" \
        --name '^tape\.tallivo.* Tallivo$' || true)
    window=${window%%$'\n'*}
    if [ -z "$window" ] || { click_decimal_option "$window" "$setting" &&
        ! wait_for_option "$window" "$setting"; }; then
        echo "FAIL $name: no window with the tape, or the click was not shown"
        sed 's/^/    /' "$dir/log"
        kill -KILL "$pid" 2>/dev/null || true
        failures=$((failures + 1))
        return
    fi
    local took
    if ! close_from_outside "$how" "$window" "$pid" "$dir"; then
        echo "FAIL $name: still running ${exit_wait_ms} ms after the close (asking?)"
        failures=$((failures + 1))
        return
    fi
    local status
    status=$(cat "$dir/status")
    if [ "$status" != 0 ] || ! grep -qx "set-decimals $setting" "$dir/tape.tallivo"; then
        echo "FAIL $name: exit status $status after $took ms; the tape's file:"
        sed 's/^/    /' "$dir/tape.tallivo" "$dir/log"
        failures=$((failures + 1))
        return
    fi
    echo "ok   $name: exit status 0 after $took ms, the change saved"
}

run_case sigterm 2 TERM
run_case sigint 3 INT
run_case sighup 0 HUP
run_case window-destroyed 1 windowclose
run_case sigterm-over-print-dialog 3 TERM print
run_case window-destroyed-under-print-dialog 2 windowclose print
run_case sigterm-after-ignored-sighup 3 TERM nohup
run_document_case sigterm-with-unsaved-tape 2 TERM
run_document_case window-destroyed-with-unsaved-tape 3 windowclose

if [ "$failures" -ne 0 ]; then
    echo "outside_close_test: $failures case(s) failed"
    exit 1
fi
echo "outside_close_test: all cases passed"
