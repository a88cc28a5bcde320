#!/usr/bin/env bash
# The real program's start-up placement and desktop identity under a real window manager
# (openbox on Xvfb), on screens of several sizes:
#   - the window manager's frame, title bar included, is centred on the screen: its centre
#     lies within 1 pixel of the screen's centre;
#   - the frame is there from the moment the window is mapped: it does not jump afterwards;
#   - the window's class (WM_CLASS) is the desktop entry's StartupWMClass.
# Usage: centring_test.sh PROGRAM DESKTOP_ENTRY
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_desktop.sh"

program=$(realpath "$1")
desktop_entry=$(realpath "$2")

if [ -z "${TALLIVO_CENTRING_SCREEN:-}" ]; then
    require_tools centring xvfb-run openbox xdotool xprop xwininfo
    failures=0
    # An odd difference on one screen, so the half-pixel rounding shows.
    for screen in 1024x768 1280x1024 1365x767; do
        TALLIVO_CENTRING_SCREEN=$screen xvfb-run -a -s "-screen 0 ${screen}x24" \
            bash "$0" "$@" || failures=$((failures + 1))
    done
    [ "$failures" -eq 0 ] && echo "centring: all screens passed"
    exit "$failures"
fi

screen=$TALLIVO_CENTRING_SCREEN
use_scratch_home
start_openbox
server=$(x_server_pid) || exit 1

# The value of field $2 ("Absolute upper-left X", "Width", ...) in xwininfo's report on $1.
field() {
    xwininfo -id "$1" | sed -n "s/^ *$2: *//p"
}

# The window manager's frame around client window $1: its ancestor just below the root.
parent_of() {
    xwininfo -children -id "$1" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p'
}
frame_of() {
    local window=$1 root parent
    root=$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
    while parent=$(parent_of "$window") && [ -n "$parent" ] && [ "$parent" != "$root" ]; do
        window=$parent
    done
    echo "$window"
}

geometry() {
    echo "$(field "$1" 'Absolute upper-left X') $(field "$1" 'Absolute upper-left Y')" \
        "$(field "$1" Width) $(field "$1" Height)"
}

"$program" >"$scratch/program.log" 2>&1 &
pid=$!
pids+=("$pid")
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tallivo$' | head -n 1)
frame=$(frame_of "$window")
first=$(geometry "$frame")
# Whatever the program or the window manager still does to the window, it does until the
# program, openbox and the X server are idle together; every place the frame takes meanwhile
# is noted, so a move and back is seen too.
places=$first
idle_deadline=$((SECONDS + 120))
while true; do
    now=$(geometry "$frame")
    [ "$now" != "${places##*$'\n'}" ] && places+=$'\n'$now
    if wait_until_idle 1 "$pid" "$openbox_pid" "$server"; then
        break
    fi
    if [ "$SECONDS" -ge "$idle_deadline" ]; then
        echo "FAIL screen $screen: the program, openbox and the X server were never idle together"
        exit 1
    fi
done
settled=$(geometry "$frame")
[ "$settled" != "${places##*$'\n'}" ] && places+=$'\n'$settled
read -r x y width height <<<"$settled"
screen_width=${screen%x*}
screen_height=${screen#*x}
# In half pixels: twice the frame's centre against the screen's size.
off_x=$((2 * x + width - screen_width))
off_y=$((2 * y + height - screen_height))

failed=0
report="screen $screen: frame ${width}x${height} at $x,$y, centre off by"
report+=" $(awk -v x="$off_x" -v y="$off_y" 'BEGIN { print x / 2 "," y / 2 }') px"
if [ "${off_x#-}" -gt 2 ] || [ "${off_y#-}" -gt 2 ]; then
    echo "FAIL $report"
    failed=1
else
    echo "ok   $report"
fi
if [ "$places" != "$first" ]; then
    echo "FAIL screen $screen: the frame was mapped at [$first] and moved to [${places//$'\n'/] then [}]"
    failed=1
fi

wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "\([^"]*\)", "\([^"]*\)"/\2/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
if [ -z "$wm_class" ] || [ "$wm_class" != "$startup_class" ]; then
    echo "FAIL screen $screen: the window's class is '$wm_class', the desktop entry's StartupWMClass '$startup_class'"
    failed=1
fi
exit "$failed"
