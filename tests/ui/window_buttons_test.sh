#!/usr/bin/env bash
# The real program's window under a window manager (openbox on Xvfb) offers Minimize and Close
# and never Maximize or a resize, in every form a window manager reads:
#   - _MOTIF_WM_HINTS: functions and decorations with minimize and close, without maximize
#     (Qt gives them resize as well; the size hints below rule resizing out);
#   - WM_NORMAL_HINTS: a minimum size equal to the maximum size;
#   - _NET_WM_ALLOWED_ACTIONS, as openbox derives it: minimize and close, no maximize or resize.
# Usage: window_buttons_test.sh PROGRAM
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_desktop.sh"

program=$(realpath "$1")
if [ "${TALLIVO_OWN_X_SERVER:-}" != 1 ]; then
    require_tools window_buttons xvfb-run openbox xdotool xprop
    exec env TALLIVO_OWN_X_SERVER=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
use_scratch_home
start_openbox

"$program" >"$scratch/program.log" 2>&1 &
pid=$!
pids+=("$pid")
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tallivo$' | head -n 1)

failed=0
check() {
    if [ "$2" = 1 ]; then
        echo "ok   $1"
    else
        echo "FAIL $1"
        failed=1
    fi
}
holds() { "$@" && echo 1 || echo 0; }

# Bits of the Motif hints: flags 1 = functions given, 2 = decorations given.
read -r flags functions decorations _ < <(xprop -id "$window" _MOTIF_WM_HINTS |
    sed -n 's/.*= //p' | tr -d ',')
echo "     _MOTIF_WM_HINTS flags $flags, functions $functions, decorations $decorations"
# Functions 0x08 minimize, 0x10 maximize, 0x20 close; decorations 0x20 minimize, 0x40 maximize.
check "Motif functions: minimize and close, no maximize" \
    "$(holds test $((flags & 1)) = 1 -a $((functions & 0x28)) = $((0x28)) -a $((functions & 0x10)) = 0)"
check "Motif decorations: minimize button, no maximize button" \
    "$(holds test $((flags & 2)) = 2 -a $((decorations & 0x20)) = $((0x20)) -a $((decorations & 0x40)) = 0)"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
minimum=$(sed -n 's/.*minimum size: //p' <<<"$hints")
maximum=$(sed -n 's/.*maximum size: //p' <<<"$hints")
check "size hints: minimum '$minimum' equals maximum '$maximum'" \
    "$(holds test -n "$minimum" -a "$minimum" = "$maximum")"

# openbox sets the allowed actions once it manages the window.
for _ in $(seq 50); do
    actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
    grep -q _NET_WM_ACTION_CLOSE <<<"$actions" && break
    sleep 0.1
done
check "allowed actions offer minimize and close" \
    "$(holds grep -q '_NET_WM_ACTION_MINIMIZE.*_NET_WM_ACTION_CLOSE\|_NET_WM_ACTION_CLOSE.*_NET_WM_ACTION_MINIMIZE' <<<"$actions")"
check "allowed actions offer no maximize or resize" \
    "$(holds test -z "$(grep -o '_NET_WM_ACTION_MAXIMIZE_[A-Z]*\|_NET_WM_ACTION_RESIZE' <<<"$actions")")"
[ "$failed" -eq 0 ] || echo "     $actions"
exit "$failed"
