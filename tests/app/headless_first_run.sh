#!/usr/bin/env bash
# A first start of the real game in an empty save folder must leave every saved key at its
# first-run value: "zombie" set, no money, level 1 open, both advertisement allowances full, the
# starting guns and grenades of pubManager.xml, and the settings on, floating and windowed.
# usage: headless_first_run.sh ZOMBIE SQLITE3 CONTENT_DIR SAVE_DIR
set -euo pipefail
zombie=$1 sqlite=$2 content=$3 save=$4
rm -rf "$save" && mkdir -p "$save"

report=$("$zombie" --headless --frames 30 --save-dir "$save")
echo "$report"
db="$save/progress.sqlite3"
[[ -f $db ]] || { echo "no $db" >&2; exit 1; }

pub() { sed -n "s:.*<$1>\(-\{0,1\}[0-9]*\)</$1>.*:\1:p" "$content/xml/pubManager.xml" | head -1; }
declare -A want=(
  [zombie]=1 [GameMoney]=0 [GameGod]=0
  [s_RolePackList0]=$(pub InitP_1) [s_RolePackList1]=$(pub InitP_2) [s_LeiNum]=$(pub starLeiNum)
  [s_SucVio_Num]=10 [s_HousVio_Num]=5 [s_EveryDay_Index]=0 [s_PinLunIdex]=0 [s_HargHp]=900
  [s_RoleHpMax]=1000 [s_RoleHugMax]=1000 [s_LevelSave]=1 [s_FirstHelp]=0 [s_max_day]=0
  [s_LevelList0]=1
  [MOUNT_MUSIC]=1 [MOUNT_SOUND]=1 [MOUNT_Touch]=1 [MOUNT_FullScreen]=0
)
for i in $(seq 0 9); do want[s_gunlist_state$i]=0; done
for i in $(seq 1 20); do want[s_LevelList$i]=0; done
for i in 0 1 2 3; do want[s_HargData$i]=0; done
for i in $(seq 0 29); do want[s_EveryDayDate$i]=0; done
# Today's start is the one date in the start-day list.
today=$(( $(date +%-m) * 100 + $(date +%-d) ))
want[s_DayDate0]=$today
for i in $(seq 1 29); do want[s_DayDate$i]=0; done

failed=0
for key in "${!want[@]}"; do
  got=$("$sqlite" "$db" "SELECT value FROM kv WHERE key = '$key';")
  if [[ "$got" != "${want[$key]}" ]]; then
    echo "$key: saved '${got}', expected '${want[$key]}'" >&2
    failed=1
  fi
done
count=$("$sqlite" "$db" "SELECT count(*) FROM kv;")
if [[ $count != "${#want[@]}" ]]; then
  echo "the store holds $count keys, expected ${#want[@]}" >&2
  failed=1
fi
grep -q "\"saveDir\":\"$save\"" <<<"$report" || { echo "the report does not name the save folder" >&2; failed=1; }
exit $failed
