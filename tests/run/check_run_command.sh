#!/usr/bin/env bash
# The README's run command as a user runs it, on Qt's offscreen platform: it must build the
# program and start its window; a second run must start at once, neither configuring nor
# building; and the run package list must be exactly what that build and the running program
# use (run_packages.py).  Settings and a kept tape go to a scratch folder, not the user's.
# Usage: tests/run/check_run_command.sh   (from anywhere; builds build-release/ if needed)
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source-path=SCRIPTDIR source=../ui/x_desktop.sh
source tests/ui/x_desktop.sh

build_dir=build-release
program=$(realpath -m "$build_dir/ui/tallivo")
scratch=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "run command: $*" >&2
    echo "--- output of tools/run.sh" >&2
    cat "$scratch/log" >&2 || true
    exit 1
}
export XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data QT_QPA_PLATFORM=offscreen

# SIGTERM (15) caught: the program has set up its close on signals, just before it shows the
# window, and a SIGTERM now closes the window the normal way.
catches_sigterm() {
    local mask
    mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}

# A first run builds whatever is missing; run.sh ends in exec, so its process becomes the
# program's.  It starts with every signal in place, as from a terminal: a background job of a
# script would have SIGINT ignored, and the program keeps an ignored signal ignored.
env --default-signal bash tools/run.sh >"$scratch/log" 2>&1 &
pid=$!
deadline=$((SECONDS + 1800))
until [ "$(realpath "/proc/$pid/exe" 2>/dev/null)" = "$program" ] && catches_sigterm "$pid"; do
    kill -0 "$pid" 2>/dev/null || fail "tools/run.sh ended before the program started"
    [ "$SECONDS" -lt "$deadline" ] || fail "the program did not start within 30 minutes"
    sleep 0.2
done

# The window is up once it has drawn its text: a font file is mapped.
deadline=$((SECONDS + 60))
until grep -q '/usr/share/fonts/' "/proc/$pid/maps" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
    [ "$SECONDS" -lt "$deadline" ] || fail "the window drew no text within 60 s"
    sleep 0.2
done
# Then it has mapped what a start maps once it has handled its start: it goes idle.
wait_until_idle 60 "$pid" || fail "the program did not go idle within 60 s of drawing its text"
awk '$6 ~ /^\// {print $6}' "/proc/$pid/maps" | sort -u >"$scratch/runtime-files"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program exited $status on SIGTERM, not 0"
grep -q '^DP=' "$scratch/config/Tallivo/Tallivo.conf" 2>/dev/null ||
    fail "the closed window stored no decimal setting"

# A second run with nothing changed: no configure, and no build step but the check of the
# globbed folders that ninja makes at every build.
stamps() {
    stat -c '%n %s %Y' "$build_dir/CMakeCache.txt" "$build_dir/build.ninja" "$program"
}
before=$(stamps)
log_size=$(stat -c %s "$build_dir/.ninja_log")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
bash tools/run.sh --version >"$scratch/log" 2>&1 || fail "the second run failed"
answer=$(tail -n 1 "$scratch/log")
[ "$answer" = "tallivo $version" ] || fail "the second run answered '$answer' to --version"
[ "$(stamps)" = "$before" ] || fail "the second run configured: $(diff <(echo "$before") <(stamps))"
built=$(tail -c +$((log_size + 1)) "$build_dir/.ninja_log" | grep -v 'cmake\.verify_globs' || true)
[ -z "$built" ] || fail "the second run built: $built"

# Printing asks for Times New Roman, which nothing at start draws: the file fontconfig gives
# for it.
fc-match -f '%{file}\n' 'Times New Roman:serif' >>"$scratch/runtime-files"

# A window in a language with a translation also reads Qt's own translation of its dialogs,
# which an English start never reads.
for language in de fr; do
    echo "$(/usr/lib/qt6/bin/qtpaths6 --query QT_INSTALL_TRANSLATIONS)/qtbase_$language.qm"
done >>"$scratch/runtime-files"

# What configure runs, from a traced configure of the same preset in a scratch folder.
cmake --preset release -B "$scratch/configure" --trace-expand --trace-format=json-v1 \
    --trace-redirect="$scratch/trace.json" >/dev/null
# The system's Python, which tools/debian-packages.txt installs.
/usr/bin/python3 tests/run/run_packages.py tools/debian-packages-run.txt tools/debian-packages.txt \
    "$build_dir" "$scratch/trace.json" "$scratch/runtime-files"
echo "run command: ok"
