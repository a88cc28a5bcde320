#!/usr/bin/env bash
# Installs the Debian packages Tallivo needs when they are missing, then configures and
# builds one CMake preset.
# Usage: tools/setup.sh [--deps-only] [--run-only] [preset]   (preset: default)
#   --deps-only  install, build nothing
#   --run-only   install only what building and running the app needs
#                (tools/debian-packages-run.txt), not the test and packaging tools
set -euo pipefail
cd "$(dirname "$0")/.."

deps_only=0
lists=(tools/debian-packages-run.txt tools/debian-packages.txt)
while [ $# -gt 0 ]; do
    case "$1" in
        --deps-only) deps_only=1 ;;
        --run-only) lists=(tools/debian-packages-run.txt) ;;
        *) break ;;
    esac
    shift
done
preset=${1:-default}

mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "${lists[@]}")
# One query for all: dpkg-query names the installed ones, and only warns about the others.
mapfile -t installed < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${wanted[@]}" \
                             2>/dev/null | sed -n 's/^installed //p')
missing=()
for pkg in "${wanted[@]}"; do
    case " ${installed[*]} " in
        *" $pkg "*) ;;
        *) missing+=("$pkg") ;;
    esac
done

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

# Configure once; after that ninja runs cmake again by itself when a CMakeLists.txt changes.
# Only a changed preset file, which ninja does not watch, asks for it here.  Each preset
# builds in build-<preset>, the default one in build (CMakePresets.json).
build_dir=build-$preset
[ "$preset" = default ] && build_dir=build
presets_seen=$build_dir/CMakePresets.json.configured
if [ ! -f "$build_dir/build.ninja" ] || ! cmp -s CMakePresets.json "$presets_seen"; then
    cmake --preset "$preset" >/dev/null
    cp CMakePresets.json "$presets_seen"
fi
cmake --build --preset "$preset"
