#!/usr/bin/env bash
# Checks the Debian package made in BUILD_DIR (default build-release) without installing it:
# lintian, the control fields, the file list, the desktop entry, AppStream data and file type
# inside it, and the packaged program, unpacked into a scratch folder, showing its window under
# Xvfb.
# Usage: tools/check-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build-release}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$build_dir/tallivo_${version}_${arch}.deb
app_id=org.tallivo.Tallivo
[ -n "$version" ] || { echo "package: no project version in $build_dir" >&2; exit 1; }
[ -f "$deb" ] || { echo "package: $deb is missing (cpack -G DEB in $build_dir)" >&2; exit 1; }

scratch=$(mktemp -d)
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "package: $*" >&2
    exit 1
}

# Every check, the pedantic ones included: an error, a warning or a pedantic tag fails;
# informational tags are shown (README names the one that remains).
echo "package: lintian --pedantic $deb"
lintian --pedantic --display-info --fail-on error,warning,pedantic "$deb"

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = tallivo ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version $(field Version) is not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture)"
[ "$(field Section)" = utils ] || fail "Section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Description | wc -l)" -gt 2 ] || fail "no long description"
field Depends | grep -q 'libqt6widgets6 (>= ' || fail "Depends lacks the Qt libraries: $(field Depends)"

# Exactly these files, owned by root, programs 0755 and data 0644.
listing=$(dpkg-deb -c "$deb")
actual=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sed 's|^\./|/|' | sort)
expected=$(
    {
        echo /usr/bin/tallivo
        echo "/usr/share/applications/$app_id.desktop"
        echo "/usr/share/metainfo/$app_id.metainfo.xml"
        echo "/usr/share/mime/packages/$app_id.xml"
        echo /usr/share/icons/hicolor/scalable/mimetypes/application-x-tallivo-tape.svg
        echo /usr/share/man/man1/tallivo.1.gz
        echo /usr/share/doc/tallivo/copyright
        echo /usr/share/doc/tallivo/changelog.gz
        for icon in assets/icons/hicolor/*/apps/tallivo.png; do
            size=$(basename "$(dirname "$(dirname "$icon")")")
            echo "/usr/share/icons/hicolor/$size/apps/$app_id.png"
        done
    } | sort
)
if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the package's files differ from the list above (< expected, > packaged)"
fi
awk '$2 != "root/root" {bad = 1; print "not root/root: " $0} END {exit bad}' <<<"$listing" >&2 ||
    fail "files not owned by root"
awk '$1 !~ /^d/ && !(($6 == "./usr/bin/tallivo" && $1 == "-rwxr-xr-x") ||
                     ($6 != "./usr/bin/tallivo" && $1 == "-rw-r--r--")) {
         bad = 1; print "mode: " $0 } END {exit bad}' <<<"$listing" >&2 ||
    fail "files with unexpected modes"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app_id.metainfo.xml"
xmllint --noout "$root/usr/share/mime/packages/$app_id.xml"
grep -qx 'MimeType=application/x-tallivo-tape;' "$root/usr/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not open application/x-tallivo-tape"

program=$root/usr/bin/tallivo
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version)" = \
  "tallivo $version" ] || fail "--version does not say tallivo $version"

# The window, on a private X server; settings go to the scratch folder, not the user's.
cat >"$scratch/show.sh" <<'SHOW'
set -euo pipefail
program=$1
XDG_CONFIG_HOME=$2 QT_QPA_PLATFORM=xcb "$program" &
pid=$!
if ! window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tallivo$' | head -n 1); then
    kill "$pid" 2>/dev/null || true
    echo "package: no visible window titled Tallivo within 60 s" >&2
    exit 1
fi
xwininfo -id "$window" | grep -E 'xwininfo|Width|Height'
kill -0 "$pid" || { echo "package: the program ended after showing its window" >&2; exit 1; }
# SIGTERM ends it normally, as closing the window does: within 20 s, with exit status 0.
kill "$pid"
deadline=$((SECONDS + 20))
while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    echo "package: the program was still running 20 s after SIGTERM" >&2
    exit 1
fi
wait "$pid" && status=0 || status=$?
[ "$status" -eq 0 ] || { echo "package: the program ended with exit status $status" >&2; exit 1; }
SHOW
xvfb-run -a -s "-screen 0 1024x768x24" bash "$scratch/show.sh" "$program" "$scratch/config"
echo "package: ok ($deb)"
