#!/usr/bin/env bash
# Runs the built program the way a terminal would, with no display at all: --help and
# --version must answer and exit 0, a mistake (an unknown option, a second file) must say so
# on standard error and exit 2.
# Usage: check_command_line.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" "$@" \
        >"$out" 2>"$err" || status=$?
}
fail() {
    echo "command line: $*" >&2
    echo "--- stdout" >&2; cat "$out" >&2
    echo "--- stderr" >&2; cat "$err" >&2
    exit 1
}

run --version
[ "$status" -eq 0 ] || fail "--version exited $status"
[ "$(cat "$out")" = "tallivo $version" ] || fail "--version printed the wrong text"
[ ! -s "$err" ] || fail "--version wrote to stderr"

run --help
[ "$status" -eq 0 ] || fail "--help exited $status"
grep -q -- '--version' "$out" || fail "--help does not list --version"
grep -q -- '\[--\] \[FILE\]' "$out" || fail "--help does not show the file argument"
[ ! -s "$err" ] || fail "--help wrote to stderr"

run --no-such-option
[ "$status" -eq 2 ] || fail "an unknown option exited $status, not 2"
[ ! -s "$out" ] || fail "an unknown option wrote to stdout"
grep -q -- "--no-such-option" "$err" || fail "the refusal does not name the option"
run first.tallivo -- second.tallivo
[ "$status" -eq 2 ] || fail "two files exited $status, not 2"
[ ! -s "$out" ] || fail "two files wrote to stdout"
grep -q -- "'second.tallivo'" "$err" || fail "the refusal does not name the second file"
echo "command line: ok"
