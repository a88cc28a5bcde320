#!/usr/bin/env bash
# Runs a Qt Test program and passes its exit code on, except that a run which exited 0 and
# skipped a case (QSKIP) exits 77, which ctest reports as skipped (SKIP_RETURN_CODE 77).  A
# run that skipped a case and then failed, at exit too (a sanitizer's report), stays failed.
# Usage: qtest_skips.sh program [arguments]
set -uo pipefail

log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" | tee "$log"
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ] &&
    grep -Eq '^Totals: [0-9]+ passed, 0 failed, [1-9][0-9]* skipped' "$log"; then
    exit 77
fi
exit "$status"
