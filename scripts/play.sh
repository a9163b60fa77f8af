#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and starts it. Extra arguments go
# to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target cannon-climb
exec build/release/game/cannon-climb "$@"
