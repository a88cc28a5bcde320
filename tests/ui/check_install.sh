#!/usr/bin/env bash
# Installs the build in BUILD_DIR into a scratch prefix and checks what a desktop needs:
# the program, a valid desktop entry, valid AppStream data, the icon in the hicolor theme, and
# the saved tape's file type, found by its name and by its first line.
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

type=application/x-tallivo-tape
grep -qx "MimeType=$type;" "$prefix/share/applications/$app_id.desktop"
icon=$prefix/share/icons/hicolor/scalable/mimetypes/${type//\//-}.svg
test -s "$icon"
xmllint --noout "$icon"
# Debian ships no schema for the package file; update-mime-database reads it strictly and
# says so on anything it does not understand.
xmllint --noout "$prefix/share/mime/packages/$app_id.xml"
export XDG_DATA_HOME=$prefix/nothing XDG_DATA_DIRS=$prefix/share:/usr/share
complaints=$(update-mime-database "$prefix/share/mime" 2>&1)
[ -z "$complaints" ] || { echo "install: update-mime-database: $complaints" >&2; exit 1; }
grep -qx "$type text/plain" "$prefix/share/mime/subclasses"
# A desktop's file manager finds a tape by its name and, without one, by its first line.
printf 'Tallivo tape 1\n' >"$prefix/saved.tallivo"
printf 'Tallivo tape 1\n' >"$prefix/saved"
for file in "$prefix/saved.tallivo" "$prefix/saved"; do
    found=$(gio info --attributes=standard::content-type "$file" | sed -n 's/.*content-type: //p')
    [ "$found" = "$type" ] || { echo "install: $file is $found, not $type" >&2; exit 1; }
done
# xdg-mime, as desktop programs ask it: the type of a tape (on GNOME, Xfce and the like it
# asks GIO) and the program that opens one, once the desktop entries' cache is made as the
# package's trigger makes it.
update-desktop-database "$prefix/share/applications"
found=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$prefix/saved.tallivo")
[ "$found" = "$type" ] || { echo "install: xdg-mime says $found, not $type" >&2; exit 1; }
opener=$(xdg-mime query default "$type")
[ "$opener" = "$app_id.desktop" ] || { echo "install: $type opens in '$opener'" >&2; exit 1; }
echo "install: ok"
