#!/usr/bin/env bash
# Set up, build and start the game. Extra arguments go to the game (for example --level 1).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec build/zombie "$@"
