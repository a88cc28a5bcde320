#!/usr/bin/env bash
# The real program's window under a window manager (openbox on Xvfb) offers Minimize and Close
# and never Maximize or a resize, in every form a window manager reads:
#   - _MOTIF_WM_HINTS: functions and decorations with minimize and close, without maximize
#     (Qt gives them resize as well; the size hints below rule resizing out);
#   - WM_NORMAL_HINTS: a minimum size equal to the maximum size;
#   - _NET_WM_ALLOWED_ACTIONS, as openbox derives it: minimize and close, no maximize or resize;
#   - the Motif hints again after Keep on Top, which sets the window flags anew.
# Openbox 3.6 keeps a button between the title and a button it shows, disabled, so that buttons
# never change places; its default layout (NLIMC) so keeps Maximize beside Minimize.  That
# button, and a double click on the title (openbox's maximize), leave the window as it was,
# while Minimize beside it, clicked the same way, minimizes it.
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

# check_motif_hints WHEN: the Motif hints offer minimize and close, and no maximize.
check_motif_hints() {
    local flags functions decorations
    # Bits of the Motif hints: flags 1 = functions given, 2 = decorations given.
    read -r flags functions decorations _ < <(xprop -id "$window" _MOTIF_WM_HINTS |
        sed -n 's/.*= //p' | tr -d ',')
    echo "     _MOTIF_WM_HINTS $1: flags $flags, functions $functions, decorations $decorations"
    # Functions 0x08 minimize, 0x10 maximize, 0x20 close; decorations 0x20 minimize, 0x40 maximize.
    check "Motif functions $1: minimize and close, no maximize" \
        "$(holds test $((flags & 1)) = 1 -a $((functions & 0x28)) = $((0x28)) -a $((functions & 0x10)) = 0)"
    check "Motif decorations $1: minimize button, no maximize button" \
        "$(holds test $((flags & 2)) = 2 -a $((decorations & 0x20)) = $((0x20)) -a $((decorations & 0x40)) = 0)"
}
check_motif_hints "when shown"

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

# waits_for SECONDS COMMAND...: true once COMMAND holds, false when it never did.
waits_for() {
    local tenths=$(($1 * 10))
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
state_has() { xprop -id "$window" _NET_WM_STATE | grep -q "$1"; }

xdotool windowfocus --sync "$window" key ctrl+t
check "Keep on Top took effect" "$(holds waits_for 5 state_has _NET_WM_STATE_ABOVE)"
check_motif_hints "after Keep on Top"

# Openbox's title bar buttons, left to right, as "X Y SIZE" on the screen: the shown squares
# among the frame's windows (with the window's icon first).
title_buttons() {
    local frame id x y size
    frame=$(xwininfo -tree -id "$window" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    xwininfo -tree -id "$frame" |
        sed -n 's/^ *\(0x[0-9a-f]*\) .* \([0-9]*\)x\2+[0-9-]*+[0-9-]* *+\([0-9-]*\)+\([0-9-]*\)$/\1 \3 \4 \2/p' |
        while read -r id x y size; do
            if xwininfo -id "$id" | grep -q IsViewable; then
                echo "$x $y $size"
            fi
        done | sort -n
}
click_centre() { xdotool mousemove "$(($1 + $3 / 2))" "$(($2 + $3 / 2))" click "${@:4}"; }

above_is_not() {
    if state_has _NET_WM_STATE_ABOVE; then [ "$1" = 0 ]; else [ "$1" = 1 ]; fi
}

# leaves_window_as_it_was WHAT COMMAND...: runs COMMAND, a click, and checks that the window
# kept its place and size and was not maximized.  Keep on Top, toggled after the click, marks
# when openbox has handled it: openbox takes the program's request for the toggle after the
# click, so once the toggle shows, the click's effect shows too.
leaves_window_as_it_was() {
    local what=$1 before after above=0
    shift
    before=$(xdotool getwindowgeometry "$window" | tr -s '\n ' ' ')
    state_has _NET_WM_STATE_ABOVE && above=1
    "$@"
    xdotool windowfocus --sync "$window" key ctrl+t
    check "Keep on Top toggled after $what" "$(holds waits_for 10 above_is_not "$above")"
    after=$(xdotool getwindowgeometry "$window" | tr -s '\n ' ' ')
    check "$what leaves the window as it was" \
        "$(holds test "$before" = "$after" -a -z "$(xprop -id "$window" _NET_WM_STATE | grep -o 'MAXIMIZED_[A-Z]*')")"
    [ "$before" = "$after" ] || printf '     before: %s\n     after:  %s\n' "$before" "$after"
}

mapfile -t buttons < <(title_buttons)
if [ "${#buttons[@]}" -lt 3 ]; then
    check "openbox shows Minimize, Maximize and Close (NLIMC); shown squares: ${buttons[*]}" 0
    exit 1
fi
read -r min_x min_y min_size <<<"${buttons[-3]}"
read -r max_x max_y max_size <<<"${buttons[-2]}"
leaves_window_as_it_was "a click on openbox's maximize button" \
    click_centre "$max_x" "$max_y" "$max_size" 1
# The title's middle, between the icon and the buttons.
leaves_window_as_it_was "a double click on the title" \
    click_centre "$(((${buttons[0]%% *} + min_x) / 2))" "$max_y" "$max_size" --repeat 2 1
click_centre "$min_x" "$min_y" "$min_size" 1
check "the minimize button beside it, clicked the same way, minimizes the window" \
    "$(holds waits_for 5 state_has _NET_WM_STATE_HIDDEN)"
exit "$failed"
