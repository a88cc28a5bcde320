#!/usr/bin/env bash
# Runs a window benchmark while a screen reader's client listens: a private session bus with
# the accessibility bus, Xvfb, and a pyatspi client that takes every focus, selection and
# text event, as a screen reader does.
# Usage: bench/ui/with_screen_reader.sh BENCHMARK [ARGS...]
set -euo pipefail
if [ "${1:-}" != "--inside" ]; then
    exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$0" --inside "$@"
fi
shift
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/bin/python3 - <<'PY' &
import pyatspi
from gi.repository import GLib

def read(event):
    # What a screen reader says: the name of the line or label the event is about.  While
    # the window is busy (writing the long tape) the question times out; it is dropped.
    try:
        return event.source.name
    except GLib.Error:
        return None

pyatspi.Registry.registerEventListener(
    read, "focus:", "object:state-changed:selected", "object:text-changed")
pyatspi.Registry.start()
PY
listener=$!
trap 'kill "$listener"' EXIT
sleep 2
"$@"
