#!/usr/bin/env bash
# Fuzzes every reader of outside input with libFuzzer (clang, -fsanitize=fuzzer,address,undefined),
# all targets side by side, each for SECONDS (60 unless given), starting from the committed corpus
# in tests/fuzz/corpus/<target>. New inputs go to $FUZZ_BUILD/corpus/<target>; a crash is kept as
# $FUZZ_BUILD/crashes/<target>/crash-* and makes the script fail.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#   FUZZ_JOBS=N: at most N targets at once (default: cores)
#   FUZZ_BUILD=DIR: an existing build with ZOMBIE_FUZZ on, such as scripts/sanitize.sh's build-asan
#   (default: build-fuzz, configured here when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(record_xml tmx plist_sheet particles layout skeleton atlas input_script save_values string_table)
jobs=${FUZZ_JOBS:-$(nproc)}

command -v clang++ >/dev/null || { echo "fuzz: needs clang (apt-get install clang)" >&2; exit 2; }
build=${FUZZ_BUILD:-build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
    # Assertions stay on (-O1 -g, no NDEBUG): the JSON library checks its own use with them.
    CC=clang CXX=clang++ cmake -S . -B "$build" -DZOMBIE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g" \
        -DZOMBIE_BUILD_BENCH=OFF -DZOMBIE_BUILD_JNI=OFF >/dev/null
fi
grep -q '^ZOMBIE_FUZZ:BOOL=ON' "$build/CMakeCache.txt" || { echo "fuzz: $build is not built with ZOMBIE_FUZZ=ON" >&2; exit 2; }
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

# No allocator_may_return_null: an absurd allocation is a fault the readers must refuse first.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The readers that unpack (maps' tile data, particle pictures) get room for inputs that unpack to
# far more than the engine takes, so the fuzzer reaches where they are refused.
max_len() { case "$1" in tmx|particles) echo 262144 ;; *) echo 65536 ;; esac; }
failed=0
running=0
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t" "$build/crashes/$t"
    # -rss_limit_mb: a reader asked for an absurd size must refuse it, not allocate it.
    ( "$build"/fuzz_"$t" "$build/corpus/$t" "tests/fuzz/corpus/$t" -max_total_time="$seconds" \
          -rss_limit_mb=2048 -timeout=10 -max_len="$(max_len "$t")" -print_final_stats=1 \
          -artifact_prefix="$build/crashes/$t/" >"$build/$t.log" 2>&1 \
      && echo "fuzz: $t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$t.log" | grep -o '[0-9]*$') runs, nothing found" \
      || { echo "fuzz: $t FOUND A FAULT: see $build/$t.log and $build/crashes/$t/"; exit 1; } ) &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit $failed
