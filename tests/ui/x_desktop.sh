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
    rm -rf "$scratch"
}

# Starts openbox ($openbox_pid) and waits, at most 10 s, until it manages the screen.
start_openbox() {
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    openbox_pid=$!
    pids+=("$openbox_pid")
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

# Waits until process $1 has been idle (under 5% of a core) for a second; false after $2 s.
wait_until_idle() {
    local before after deadline=$((SECONDS + $2)) quiet=$(($(getconf CLK_TCK) / 20))
    before=$(awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null) || return 1
    while [ "$SECONDS" -lt "$deadline" ]; do
        sleep 1
        after=$(awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null) || return 1
        [ $((after - before)) -lt "$quiet" ] && return 0
        before=$after
    done
    return 1
}

# Starts $program (logging to $scratch/program.log) and prints its process number once its
# window is on the screen with the keyboard.
start_program() {
    "$program" >>"$scratch/program.log" 2>&1 &
    local pid=$! window=
    for _ in $(seq 600); do
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Tallivo$' 2>/dev/null |
            head -n 1) || true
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
    wait_until_idle "$pid" 60 || true
    echo "$pid"
}
