#!/usr/bin/env bash
# The sanitizer step: the whole suite, a dozen scripted battles and a hundred autoplay battles built
# with clang's AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/, its own build folder).
# Any report fails the step: undefined behaviour stops the program, leaks fail it at exit.
#
#   scripts/sanitize.sh [JOBS]        (JOBS: parallel tests, default: cores)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}
command -v clang++ >/dev/null || { echo "sanitize: needs clang (apt-get install clang)" >&2; exit 2; }

# CMake finds the JDK for the JNI bridge's tests through JAVA_HOME, as scripts/setup.sh sets it.
if [[ -z "${JAVA_HOME:-}" ]] && command -v javac >/dev/null; then
    JAVA_HOME=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
    export JAVA_HOME
fi
if ! grep -q '^ZOMBIE_SANITIZE:BOOL=ON' build-asan/CMakeCache.txt 2>/dev/null ||
   ! grep -q '^ZOMBIE_FUZZ:BOOL=ON' build-asan/CMakeCache.txt; then
    rm -rf build-asan
    # clang's warnings are errors here: the project builds warning-free with both compilers.
    # The fuzz targets are built here too (coverage instrumentation costs the suite little), so the
    # CI fuzzes from this build instead of building the game a third time: FUZZ_BUILD=build-asan.
    CC=clang CXX=clang++ cmake -S . -B build-asan -DZOMBIE_SANITIZE=ON -DZOMBIE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZOMBIE_BUILD_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
fi
cmake --build build-asan -j"$jobs" >build-asan/build.log 2>&1 || { grep -E 'error|warning' build-asan/build.log >&2; exit 1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1}
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "sanitize: the suite"
(cd build-asan && ctest -j"$jobs" --output-on-failure --timeout 900)

# A dozen battles: every main level and two branch levels, walking right and firing for a minute
# of game time, each from its own seed and save folder.
echo "sanitize: headless battles"
work=$(mktemp -d /tmp/sanitize-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
for level in 1 2 3 4 5 6 7 8 9 10 1001 1002; do
    if ! build-asan/zombie --headless --level "$level" --seed "$level" --frames 3600 \
            --input tests/cli/scripts/walk_and_fire_minute.txt --save-dir "$work/save-$level" \
            >"$work/out-$level" 2>"$work/err-$level" ||
        grep -q -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' "$work/err-$level"; then
        echo "sanitize: level $level failed:" >&2
        cat "$work/err-$level" >&2
        status=1
    fi
done

# A hundred and five battles the autoplay bot plays to their end: every level, seven seeds each.
echo "sanitize: autoplay battles"
bot_battle() {  # bot_battle LEVEL SEED
    local name="bot-$1-$2"
    if ! build-asan/zombie --headless --level "$1" --seed "$2" --autoplay --frames 60000 \
            --save-dir "$work/save-$name" >"$work/out-$name" 2>"$work/err-$name" ||
        grep -q -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' "$work/err-$name"; then
        echo "sanitize: autoplay level $1, seed $2 failed:" >&2
        cat "$work/err-$name" >&2
        return 1
    fi
}
export -f bot_battle; export work
for level in 1 2 3 4 5 6 7 8 9 10 1001 1002 1003 1004 1005; do
    for seed in 1 2 3 4 5 6 7; do echo "$level $seed"; done
done | xargs -P "$jobs" -L 1 bash -c 'bot_battle "$@"' _ || status=1
[ "$status" -eq 0 ] && echo "sanitize: suite, 12 battles and 105 autoplay battles clean"
exit $status
