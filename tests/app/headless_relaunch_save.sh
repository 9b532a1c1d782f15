#!/usr/bin/env bash
# Launching the game again on the same day, with nothing to change, leaves the save file exactly
# as it was (not one byte rewritten, no journal left); a launch on another day still saves that
# day's start, and a later launch on that day again changes nothing.
# usage: headless_relaunch_save.sh ZOMBIE SQLITE3 SAVE_DIR
set -euo pipefail
zombie=$1 sqlite=$2 save=$3
rm -rf "$save" && mkdir -p "$save"
db="$save/progress.sqlite3"

"$zombie" --headless --frames 30 --date 0301 --save-dir "$save" >/dev/null
[[ -f $db ]] || { echo "no $db after the first launch" >&2; exit 1; }
[[ $("$sqlite" "$db" "SELECT value FROM kv WHERE key = 's_DayDate0';") == 301 ]] || {
  echo "the first launch did not save its start day" >&2; exit 1; }

failed=0
before=$(sha256sum <"$db")
stamp=$(stat -c %Y.%y "$db")
sleep 0.05
"$zombie" --headless --frames 30 --date 0301 --save-dir "$save" >/dev/null
if [[ $(sha256sum <"$db") != "$before" || $(stat -c %Y.%y "$db") != "$stamp" ]]; then
  echo "a launch on the same day rewrote the save" >&2
  failed=1
fi
if ls "$save"/progress.sqlite3-* >/dev/null 2>&1; then
  echo "a launch left $(ls "$save"/progress.sqlite3-*) behind" >&2
  failed=1
fi

"$zombie" --headless --frames 30 --date 0302 --save-dir "$save" >/dev/null
got=$("$sqlite" "$db" "SELECT value FROM kv WHERE key = 's_DayDate1';")
if [[ $got != 302 ]]; then
  echo "a launch on the next day saved s_DayDate1 '$got', expected 302" >&2
  failed=1
fi
before=$(sha256sum <"$db")
"$zombie" --headless --frames 30 --date 0302 --save-dir "$save" >/dev/null
if [[ $(sha256sum <"$db") != "$before" ]]; then
  echo "a second launch on the next day rewrote the save" >&2
  failed=1
fi
exit $failed
