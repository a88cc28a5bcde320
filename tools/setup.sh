#!/usr/bin/env bash
# Installs the Debian packages Tallivo needs when they are missing, then configures and
# builds one CMake preset.  Usage: tools/setup.sh [--deps-only] [preset]   (preset: default)
set -euo pipefail
cd "$(dirname "$0")/.."

deps_only=0
if [ "${1:-}" = "--deps-only" ]; then
    deps_only=1
    shift
fi
preset=${1:-default}

missing=()
while read -r pkg; do
    [ -z "$pkg" ] && continue
    case "$pkg" in \#*) continue ;; esac
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done < tools/debian-packages.txt

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q </dev/null
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
fi

[ "$deps_only" -eq 1 ] && exit 0

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
