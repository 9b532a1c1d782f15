#!/usr/bin/env bash
# Runs the engine and game benchmarks and prints each figure beside its goal.
#
#   bash scripts/bench.sh            # RUNS=5 by default: times are medians of that many runs
#   RUNS=9 bash scripts/bench.sh
#
# Needs a built tree (build/, or BUILD=dir) with the benchmarks and tests; the desktop figures
# need a display or xvfb-run. Counts (allocations, batches) are exact; times depend on how busy
# the machine is, so compare figures taken in one run of this script.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
RUNS=${RUNS:-5}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

cmake --build "$BUILD" -j8 --target zombie zombie-desktop alloc_bench app_bench spine_bench desktop_bench \
    empty_window_probe player_tests >/dev/null

# value NAME-REGEX COUNTER FILE [every]: a counter of the first benchmark line matching NAME-REGEX
# (with "every", of each such line, one a line), with Google Benchmark's k/M/m/u suffixes undone.
value() {
    awk -v name="$1" -v counter="$2" -v every="${4:-}" '
        $1 ~ name {
            for (i = 2; i <= NF; i++) {
                split($i, kv, "=")
                if (kv[1] != counter) continue
                v = kv[2]; s = substr(v, length(v)); m = 1
                if (s == "k") m = 1e3; else if (s == "M") m = 1e6; else if (s == "m") m = 1e-3; else if (s == "u") m = 1e-6
                if (m != 1) v = substr(v, 1, length(v) - 1)
                if (!every) { printf "%g", v * m; exit }
                print v * m
            }
        }' "$3"
}
# spread NAME-REGEX COUNTER FILE: "min-max" of a counter over the single runs (not the aggregates).
spread() {
    grep -vE '_(mean|median|stddev|cv) ' "$3" | value "$1" "$2" - every | sort -g |
        awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'
}
# column NAME-REGEX FILE: the real time of the first benchmark line matching NAME-REGEX.
column() { awk -v name="$1" '$1 ~ name { print $2; exit }' "$2"; }

# median CMD...: median wall milliseconds of RUNS runs of CMD.
median() {
    for _ in $(seq "$RUNS"); do
        local s e
        s=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        e=$(date +%s%N)
        echo $(((e - s) / 1000))
    done | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] / 1000 }'
}

rows=()
row() { rows+=("$1|$2|$3"); }

echo "measuring (runs: $RUNS)..." >&2
"$BUILD"/alloc_bench --benchmark_repetitions="$RUNS" --benchmark_display_aggregates_only=false >"$WORK/alloc_runs.txt" 2>/dev/null
grep -E '_(mean|median|stddev|cv) ' "$WORK/alloc_runs.txt" >"$WORK/alloc.txt" || true
"$BUILD"/app_bench --benchmark_filter=Read --benchmark_repetitions="$RUNS" --benchmark_report_aggregates_only=true \
    >"$WORK/app.txt" 2>/dev/null
"$BUILD"/spine_bench --benchmark_filter=Crowd --benchmark_repetitions="$RUNS" --benchmark_report_aggregates_only=true \
    >"$WORK/spine.txt" 2>/dev/null
"$BUILD"/desktop_bench --benchmark_filter=Batch --benchmark_repetitions="$RUNS" --benchmark_report_aggregates_only=true \
    >"$WORK/desktop.txt" 2>/dev/null

if "$BUILD"/player_tests --gtest_filter='FireCadence.*' >"$WORK/cadence.txt" 2>&1; then cadence="equal"; else cadence="differ"; fi
row "single shots, 1500 frames walking vs standing" "$cadence" "equal"

row "allocations / frame, 200 skeletons" "$(value 'BM_AllocSkeletons.*_median' allocs/frame "$WORK/alloc.txt")" "0"
row "allocations / frame, idle battle" "$(value 'BM_AllocIdleBattle.*_median' allocs/frame "$WORK/alloc.txt")" "0"
row "allocations / frame, battle walking and firing" \
    "$(value 'BM_AllocWalkFireBattle.*_median' allocs/frame "$WORK/alloc.txt") ($(value 'BM_AllocWalkFireBattle.*_median' bytes/frame "$WORK/alloc.txt") B)" \
    "<= 2"
row "allocations / frame, crowded battle" \
    "$(value 'BM_CrowdedBattle.*_median' allocs/frame "$WORK/alloc.txt") ($(value 'BM_CrowdedBattle.*_median' bytes/frame "$WORK/alloc.txt") B)" \
    "0"
row "crowded battle tick p99, ms (min-max of runs)" \
    "$(value 'BM_CrowdedBattle.*_median' tick_p99_ms "$WORK/alloc.txt") ($(spread 'BM_CrowdedBattle/' tick_p99_ms "$WORK/alloc_runs.txt"))" "<= 0.2"
row "crowded battle tick + draw list p50 / p99, ms" \
    "$(value 'BM_CrowdedBattle.*_median' p50_ms "$WORK/alloc.txt") / $(value 'BM_CrowdedBattle.*_median' p99_ms "$WORK/alloc.txt")" "p99 <= 0.4"
# Cost per thing as the crowd grows: the frame's median per enemy (or effect) in the big crowd
# over the same in the small one; bullets by their p99 frames.
ratio() {  # big-name small-name counter big-count small-count
    awk -v a="$(value "$1" "$3" "$WORK/alloc.txt")" -v b="$(value "$2" "$3" "$WORK/alloc.txt")" -v n="$4" -v m="$5" \
        'BEGIN { if (b > 0) printf "%.2fx", (a / n) / (b / m); else print "-" }'
}
row "per-enemy frame cost, 300 enemies vs 10" "$(ratio 'enemies:300/.*_median' 'enemies:10/.*_median' p50_ms 300 10)" "<= 1.15x"
row "per-effect frame cost, 6000 effects vs 500" "$(ratio 'effects:6000/.*_median' 'effects:500/.*_median' p50_ms 6000 500)" "<= 1.15x"
row "1000 bullets vs 200, frame p99" "$(ratio 'bullets:1000/.*_median' 'bullets:200/.*_median' p99_ms 1 1)" "<= 6x"
row "crowded battle draws (texture or blend runs)" "$(value 'BM_CrowdedBattle.*_median' batches "$WORK/alloc.txt")" "<= 12"
row "100 skeletons stepped, us / frame" "$(column 'BM_CrowdStepOnly.*_median' "$WORK/spine.txt")" "-"
row "100 skeletons stepped and drawn, us / frame" "$(column 'BM_CrowdStepAndDraw.*_median' "$WORK/spine.txt")" "-"
row "quad batcher, 2000 sprites, us" "$(column 'BM_BatchSprites_median' "$WORK/desktop.txt")" "-"
small_first=$(column 'BM_TableFirstRead/0_median' "$WORK/app.txt"); small_hit=$(column 'BM_TableCachedRead/0_median' "$WORK/app.txt")
large_first=$(column 'BM_TableFirstRead/1_median' "$WORK/app.txt"); large_hit=$(column 'BM_TableCachedRead/1_median' "$WORK/app.txt")
row "table cache hit vs first read, small / large" \
    "$(awk -v a="$small_first" -v b="$small_hit" -v c="$large_first" -v d="$large_hit" 'BEGIN { printf "%.0fx / %.0fx", a / b, c / d }')" \
    ">= 20x each"

# The bot's campaign, headless: frames a second of wall time (three battles from the title).
campaign_fps() {
    local s e frames
    s=$(date +%s%N)
    frames=$("$BUILD"/zombie --headless --campaign 3 --seed 1 --date 1224 --save-dir "$WORK/campaign$1" 2>/dev/null |
        tail -1 | sed -n 's/.*"frames":\([0-9]*\).*/\1/p')
    e=$(date +%s%N)
    rm -rf "$WORK/campaign$1"
    awk -v f="${frames:-0}" -v t="$(((e - s) / 1000))" 'BEGIN { printf "%.0f\n", f / (t / 1e6) }'
}
fps=$(for i in $(seq "$RUNS"); do campaign_fps "$i"; done | sort -n)
row "bot campaign, headless frames/s (min-max)" \
    "$(echo "$fps" | awk '{ a[NR] = $1 } END { printf "%d (%d-%d)", a[int((NR + 1) / 2)], a[1], a[NR] }')" ">= 60000"

mkdir -p "$WORK/save"
row "headless first report, ms (process start: $(median /bin/true) ms)" \
    "$(median "$BUILD"/zombie --headless --frames 1 --save-dir "$WORK/save")" "<= 10"

# The desktop figures, on the display there is or on a virtual one.
desktop() {
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then "$@"; else xvfb-run -a "$@"; fi
}
cat >"$WORK/desktop.sh" <<'SCRIPT'
# $1 build folder, $2 work folder, $3 runs: the empty window, the game's first frame, the worst
# frame of the first battle second and the longest frame of a campaign, on one display.
set -u
median() {
    for _ in $(seq "$3"); do
        s=$(date +%s%N); "${@:4}" >/dev/null 2>&1; e=$(date +%s%N); echo $(((e - s) / 1000))
    done | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] / 1000 }'
}
empty=$(median "$1" "$2" "$3" "$1/empty_window_probe")
game=$(median "$1" "$2" "$3" "$1/zombie-desktop" --frames 0 --save-dir "$2/save")
ZOMBIE_FRAME_LOG="$2/frames.txt" "$1/zombie-desktop" --level 1 --frames 110 --save-dir "$2/battle" >/dev/null 2>&1
worst=$(awk '$1 >= 50 && $1 <= 110 && $2 > w { w = $2 } END { printf "%.1f", w }' "$2/frames.txt")
# The bot's one-battle campaign from a first start (title, story, hub, loading, battle, result, the
# hub again; about 140 s of play): the longest frame's own work, the present's wait for the screen
# left out (vsync off, so a present is only its drawing), the frames over 8 ms, and the most
# processor time the game thread had in a frame (on a busy machine the wall clock counts others'
# time too). The first frame is the start-up's, measured above.
SDL_RENDER_VSYNC=0 ZOMBIE_FRAME_LOG="$2/campaign.txt" "$1/zombie-desktop" --campaign 1 --seed 1 --date 1224 \
    --save-dir "$2/campaign" >/dev/null 2>&1
longest=$(awk '$1 > 1 && NF >= 7 { w = $2 - $6; if (w > m) { m = w; at = $1 } if (w > 8) over++; if ($7 > c) c = $7 }
    END { printf "%.1f@%d/%d/%.1f", m, at, over, c }' "$2/campaign.txt")
echo "$empty $game $worst $longest" >"$2/desktop.txt"
SCRIPT
echo "- - - -@-/-/-" >"$WORK/desktop.txt"
desktop bash "$WORK/desktop.sh" "$BUILD" "$WORK" "$RUNS" 2>/dev/null || true
read -r empty game worst longest <"$WORK/desktop.txt"
row "desktop first frame, ms (an empty window: $empty ms)" \
    "$game ($(awk -v a="$game" -v b="$empty" 'BEGIN { if (b + 0 > 0) printf "%.2fx", a / b; else print "-" }'))" "<= 1.3x"
row "worst frame of the first battle second (desktop), ms" "$worst" "<= 20"
IFS='@/' read -r longest_ms longest_at longest_over longest_cpu <<<"$longest"
row "longest frame's work, one-battle desktop campaign, ms (frame; frames over 8)" \
    "$longest_ms (frame $longest_at; $longest_over over)" "<= 8"
row "most game-thread processor time in a frame of it, ms" "$longest_cpu" "<= 8"

# The browser page on one play (level 1, the bot, seed 1), its mean update over the frames after
# the first 120, two ways: paced at 60 frames a second beside the desktop game paced the same, with
# sound as the page has it (SDL's dummy device where there is none; 600 frames), and played back to
# back beside the simulator (3000 frames; the page also decodes sound, lays out text and times the
# bot's step, which the simulator does not). Runs take turns; each figure is the median of RUNS.
# Needs the page (bash scripts/web.sh) and its test tools (bash scripts/web_test.sh installs them).
WEB=build-web
PLAYWRIGHT_CORE=$PWD/$WEB/node/node_modules/playwright-core/index.mjs
page_update() {  # frames [burst]
    PLAYWRIGHT_CORE=$PLAYWRIGHT_CORE node tests/web/bench.mjs "$WEB" "$1" 1 "${2:-}" 2>/dev/null |
        sed -n 's/.*"updateMeanMs":\([0-9.e-]*\).*/\1/p' || true
}
mid() { sort -g "$1" | awk '{ a[NR] = $1 } END { if (NR) printf "%.4f", a[int((NR + 1) / 2)]; else print "-" }'; }
times() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 > 0) printf "%.2fx", a / b; else print "-" }'; }
if [ -f "$WEB/zombie.html" ] && [ -f "$PLAYWRIGHT_CORE" ]; then
    touch "$WORK/page_paced.txt" "$WORK/desktop_paced.txt" "$WORK/page_burst.txt" "$WORK/headless_burst.txt"
    for i in $(seq "$RUNS"); do
        page_update 600 >>"$WORK/page_paced.txt"
        desktop env SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ZOMBIE_FRAME_LOG="$WORK/paced_frames.txt" "$BUILD"/zombie-desktop --level 1 --autoplay --seed 1 \
            --frames 720 --save-dir "$WORK/paced$i" >/dev/null 2>&1 || true
        # A line a drawn frame: its frame count, then its milliseconds in all and drawing.
        awk 'NR > 1 && $1 == last + 1 && $1 > 120 { s += $2 - $3; n++ } { last = $1 }
             END { if (n) printf "%g\n", s / n }' "$WORK/paced_frames.txt" >>"$WORK/desktop_paced.txt"
        page_update 3000 burst >>"$WORK/page_burst.txt"
        ZOMBIE_FRAME_LOG="$WORK/burst_frames.txt" "$BUILD"/zombie --headless --level 1 --autoplay --seed 1 --frames 3120 \
            --save-dir "$WORK/burst$i" >/dev/null 2>&1 || true
        # A line a frame: its number, then its update in microseconds.
        awk '$1 >= 120 { s += $2; n++ } END { if (n) printf "%g\n", s / n / 1000 }' "$WORK/burst_frames.txt" \
            >>"$WORK/headless_burst.txt"
    done
    page=$(mid "$WORK/page_paced.txt"); native=$(mid "$WORK/desktop_paced.txt")
    row "browser update vs desktop, paced, level 1 with the bot, ms" "$page / $native ($(times "$page" "$native"))" "<= 3x"
    page=$(mid "$WORK/page_burst.txt"); native=$(mid "$WORK/headless_burst.txt")
    row "browser update vs simulator, back to back, same play, ms" "$page / $native ($(times "$page" "$native"))" "-"
else
    row "browser update vs desktop and simulator" "- (no page built)" "<= 3x"
fi

printf '%-64s %-26s %s\n' "figure" "now" "goal"
printf '%-64s %-26s %s\n' "------" "---" "----"
for r in "${rows[@]}"; do
    IFS='|' read -r figure now goal <<<"$r"
    printf '%-64s %-26s %s\n' "$figure" "$now" "$goal"
done
