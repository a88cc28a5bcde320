#!/usr/bin/env bash
# Fails on any tracked C++ file that clang-format would change (.clang-format) and on any
# clang-tidy finding (.clang-tidy) in the product, test, bench and face generator sources.
# Needs a configured build for compile_commands.json and the files moc writes.
# Usage: tools/check-style.sh [build dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
jobs=${TALLIVO_STYLE_JOBS:-2}

if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-style: $build/compile_commands.json is missing; configure and build first" >&2
    exit 1
fi

echo "check-style: clang-format"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror

echo "check-style: clang-tidy"
# Generated sources under the build dir are left out; our headers are checked through
# HeaderFilterRegex as the sources include them.
run-clang-tidy-14 -p "$build" -j "$jobs" -quiet \
    "^$PWD/(engine|layout|tape|session|tapefile|document|speech|ui|print|tests|bench|tools)/" \
    > "$build/clang-tidy.log" 2>&1 || {
    grep -E '(warning|error):' "$build/clang-tidy.log" | sort -u >&2 || cat "$build/clang-tidy.log" >&2
    echo "check-style: clang-tidy found the above (full output in $build/clang-tidy.log)" >&2
    exit 1
}
echo "check-style: clean"
