#!/usr/bin/env bash
# Starts Tallivo under Xvfb and openbox, works a few amounts onto the tape with xdotool and saves the
# window as a picture; with "menu", it then opens the context menu over the tape and saves the screen;
# with "corrected", it corrects the second amount, gives it a note and saves the window; with
# "document", it saves the tape as "Receipts March.tallivo" and saves the window with its title bar.
# Usage: tools/screenshot.sh [OUTPUT [menu|corrected|document]]   (default docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."

output=${1:-docs/screenshot.png}
mode=${2:-window}
if [ ! -x build/ui/tallivo ]; then
    bash tools/setup.sh default
fi
mkdir -p "$(dirname "$output")"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A home of its own, so the run starts from the first-run setting and leaves the user's be.
HOME=$scratch XDG_CONFIG_HOME=$scratch/config xvfb-run -a -s "-screen 0 900x800x24" \
    bash -s "$PWD/build/ui/tallivo" "$scratch/shot.png" "$mode" <<'INNER'
set -euo pipefail
program=$1
shot=$2
mode=$3
# A window manager activates the window, so the tape shows that it has the keyboard.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$program" &
pid=$!
trap 'kill $pid $wm 2>/dev/null || true; wait 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Tallivo$' | head -n 1)
xdotool windowfocus --sync "$window"
# Fixed 2: the caption "2" under the display.
xdotool mousemove --window "$window" 125 330 click 1
for amount in 1250+ 349.5+ 78.25+ 0.5+ 1000000+ s e 12.4- g; do
    xdotool type --delay 60 "$amount"
done
sleep 0.5
if [ "$mode" = menu ]; then
    # A right-click on the tape's paper, then the screen around the window and its menu.
    xdotool mousemove --window "$window" 390 180 click 3
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "760x650+$((X - 20))+$((Y - 40))" "$shot"
elif [ "$mode" = document ]; then
    # Ctrl+S on the untitled tape asks for a name; the Tallivo tape is the dialog's first form.
    xdotool key ctrl+s
    xdotool search --sync --onlyvisible --name '^Save Tape As$' >/dev/null
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 40 "$(dirname "$shot")/Receipts March"
    xdotool key Return
    xdotool search --sync --onlyvisible --name '^Receipts March.tallivo – Tallivo$' >/dev/null
    sleep 0.5
    # With the window manager's frame, so the title shows.
    import -frame -window "$window" "$shot"
elif [ "$mode" = corrected ]; then
    # The second line, + 349.50, should have been 394.50; then a note on it.
    xdotool key Home Down F2
    sleep 0.3
    xdotool type --delay 60 394.50
    xdotool key Return
    sleep 0.3
    xdotool key ctrl+shift+n
    sleep 0.5
    xdotool type --delay 40 "invoice 4471"
    xdotool key Return
    sleep 0.5
    import -window "$window" "$shot"
else
    import -window "$window" "$shot"
fi
INNER
cp "$scratch/shot.png" "$output"
echo "screenshot: $output"
