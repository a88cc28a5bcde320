#!/usr/bin/env bash
# Brings the translations up to date with the sources: every text marked for translation
# (tr(), QCoreApplication::translate, QT_TRANSLATE_NOOP, and TALLIVO_TEXT in the layers
# without Qt) is read from the sources, a new text comes into each .ts file unfinished, and a
# text the sources no longer hold leaves it.  Translate the unfinished ones afterwards, in Qt
# Linguist (package qt6-tools-dev-tools) or in the .ts file itself, and remove their
# type="unfinished"; the build turns each .ts file into the program's .qm.
#
# Usage: tools/update-translations.sh [TS-FILE...]
# Without arguments, updates every translations/tallivo_*.ts.  A file that does not exist yet
# is made, for a new language: tools/update-translations.sh translations/tallivo_nl.ts
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
if (($#)); then
    ts_files=()
    for file in "$@"; do
        ts_files+=("$(realpath -m "$file")")
    done
else
    ts_files=("$root"/translations/tallivo_*.ts)
fi
cd "$root"
# The folders whose texts a person reads or hears; engine/ holds none (its tape, entry and
# indicators are the same in every language).
"$lupdate" -silent -no-obsolete -locations none -source-language en -extensions cpp,h \
    -tr-function-alias QT_TRANSLATE_NOOP+=TALLIVO_TEXT \
    layout print session speech tape tapefile ui -ts "${ts_files[@]}"
