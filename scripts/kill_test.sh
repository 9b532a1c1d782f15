#!/usr/bin/env bash
# Kills the game with SIGKILL while it saves, TRIALS times (1000 unless given), and after each kill
# checks the store: SQLite's integrity_check passes, every value of the last save agrees (a save is
# all written or not at all, also when the writer commits several together), and no save the game
# had seen reach the disk is lost. (tests/kill/PurchaseKill.cpp kills purchases at each disk sync.)
#
#   scripts/kill_test.sh [TRIALS] [SAVE_STRESS]      (SAVE_STRESS: default build/save_stress)
set -euo pipefail
cd "$(dirname "$0")/.."
trials=${1:-1000}
stress=${2:-build/save_stress}
[ -x "$stress" ] || { echo "kill_test: $stress is not built (cmake --build build --target save_stress)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "kill_test: needs the sqlite3 shell (apt-get install sqlite3)" >&2; exit 2; }

work=$(mktemp -d /tmp/kill-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
store="$work/save/progress.sqlite3"
confirmed=0   # the newest generation a save returned for, over all trials
RANDOM=${KILL_TEST_SEED:-$$}

for ((trial = 1; trial <= trials; ++trial)); do
    "$stress" "$work/save" >"$work/out" 2>"$work/err" &
    pid=$!
    # Anywhere from the store's opening to well into the saves.
    sleep "0.$(printf '%03d' $((RANDOM % 150)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    last=$(grep -o '[0-9]*$' "$work/out" | tail -n 1 || true)
    [ -n "$last" ] && [ "$last" -gt "$confirmed" ] && confirmed=$last
    [ -f "$store" ] || continue  # killed before the store was made

    verdict=$(sqlite3 "$store" 'PRAGMA integrity_check;')
    if [ "$verdict" != ok ]; then
        echo "kill_test: trial $trial: integrity_check says: $verdict" >&2
        exit 1
    fi
    if [ "$(sqlite3 "$store" "SELECT count(*) FROM sqlite_master WHERE name = 'kv';")" -eq 0 ]; then
        # Killed while the first store was being made: fine as long as no save had returned.
        if [ "$confirmed" -gt 0 ]; then
            echo "kill_test: trial $trial: the store has lost its table after save $confirmed had returned" >&2
            exit 1
        fi
        continue
    fi
    values=$(sqlite3 "$store" "SELECT DISTINCT value FROM kv WHERE key IN ('GameMoney', 'GameGod', 's_LeiNum', 's_max_day',
                                's_HargData0', 's_HargData1', 's_HargData2', 's_HargData3');")
    if [ "$(printf '%s\n' "$values" | wc -l)" -ne 1 ]; then
        echo "kill_test: trial $trial: one save is half written:" $values >&2
        exit 1
    fi
    if [ "$values" -lt "$confirmed" ]; then
        echo "kill_test: trial $trial: the store holds save $values, but save $confirmed had returned" >&2
        exit 1
    fi
    if grep -q 'corrupt\|set aside\|kept it as' "$work/err"; then
        echo "kill_test: trial $trial: the game set the store aside:" >&2
        cat "$work/err" >&2
        exit 1
    fi
done
leftovers=$(ls "$work/save" | grep -v '^progress\.\(sqlite3\|lock\)$' || true)
if [ -n "$leftovers" ] && [ "$leftovers" != "progress.sqlite3-journal" ]; then
    echo "kill_test: files left beside the store: $leftovers" >&2
    exit 1
fi
echo "kill_test: $trials kills, the store whole and consistent after each (newest save $confirmed)"
