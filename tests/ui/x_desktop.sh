# shellcheck shell=bash
# Shared by the shell tests that run the real program on a private X server with openbox:
# source it, then call the functions below.

# Stops the test unless every tool named after $1 (the test's name, for the message) is installed.
require_tools() {
    local test=$1
    shift
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$test: $tool is missing (tools/setup.sh installs it)" >&2
            exit 1
        fi
    done
}

# A scratch folder ($scratch) that holds the run's home, settings and data, so the run starts
# from a first run and leaves the user's own files alone.  At exit every process in $pids is
# killed and the folder removed.
use_scratch_home() {
    scratch=$(mktemp -d)
    pids=()
    trap remove_scratch_home EXIT
    export HOME=$scratch/home
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
    export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$scratch/runtime
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export QT_QPA_PLATFORM=xcb
    unset SESSION_MANAGER
}

remove_scratch_home() {
    for pid in "${pids[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
    done
    # A program's watcher (start_program) writes its exit status into the folder just after
    # the program ends, and a killed process may still be ending: a file made meanwhile
    # leaves the folder not empty for one removal, so it is tried again for a while.
    for _ in $(seq 50); do
        rm -rf "$scratch" 2>/dev/null && return 0
        sleep 0.1
    done
    rm -rf "$scratch"
}

# Starts openbox ($openbox_pid) and waits, at most 60 s, until it manages the screen.  Ends
# the test when it never does: without a window manager the window has no frame, no placement
# and no focus handling to check.
start_openbox() {
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    openbox_pid=$!
    pids+=("$openbox_pid")
    local deadline=$((SECONDS + 60))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "$openbox_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            echo "openbox did not take the screen (no _NET_SUPPORTING_WM_CHECK):" >&2
            cat "$scratch/openbox.log" >&2
            exit 1
        fi
        sleep 0.1
    done
}

# The X server that xvfb-run started beside this script; fails when there is none.
x_server_pid() {
    local stat candidate name parent
    for stat in /proc/[0-9]*/stat; do
        read -r candidate name _ parent _ <"$stat" 2>/dev/null || continue
        if [ "$name" = "(Xvfb)" ] && [ "$parent" = "$PPID" ]; then
            echo "$candidate"
            return 0
        fi
    done
    echo "the X server that xvfb-run started was not found" >&2
    return 1
}

# Waits until the processes $2... have been idle together (under 5% of a core) for a second;
# false after $1 seconds.  Once the program is idle it has handled every event that reached
# it; once the X server and the window manager are idle too, every event has reached it.
wait_until_idle() {
    local limit=$1 before after
    shift
    local deadline=$((SECONDS + limit)) quiet=$(($(getconf CLK_TCK) / 20))
    before=$(cpu_ticks "$@") || return 1
    while [ "$SECONDS" -lt "$deadline" ]; do
        sleep 1
        after=$(cpu_ticks "$@") || return 1
        [ $((after - before)) -lt "$quiet" ] && return 0
        before=$after
    done
    return 1
}

# The processor time, in clock ticks, that the processes $@ have used so far.
cpu_ticks() {
    local pid total=0 ticks
    for pid in "$@"; do
        ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null) || return 1
        total=$((total + ticks))
    done
    echo "$total"
}

# Starts $program with the arguments $@ (logging to $scratch/program.log) and prints its process
# number once its window, titled as $window_title matches (a regular expression, "^Tallivo$"
# unless set), is on the screen with the keyboard.  Its exit status goes to
# $scratch/exit-status.PID when it ends (exit_status reads it).
start_program() {
    local started=$scratch/started
    rm -f "$started"
    (
        "$program" "$@" >>"$scratch/program.log" 2>&1 &
        local_pid=$!
        echo "$local_pid" >"$started"
        wait "$local_pid" && status=0 || status=$?
        echo "$status" >"$scratch/exit-status.$local_pid"
    ) >/dev/null &
    while [ ! -s "$started" ]; do sleep 0.01; done
    local pid window=
    pid=$(cat "$started")
    for _ in $(seq 600); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" \
            --name "${window_title:-^Tallivo\$}" 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "start_program: the window did not appear" >&2
        return 1
    fi
    # Keys typed before the window has the keyboard would go elsewhere.
    for _ in $(seq 300); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
        timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1 ||
            xdotool windowfocus "$window" 2>/dev/null || true
        sleep 0.1
    done
    if [ "$(xdotool getwindowfocus 2>/dev/null)" != "$window" ]; then
        echo "start_program: the window did not get the keyboard" >&2
        return 1
    fi
    # Qt takes the keyboard once it has handled the focus event: until then keys are dropped.
    wait_until_idle 60 "$pid" || true
    echo "$pid"
}

# Prints the exit status of process $2, started by start_program, once it has ended; false
# when it is still running after $1 seconds.
exit_status() {
    local deadline=$((SECONDS + $1)) file=$scratch/exit-status.$2
    until [ -s "$file" ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
    cat "$file"
}
