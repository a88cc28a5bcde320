#!/usr/bin/env bash
# Regenerates every picture in assets/ (the face and the face with its keys down, each at 1x
# and 2x, the icon PNGs and tallivo.ico)
# and the two face pictures in docs/, from the drawing program in tools/facegen.
# Usage: tools/make-assets.sh   (edit tools/facegen, run this, look at docs/face-targets.png)
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default --target facegen
QT_QPA_PLATFORM=offscreen build/tools/facegen/facegen assets docs
echo "make-assets: wrote assets/ and docs/face.png, docs/face-targets.png"
