#!/usr/bin/env bash
# Builds Tallivo and starts it.  Installs only what building and running the app needs, and
# builds the program alone, as packaged (the release preset, in build-release/).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh --run-only release
program=build-release/ui/tallivo
if [ ! -x "$program" ]; then
    echo "run: $program was not built (is TALLIVO_GUI off?)" >&2
    exit 1
fi
# Without a display Qt would print a stack of plugin warnings; one line says it better.
no_display=0
if [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then
    no_display=0
elif [ -n "${WAYLAND_DISPLAY:-}" ]; then
    no_display=0
elif [ -z "${DISPLAY:-}" ]; then
    no_display=1
elif command -v xdpyinfo >/dev/null 2>&1 && ! xdpyinfo >/dev/null 2>&1; then
    no_display=1
fi
if [ "$no_display" -eq 1 ]; then
    echo "run: no display to show Tallivo on; to try it headless: xvfb-run -a $program" >&2
    exit 1
fi
exec "$program" "$@"
