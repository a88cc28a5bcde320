#!/usr/bin/env bash
# Tallivo on a Wayland compositor: a headless weston, with Qt's Wayland platform.
#   - the real program's window is mapped as a top-level titled "Tallivo", with the desktop
#     entry's app id, as weston's scene graph shows it;
#   - that top-level is the face (476 by 595) under the program's own title bar (30 high) and
#     nothing else: Qt's drawn frame, whose Maximize button the window must not offer, is not
#     around it;
#   - the program prints nothing, no warning, from its start to its end;
#   - SIGTERM, SIGINT and SIGHUP end it with status 0 and the decimal setting stored (a
#     stored value that is no setting is replaced by Float's 4 at the close);
#   - WINDOW_TEST (wayland_window_test) passes on the same compositor.
# Usage: wayland_test.sh PROGRAM WINDOW_TEST
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_desktop.sh"

program=$(realpath "$1")
window_test=$(realpath "$2")
require_tools wayland weston weston-debug
use_scratch_home
export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tallivo-test
# Under AddressSanitizer: the full stack of each allocation, through libwayland-client, which
# has no frame pointers, so that lsan.supp can name the libwayland function that made a proxy
# Qt leaves to the end, not the whole library.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0
unset DISPLAY

# --debug opens weston's debug streams, the scene graph among them.
weston --backend=headless-backend.so --width=1024 --height=768 --use-pixman --idle-time=0 \
    --socket="$WAYLAND_DISPLAY" --debug >"$scratch/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
    echo "wayland: weston did not start"
    sed 's/^/    /' "$scratch/weston.log"
    exit 1
fi

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits, at most 60 s, until weston shows a mapped top-level of process $1 titled "Tallivo",
# and sets $window_size to its size on the screen, as "WIDTHxHEIGHT".
wait_for_window() {
    local pid=$1 position left top right bottom
    for _ in $(seq 300); do
        position=$(timeout 5 weston-debug scene-graph 2>/dev/null |
            grep -A1 "role xdg_toplevel, PID $pid, .*top-level window 'Tallivo' of org.tallivo.Tallivo" |
            grep 'position:') || true
        if [ -n "$position" ]; then
            # position: (LEFT, TOP) -> (RIGHT, BOTTOM)
            read -r left top right bottom < <(tr -c '0-9\n' ' ' <<<"$position")
            window_size=$((right - left))x$((bottom - top))
            return 0
        fi
        sleep 0.2
    done
    return 1
}

expected_size=476x$((595 + 30))

failures=0
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

# run_case SIGNAL: starts the program with a stored value that is no setting, waits for its
# window, sends SIGNAL, then checks the exit, the store and the program's output.
run_case() {
    local signal=$1
    local dir=$scratch/$signal
    mkdir -p "$dir/config/Tallivo"
    printf '[Set]\nDP=9\n' >"$dir/config/Tallivo/Tallivo.conf"
    # A background job of a script starts with SIGINT ignored; the program starts here as from
    # a terminal, with every signal in place.
    XDG_CONFIG_HOME=$dir/config env --default-signal "$program" >"$dir/log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    if ! wait_for_window "$pid"; then
        fail "$signal: no window titled Tallivo appeared"
        sed 's/^/    /' "$dir/log"
        return
    fi
    local start
    start=$(now_ms)
    kill -s "$signal" "$pid"
    local status=0
    # Far beyond what an end takes (under a second), so that a sanitizer build on a busy
    # machine passes, yet an end that hangs fails.
    local deadline=$((SECONDS + 20))
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        fail "$signal: still running 20 s after the signal"
        return
    fi
    wait "$pid" || status=$?
    local took=$(($(now_ms) - start))
    local stored
    stored=$(sed -n 's/^DP=//p' "$dir/config/Tallivo/Tallivo.conf")
    if [ "$status" != 0 ] || [ "$stored" != 4 ]; then
        fail "$signal: exit status $status after $took ms, stored DP '$stored', expected '4'"
        sed 's/^/    /' "$dir/log"
    elif [ -s "$dir/log" ]; then
        fail "$signal: the program printed:"
        sed 's/^/    /' "$dir/log"
    elif [ "$window_size" != "$expected_size" ]; then
        fail "$signal: the top-level is $window_size, not the face under its title bar, $expected_size"
    else
        echo "ok   $signal: window mapped, $window_size, exit status 0 after $took ms, stored DP 4, nothing printed"
    fi
}

run_case TERM
run_case INT
run_case HUP

if "$window_test" >"$scratch/window_test.log" 2>&1; then
    echo "ok   $(basename "$window_test")"
else
    fail "$(basename "$window_test"):"
    sed 's/^/    /' "$scratch/window_test.log"
fi

if [ "$failures" -ne 0 ]; then
    echo "wayland: $failures case(s) failed"
    exit 1
fi
echo "wayland: all cases passed"
