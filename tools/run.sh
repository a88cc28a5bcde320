#!/usr/bin/env bash
# Builds Tallivo and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh default
if [ ! -x build/ui/tallivo ]; then
    echo "run: the engine is built; the window is not built yet"
    exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
    echo "run: no display found; to try Tallivo headless: xvfb-run -a build/ui/tallivo"
    exit 1
fi
exec build/ui/tallivo "$@"
