#!/usr/bin/env bash
# Types storms of random keys into the real program on an X server with a window manager
# (Xvfb and openbox) and checks after each storm that the window still answers:
#   - the process is alive;
#   - no modal window of the process stays unmapped (a modal dialog that the user cannot
#     see blocks the window, and every key typed meanwhile is lost);
#   - once the dialogs the user can see are cancelled, a digit typed next reaches the
#     display (a frozen window loses it; the time it took is reported);
#   - Alt+F4 closes the window, and the program ends normally.
# The storms mix the calculator's keys with the print key, Escape, Return, Tab, the arrows
# and characters that are not on the keyboard, which xdotool types by changing the keymap.
#
# Usage: key_storm.sh PROGRAM [STORMS [KEYS [SEED]]]      (default 2 storms of 1000 keys)
# A fixed storm comes first; random storm n uses the seed SEED + n, so a failing storm can be
# typed again on its own.  With TALLIVO_STORM_BACKTRACE set, a frozen program's main thread is
# shown with gdb.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_desktop.sh"

program=$(realpath "$1")
storms=${2:-2}
keys=${3:-1000}
seed=${4:-1}

# Everything below runs on a display of its own, with openbox managing its windows.
if [ -z "${TALLIVO_STORM_DISPLAY:-}" ]; then
    require_tools storm xvfb-run openbox xdotool xprop xwininfo import
    export TALLIVO_STORM_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

# A home of its own: the settings and any tape printed to a PDF file stay in the scratch folder.
use_scratch_home

start_openbox
server=$(x_server_pid) || exit 1

# The program and the window manager work through a storm's keys (and the keymap changes)
# for a while after the last one is typed; these limits are for that.  A modal window may
# stay unmapped for unmapped_limit seconds once the program is idle (a window manager that
# keeps up maps one in well under a second).  A typed digit shows in well under a second; the
# wait for it, display_limit_ms, and for the close, close_limit, only end a frozen run.
busy_limit=180
manager_limit=180
unmapped_limit=5
display_limit_ms=60000
close_limit=60

storm_keys=(
    0 1 2 3 4 5 6 7 8 9 plus minus asterisk slash equal percent period comma less greater
    e E c C p P s S g G r R l L x m
    Return KP_Enter BackSpace Escape Tab space Up Down Left Right Delete Home End
    U4E2D U00E9
)

# The windows of process $1 that are mapped, one id a line.
viewable_windows() {
    local id
    for id in $(xdotool search --pid "$1" 2>/dev/null); do
        if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$id"
        fi
    done
}

# The windows of process $1 that are marked modal but are not mapped.
unmapped_modal_windows() {
    local id
    for id in $(xdotool search --pid "$1" 2>/dev/null); do
        xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL || continue
        if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsUnMapped'; then
            echo "$id"
        fi
    done
}

describe_window() {
    local geometry
    geometry=$(xwininfo -id "$1" 2>/dev/null | awk '/Width|Height|Map State/{printf "%s ", $NF}')
    echo "$1 \"$(xdotool getwindowname "$1" 2>/dev/null)\" $geometry"
}

# A checksum of the display's pixels in window $1.
display_picture() {
    import -window "$1" -crop 188x36+159+259 +repage rgb:- 2>/dev/null | md5sum
}

milliseconds() {
    echo $(($(date +%s%N) / 1000000))
}

# Makes window $1 the active one, waiting for the window manager; false after $2 seconds.
activate() {
    timeout "$2" xdotool windowactivate --sync "$1" >/dev/null 2>&1
}

failures=0
slowest_display_ms=0
# Storm 0 is the one known to catch the fault at once: the print key, a character that is not
# on the keyboard and Escape, ten times over.
for n in $(seq 0 "$storms"); do
    stream=()
    if [ "$n" -eq 0 ]; then
        name="p U4E2D Escape, 10 times"
        for _ in $(seq 10); do
            stream+=(p U4E2D Escape)
        done
    else
        name="seed $((seed + n))"
        RANDOM=$((seed + n))
        for _ in $(seq "$keys"); do
            stream+=("${storm_keys[RANDOM % ${#storm_keys[@]}]}")
        done
    fi
    unmapped_ms=
    "$program" >"$scratch/program.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    window=
    for _ in $(seq $((manager_limit * 10))); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tallivo$' 2>/dev/null |
            head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "storm $n ($name): the window did not appear" >&2
        failures=$((failures + 1))
        continue
    fi
    activate "$window" "$manager_limit" || true

    started=$(milliseconds)
    # Like a user who keeps the program in front, each burst goes to the program's newest
    # window on the screen: the focus is set directly, since the window manager may be far
    # behind with its own work.
    for ((i = 0; i < ${#stream[@]}; i += 100)); do
        front=$(viewable_windows "$pid" | sort -n | tail -n 1) || true
        if [ -n "$front" ]; then
            xdotool windowfocus "$front" 2>/dev/null || true
        fi
        xdotool key --delay 0 "${stream[@]:i:100}"
    done
    typed_ms=$(($(milliseconds) - started))

    verdict=
    busy_ms=$(milliseconds)
    if ! kill -0 "$pid" 2>/dev/null; then
        verdict="the program ended during the storm"
    elif ! wait_until_idle "$busy_limit" "$pid"; then
        verdict="the program was still busy ${busy_limit}s after the storm"
    fi
    busy_ms=$(($(milliseconds) - busy_ms))

    # A modal window that is not mapped by now keeps the window blocked, and the user cannot
    # even see what blocks it.
    settled_ms=$(milliseconds)
    if [ -z "$verdict" ]; then
        stuck=
        while [ $(($(milliseconds) - settled_ms)) -le $((unmapped_limit * 1000)) ]; do
            stuck=$(unmapped_modal_windows "$pid")
            [ -z "$stuck" ] && break
            sleep 0.2
        done
        unmapped_ms=$(($(milliseconds) - settled_ms))
        if [ -n "$stuck" ]; then
            verdict="a modal window stayed unmapped for ${unmapped_limit}s:"
            for id in $stuck; do
                verdict+=" [$(describe_window "$id")]"
            done
        fi
    fi

    # Whatever the window manager still has to do, it does now.
    # Its pace is the machine's, not the program's: still busy after the limit, it is noted and
    # the checks of the program go on.
    manager_done="done"
    if [ -z "$verdict" ] && ! wait_until_idle "$manager_limit" "$pid" "$openbox_pid" "$server"; then
        manager_done="still busy"
    fi
    manager_ms=$(($(milliseconds) - settled_ms))

    # The dialogs and pop-ups the user can see are cancelled with Escape, the newest first
    # (X hands out window ids in increasing order).  A pop-up is not the window manager's, so
    # it is not activated: it has the keyboard already.
    if [ -z "$verdict" ]; then
        for _ in $(seq 10); do
            dialog=$(viewable_windows "$pid" | grep -vx "$window" | sort -n | tail -n 1) || true
            [ -z "$dialog" ] && break
            if xprop -id "$dialog" WM_STATE 2>/dev/null | grep -q 'window state'; then
                activate "$dialog" "$manager_limit" || true
            fi
            xdotool key Escape
            sleep 0.3
        done
        if [ -n "$dialog" ]; then
            verdict="a dialog did not close on Escape: [$(describe_window "$dialog")]"
        fi
    fi

    # Once the window manager has given the window the focus, a typed digit must show.
    if [ -z "$verdict" ] && ! activate "$window" "$manager_limit"; then
        verdict="the window manager did not activate the window within ${manager_limit}s"
    fi
    if [ -z "$verdict" ]; then
        xdotool key c
        wait_until_idle 10 "$pid" "$openbox_pid" "$server" || true
        before=$(display_picture "$window")
        sent=$(milliseconds)
        xdotool key 7
        shown_ms=
        while [ $(($(milliseconds) - sent)) -le $display_limit_ms ]; do
            if [ "$(display_picture "$window")" != "$before" ]; then
                shown_ms=$(($(milliseconds) - sent))
                break
            fi
        done
        if [ -z "$shown_ms" ]; then
            verdict="a typed digit did not reach the display within ${display_limit_ms}ms"
        elif [ "$shown_ms" -gt "$slowest_display_ms" ]; then
            slowest_display_ms=$shown_ms
        fi
    fi

    if [ -z "$verdict" ]; then
        xdotool key alt+F4
        closing=$((SECONDS + close_limit))
        while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$closing" ]; do
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
            verdict="Alt+F4 did not close the window within ${close_limit}s"
        else
            # The program is this shell's child: its exit status tells a crash in the close.
            status=0
            wait "$pid" || status=$?
            if [ "$status" -ne 0 ]; then
                verdict="the program ended with status $status after Alt+F4"
                sed 's/^/  program: /' "$scratch/program.log" | tail -n 20
            fi
        fi
    fi

    summary="storm $n ($name): typed in ${typed_ms}ms, handled ${busy_ms}ms later"
    summary+=", no modal window unmapped ${unmapped_ms:-?}ms later"
    if [ -n "$verdict" ]; then
        failures=$((failures + 1))
        echo "$summary: FROZEN: $verdict"
        echo "  focus: $(xdotool getwindowfocus 2>/dev/null || true)"
        for id in $(xdotool search --pid "$pid" 2>/dev/null); do
            echo "  window $(describe_window "$id") $(xprop -id "$id" _NET_WM_STATE 2>/dev/null)"
        done
        if [ -n "${TALLIVO_STORM_BACKTRACE:-}" ]; then
            gdb -p "$pid" -batch -ex bt 2>/dev/null | grep '^#' | head -n 30
        fi
        kill -9 "$pid" 2>/dev/null || true
    else
        echo "$summary; window manager $manager_done ${manager_ms}ms later; digit shown in ${shown_ms}ms"
    fi
    # A program killed above is reaped here; a closed one was awaited already.
    wait "$pid" 2>/dev/null || true
done

printed=$(find "$HOME" -name '*.pdf' | wc -l)
echo "storm: $failures of $((storms + 1)) storms ($storms of $keys keys) froze the window;" \
    "slowest digit ${slowest_display_ms}ms; $printed tapes printed to PDF files"
[ "$failures" -eq 0 ]
