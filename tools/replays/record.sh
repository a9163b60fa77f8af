#!/usr/bin/env bash
# Records the replays CI verifies (tests/fixtures/replays): the bot plays a few levels,
# an endless climb and a day's climb, each kept as its replay code. Run it again when
# the course or the rules change what a run does (the verify test then says which).
#   tools/replays/record.sh [build/ci/game/cannon-climb]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
game=${1:-$root/build/ci/game/cannon-climb}
out=$root/tests/fixtures/replays
mkdir -p "$out"
record() {  # name, then the developer start
  local name=$1; shift
  "$game" --headless --bot "$@" --record "$out/$name.txt" >/dev/null
  # The file's first line says how it was made, for whoever records it again.
  { echo "# $* (tools/replays/record.sh)"; cat "$out/$name.txt"; } > "$out/$name.tmp" && mv "$out/$name.tmp" "$out/$name.txt"
}
for level in 1 12 54 100; do record "level-$level" --level "$level"; done
record level-30-missed --level 30 --bot-error 120 --seed 3
record endless --endless --bot-error 150 --seed 7
record daily-2027-01-04 --daily 2027-01-04 --bot-error 150 --seed 7
