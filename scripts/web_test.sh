#!/usr/bin/env bash
# The browser page's tests: builds the page if needed (scripts/web.sh), then plays it by touch in
# Debian's Chromium through playwright-core: on a desktop-sized window (tests/web/page_test.mjs)
# and as an installed app on a phone held sideways (tests/web/phone_test.mjs). Screenshots are left
# in build-web/ (page-title.png, page-battle.png, phone-loading.png, phone-offline-battle.png; the
# *-failure.png of a test that failed).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/build-web
[ -f "$OUT/zombie.html" ] || bash scripts/web.sh
for p in chromium sqlite3; do
    dpkg -s "$p" >/dev/null 2>&1 || { [ "$(id -u)" = 0 ] && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" ||
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p"; }
done
# playwright-core from npm, kept in build-web/node; it drives the installed Chromium.
if [ ! -f "$OUT/node/node_modules/playwright-core/package.json" ]; then
    mkdir -p "$OUT/node"
    (cd "$OUT/node" && npm install --no-audit --no-fund --silent playwright-core@1)
fi
# The purchase starts from a player past the tutorial with 1000 coins, made by the simulator.
if [ ! -x build/zombie ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j"${JOBS:-8}" --target zombie
fi
seed=$(mktemp -d)
trap 'rm -rf "$seed"' EXIT
build/zombie --headless --frames 5 --save-dir "$seed" >/dev/null
sqlite3 "$seed/progress.sqlite3" "UPDATE kv SET value = 1 WHERE key = 's_FirstHelp'; UPDATE kv SET value = 1000 WHERE key = 'GameMoney';"
export PLAYWRIGHT_CORE=$OUT/node/node_modules/playwright-core/index.mjs
node tests/web/page_test.mjs "$OUT" "$seed/progress.sqlite3"
node tests/web/phone_test.mjs "$OUT" "$seed/progress.sqlite3"
