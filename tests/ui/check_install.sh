#!/usr/bin/env bash
# Installs the build in BUILD_DIR into a scratch prefix and checks what a desktop needs:
# the program, a valid desktop entry, valid AppStream data and the icon in the hicolor theme.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
app_id=org.tallivo.Tallivo
test -x "$prefix/bin/tallivo"
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml"
for size in 16 32 48 256; do
    test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
grep -qx "Icon=$app_id" "$prefix/share/applications/$app_id.desktop"
echo "install: ok"
