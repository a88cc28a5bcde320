#!/usr/bin/env bash
# Starts Tallivo on a headless weston with Qt's Wayland platform and saves the window, with the
# title bar Tallivo draws there and a little of the desktop around it, as a picture.
# Usage: tools/wayland-screenshot.sh [OUTPUT]   (default docs/wayland.png)
set -euo pipefail
cd "$(dirname "$0")/.."

output=${1:-docs/wayland.png}
if [ ! -x build/ui/tallivo ]; then
    bash tools/setup.sh default
fi
mkdir -p "$(dirname "$output")"
scratch=$(mktemp -d)
compositor=
program=
# The program goes first, so it never sees the compositor gone.
stop() {
    for pid in $program $compositor; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap stop EXIT

# A home of its own, so the run starts from the first-run setting and leaves the user's be.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime
export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tallivo-screenshot
unset DISPLAY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# --debug opens the scene graph and lets any client take a screenshot.
weston --backend=headless-backend.so --width=800 --height=700 --use-pixman --idle-time=0 \
    --socket="$WAYLAND_DISPLAY" --debug >"$scratch/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    sleep 0.1
done
build/ui/tallivo &
program=$!
position=
for _ in $(seq 300); do
    position=$(weston-debug scene-graph 2>/dev/null |
        grep -A1 "top-level window 'Tallivo'" | grep 'position:') && break
    sleep 0.2
done
# position: (LEFT, TOP) -> (RIGHT, BOTTOM)
read -r left top right bottom < <(tr -c '0-9\n' ' ' <<<"$position")
sleep 0.5
(cd "$scratch" && weston-screenshooter)
margin=12
convert "$scratch"/wayland-screenshot-*.png -crop \
    "$((right - left + 2 * margin))x$((bottom - top + 2 * margin))+$((left - margin))+$((top - margin))" \
    +repage "$output"
echo "screenshot: $output"
