#!/usr/bin/env bash
# Fails unless every text the sources mark for translation has a finished, non-empty
# translation in every translations/tallivo_*.ts that takes the same arguments (%1, %2, ...),
# and those files hold nothing else: tools/update-translations.sh
# runs on copies of them, and a copy that then differs from its file (a text new to the
# sources, or one they no longer hold), or that holds an unfinished, vanished or obsolete
# message, fails.  Run tools/update-translations.sh and translate what it brings in.
# Usage: check_translations.sh [SOURCE-ROOT]
set -euo pipefail
root=$(realpath "${1:-$(dirname "$0")/../..}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shopt -s nullglob
originals=("$root"/translations/tallivo_*.ts)
if ((${#originals[@]} < 2)); then
    echo "FAIL expected the German and French translations in $root/translations" >&2
    exit 1
fi
copies=()
for ts in "${originals[@]}"; do
    cp "$ts" "$work/"
    copies+=("$work/$(basename "$ts")")
done
bash "$root/tools/update-translations.sh" "${copies[@]}"

status=0
for ts in "${originals[@]}"; do
    name=$(basename "$ts")
    copy="$work/$name"
    # Messages that are not finished, with their source texts.
    python3 - "$ts" "$copy" <<'PY' || status=1
import re
import sys
import xml.etree.ElementTree as ET

# The places an argument goes: %1 to %99, %L1 (the same with the locale's digits), %n.
PLACEHOLDER = re.compile(r"%L?(\d{1,2}|n)")


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text or "")))


original, updated = sys.argv[1], sys.argv[2]
failed = False
for label, path in (("in the file", original), ("from the sources", updated)):
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            kind = translation.get("type")
            if kind is not None:
                print(f"FAIL {original}: {kind} {label}: [{name}] {source!r}")
                failed = True
                continue
            forms = [f.text for f in translation.iter("numerusform")] or [translation.text]
            for form in forms:
                if not (form or "").strip():
                    print(f"FAIL {original}: empty translation: [{name}] {source!r}")
                    failed = True
                elif placeholders(form) != placeholders(source):
                    print(f"FAIL {original}: the translation {form!r} takes the arguments"
                          f" {placeholders(form)}, the text [{name}] {source!r} takes"
                          f" {placeholders(source)}")
                    failed = True
sys.exit(1 if failed else 0)
PY
    if ! diff -u "$ts" "$copy"; then
        echo "FAIL $name does not hold exactly the texts the sources mark:" \
             "run tools/update-translations.sh and translate what it adds" >&2
        status=1
    fi
done
if ((status == 0)); then
    echo "ok   ${#originals[@]} translations hold a finished translation of every text"
fi
exit $status
