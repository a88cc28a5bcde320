#!/usr/bin/env bash
# Builds and runs every test: the normal build, the code's format and clang-tidy checks, the
# run command (tools/run.sh) and its package list, the Debian package and its checks, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and bounded libFuzzer runs of the
# engine and the tape record (clang, which tools/setup.sh installs).
set -euo pipefail
cd "$(dirname "$0")/.."

export QT_QPA_PLATFORM=offscreen
fuzz_seconds=${TALLIVO_FUZZ_SECONDS:-60}

bash tools/setup.sh default
ctest --preset default --output-junit "$PWD/build/ctest-junit.xml"
# A skipped test never ran: listed, and with TALLIVO_NO_SKIPS=1 (CI) a failure unless allowed.
bash tools/check-skips.sh build/ctest-junit.xml
# Every C++ file as clang-format writes it, and no clang-tidy finding (.clang-tidy).
bash tools/check-style.sh build

# tools/run.sh builds the release preset, which the package is then made from.
bash tests/run/check_run_command.sh
bash tools/setup.sh release
cpack --preset release
bash tools/check-package.sh build-release

bash tools/setup.sh asan
ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/sanitizer/lsan.supp":print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset asan --output-junit "$PWD/build-asan/ctest-junit.xml"
bash tools/check-skips.sh build-asan/ctest-junit.xml

if ! command -v clang++ >/dev/null 2>&1; then
    echo "test: clang++ is missing, so the engine cannot be fuzzed (tools/debian-packages.txt" \
        "lists clang; tools/setup.sh installs it)" >&2
    exit 1
fi
bash tools/setup.sh fuzz
# New inputs go to build-fuzz/corpus; the seeds in the repository are only read.
mkdir -p build-fuzz/corpus
build-fuzz/tests/engine/fuzz_keys -max_total_time="$fuzz_seconds" -max_len=4096 \
    -print_final_stats=1 build-fuzz/corpus tests/engine/fuzz_corpus
mkdir -p build-fuzz/corpus-tape
build-fuzz/tests/tape/fuzz_tape -max_total_time="$fuzz_seconds" -max_len=1500 \
    -print_final_stats=1 build-fuzz/corpus-tape tests/tape/fuzz_corpus
echo "test: all tests passed"
