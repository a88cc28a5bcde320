#!/usr/bin/env bash
# Lists the tests that ctest skipped, from its JUnit file (ctest --output-junit).  With
# TALLIVO_NO_SKIPS=1, as CI sets it, a skipped test fails unless tests/skip-allowed.txt names
# it: a skip there means a test that never ran, and ctest itself still exits 0.
# Usage: tools/check-skips.sh JUNIT_FILE
set -euo pipefail
cd "$(dirname "$0")/.."

/usr/bin/python3 - "$1" tests/skip-allowed.txt "${TALLIVO_NO_SKIPS:-0}" <<'PY'
import sys
import xml.etree.ElementTree as ET

junit, allowed_file, enforced = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
with open(allowed_file, encoding="utf-8") as lines:
    allowed = {line.split("#", 1)[0].strip() for line in lines} - {""}
skipped = [case.get("name") for case in ET.parse(junit).getroot().iter("testcase")
           if case.find("skipped") is not None or case.get("status") in ("notrun", "disabled")]
refused = [name for name in skipped if name not in allowed]
for name in skipped:
    print(f"skips: {name} was skipped" + ("" if name in refused else " (allowed)"))
if refused and enforced:
    print(f"skips: {len(refused)} skipped test(s) not in {allowed_file}: make them run, or add"
          " each there with the reason it cannot run here", file=sys.stderr)
    sys.exit(1)
PY
