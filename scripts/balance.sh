#!/usr/bin/env bash
# The balance table: how the autoplay bot fares on every level over SEEDS seeds (default 10).
#   - "campaign": the bot plays from the title through the hub on one fresh save per seed, buying
#     guns with what it wins, as a player would; every attempt at a level counts.
#   - "fresh save": the bot plays the level straight away with the starting sidearm.
# Writes docs/balance.md (or the file given as the second argument). Needs build/zombie.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-10}
out=${2:-docs/balance.md}
zombie=build/zombie
[ -x "$zombie" ] || { echo "balance: build the game first (bash scripts/setup.sh)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=$(nproc)
levels="1 2 3 4 5 6 7 8 9 10 1001 1002 1003 1004 1005"

run() {  # run NAME ARGS...: one bot run into $work/NAME.json, in its own save folder
    local name=$1; shift
    mkdir -p "$work/$name.save"
    "$zombie" --headless --save-dir "$work/$name.save" "$@" > "$work/$name.json" 2>/dev/null || true
}
export -f run; export work zombie

{
    for s in $(seq 1 "$seeds"); do echo "campaign-$s --campaign 20 --seed $s --frames 1500000"; done
    for l in $levels; do for s in $(seq 1 "$seeds"); do echo "level-$l-$s --level $l --autoplay --seed $s --frames 200000"; done; done
} | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _

python3 - "$work" "$seeds" "$out" $levels <<'PY'
import json, os, statistics, sys
work, seeds, out, levels = sys.argv[1], int(sys.argv[2]), sys.argv[3], [int(l) for l in sys.argv[4:]]
def load(name):
    try:
        with open(os.path.join(work, name + ".json")) as f:
            return json.loads(f.read().strip().splitlines()[-1])
    except (OSError, ValueError, IndexError):
        return None
attempts = {l: [] for l in levels}
for s in range(1, seeds + 1):
    r = load(f"campaign-{s}")
    for b in (r or {}).get("campaign", []):
        if b["level"] in attempts:
            attempts[b["level"]].append(b)
def med(xs):
    return f"{statistics.median(xs):.0f}" if xs else "–"
rows = []
for l in levels:
    a = attempts[l]
    wins = [b for b in a if b["outcome"] == "won"]
    fresh = [load(f"level-{l}-{s}") for s in range(1, seeds + 1)]
    fresh_wins = [r for r in fresh if r and r.get("outcome") == "won"]
    rows.append(f"| {l} | {len(wins)}/{len(a)} | {med([b['frames'] for b in wins])} | "
                f"{med([b['healthLost'] for b in wins])} | {med([b['supplies'] for b in wins])} | "
                f"{len(fresh_wins)}/{seeds} | {med([r['frames'] for r in fresh_wins])} |")
with open(out, "w") as f:
    f.write(f"""# Balance

Written by `scripts/balance.sh` from {seeds} seeds of the autoplay bot. The campaign columns count
every attempt the bot made at a level in a 20-battle campaign from a fresh save (through the hub,
buying guns with what it wins, alternating main and branch levels); frames, health lost (summed
over revivals and supply packs) and supply packs called are medians over the won attempts. The
fresh-save columns play the level straight away with the starting sidearm and three grenades.

| level | campaign wins / attempts | median frames | median health lost | median supply packs | fresh-save wins | fresh-save median frames |
|---|---|---|---|---|---|---|
""" + "\n".join(rows) + "\n")
print(open(out).read())
PY
