#!/usr/bin/env bash
# The looks sheets of docs/content.md: every colour scheme in play (levels 1 to 16
# take the sixteen schemes in turn; the bot plays each for three seconds).
# Run from the repository root after a build (default build/release):
#   bash docs/screens/looks.sh [build/debug]
set -euo pipefail
build=${1:-build/release}
game=$build/game/cannon-climb
out=docs/screens
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

shots=()
for level in $(seq 1 16); do
  "$game" --headless --size 270x480 --seed 1 --level "$level" --bot --frames 180 --screenshot "$tmp/scheme$level.png" >/dev/null
  shots+=("$tmp/scheme$level.png")
done
python3 tools/screenshots/sheet.py "$out/colour-schemes.png" 8 "${shots[@]}"
