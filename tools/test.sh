#!/usr/bin/env bash
# Builds and runs every test: the normal build, the code's format and clang-tidy checks, the
# run command (tools/run.sh) and its package list, the Debian package and its checks, the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer (built with clang, which
# tools/setup.sh installs), and bounded libFuzzer runs of the engine and the tape record, whose
# targets the same build makes.
#
# The tests spend most of their time waiting (for a window, a window manager, a screen
# reader), the builds and clang-tidy none.  So while a test run waits, the next build or the
# style check runs beside it at the lowest CPU priority: the tests keep the pace they have
# alone, and the processor time they leave idle does the work.  Each part's time is printed
# at the end and kept in build/test-times.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

export QT_QPA_PLATFORM=offscreen
fuzz_seconds=${TALLIVO_FUZZ_SECONDS:-60}

times=()
background_pids=()
logs=
# A process and everything it started, children first.
stop_tree() {
    local child
    for child in $(pgrep -P "$1" 2>/dev/null); do
        stop_tree "$child"
    done
    kill "$1" 2>/dev/null || true
}
stop_background() {
    for pid in "${background_pids[@]}"; do
        stop_tree "$pid"
    done
}
trap stop_background EXIT

note_time() {
    times+=("$(printf '%-40s %3d:%02d' "$1" $(($2 / 60)) $(($2 % 60)))")
}

# Runs a part in the foreground.
part() {
    local name=$1 start=$SECONDS
    shift
    echo "test: $name"
    "$@"
    note_time "$name" $((SECONDS - start))
}

# Starts a part beside the foreground ones, niced, with its output in a log of its own
# (printed when it is joined); it is stopped with all it started if the run fails meanwhile.
# Its pid is left in $beside.
beside=
start_beside() {
    local name=$1
    shift
    echo "test: $name (beside the next parts)"
    (
        start=$SECONDS
        status=0
        nice -n 19 "$@" || status=$?
        echo $((SECONDS - start)) >"$logs/$name.seconds"
        exit "$status"
    ) >"$logs/$name.log" 2>&1 &
    beside=$!
    background_pids+=("$beside")
}

# Waits for a part started beside the others and fails the run when it failed.
join() {
    local name=$1 pid=$2 status=0
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$logs/$name.log" >&2
        echo "test: $name failed (exit $status)" >&2
        exit "$status"
    fi
    tail -n 5 "$logs/$name.log"
    note_time "$name (beside)" "$(cat "$logs/$name.seconds")"
}

default_tests() {
    ctest --preset default --output-junit "$PWD/build/ctest-junit.xml"
    # A skipped test never ran: listed, and with TALLIVO_NO_SKIPS=1 (CI) a failure unless
    # allowed.
    bash tools/check-skips.sh build/ctest-junit.xml
}

asan_tests() {
    ASAN_OPTIONS=detect_leaks=1 \
        LSAN_OPTIONS=suppressions="$PWD/tests/sanitizer/lsan.supp":print_suppressions=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --preset asan --output-junit "$PWD/build-asan/ctest-junit.xml"
    bash tools/check-skips.sh build-asan/ctest-junit.xml
}

package() {
    # tools/run.sh built the release preset, which the package is made from.
    bash tools/setup.sh release
    cpack --preset release
    bash tools/check-package.sh build-release
}

# Both fuzzers side by side, one core each.  New inputs go to build-asan/corpus*; the seeds
# in the repository are only read.
fuzz() {
    local dir=build-asan
    mkdir -p "$dir/corpus" "$dir/corpus-tape"
    "$dir/tests/engine/fuzz_keys" -max_total_time="$fuzz_seconds" -max_len=4096 \
        -print_final_stats=1 "$dir/corpus" tests/engine/fuzz_corpus \
        >"$dir/fuzz_keys.log" 2>&1 &
    local keys=$!
    "$dir/tests/tape/fuzz_tape" -max_total_time="$fuzz_seconds" -max_len=1500 \
        -print_final_stats=1 "$dir/corpus-tape" tests/tape/fuzz_corpus \
        >"$dir/fuzz_tape.log" 2>&1 &
    local tape=$!
    local failed=0
    wait "$keys" || failed=1
    tail -n 12 "$dir/fuzz_keys.log"
    wait "$tape" || failed=1
    tail -n 12 "$dir/fuzz_tape.log"
    if [ "$failed" -ne 0 ]; then
        cat "$dir/fuzz_keys.log" "$dir/fuzz_tape.log" >&2
        echo "test: a fuzzer found a fault (logs above)" >&2
        return 1
    fi
}

whole=$SECONDS
part "build: default" bash tools/setup.sh default
logs=$PWD/build/test-logs
mkdir -p "$logs"
if ! command -v clang++ >/dev/null 2>&1; then
    echo "test: clang++ is missing, so the sanitizer and fuzz build cannot be made" \
        "(tools/debian-packages.txt lists clang; tools/setup.sh installs it)" >&2
    exit 1
fi

start_beside "build: asan" bash tools/setup.sh asan
asan_build=$beside
part "tests: default" default_tests
join "build: asan" "$asan_build"

# Every C++ file as clang-format writes it, and no clang-tidy finding (.clang-tidy).
start_beside "style: clang-format and clang-tidy" bash tools/check-style.sh build
style=$beside
part "tests: asan" asan_tests
# The README's run command builds the release preset from nothing and starts the program.
part "run command (release build)" bash tests/run/check_run_command.sh
part "package" package
part "fuzz (${fuzz_seconds} s each, side by side)" fuzz
join "style: clang-format and clang-tidy" "$style"
note_time "whole test command" $((SECONDS - whole))

printf '%s\n' "${times[@]}" | tee build/test-times.txt
echo "test: all tests passed"
