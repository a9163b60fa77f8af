#!/usr/bin/env bash
# The pictures of docs/gameplay.md's hints, Perfect taps and stars: the first level of
# each idea before its first tap (its card at the course's foot, the ghost in flight) at
# 720x1280 and 1080x2400, a Perfect tap with its combo, and the level list with stars.
# Run from the repository root after a build (default build/release):
#   bash docs/screens/feel.sh [build/ci]
set -euo pipefail
build=${1:-build/release}
game=$build/game/cannon-climb
out=docs/screens
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out/hints"

# A save with levels 1 .. $1-1 cleared and level $1 the next to play; more rows in $2.
save() {
  local dir=$tmp/save$1 sql="PRAGMA user_version=1; CREATE TABLE settings( key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)), value) WITHOUT ROWID;"
  rm -rf "$dir" && mkdir -p "$dir"
  sql+="INSERT INTO settings VALUES('NewUserGuide',1,0),('CurrLevel',1,$1),('SelectLevelId',1,$1);"
  for ((l = 1; l < $1; ++l)); do sql+="INSERT INTO settings VALUES('LevelState_$l',1,2);"; done
  sql+="INSERT INTO settings VALUES('LevelState_$1',1,1);${2:-}"
  sqlite3 "$dir/settings.db" "$sql"
  echo "$dir"
}

run() {  # save dir, size, script text, more options
  printf '%s' "$3" > "$tmp/run.script"
  "$game" --headless --size "$2" --seed 1 --data-dir "$1" --script "$tmp/run.script" "${@:4}" | grep -v '^bot:' || true
}

# The first level of each idea, its ghost a moment into its show.
for level in $(tail -n +3 content/tables/LevelIdea_Item.csv | cut -d, -f1); do
  for size in 720x1280 1080x2400; do
    run "$(save "$level")" $size "waitfor 5 view Main
click picLoadingMask
wait 0.6
click Level$level/picBG
waitfor 3 object HintGhost
wait ${ghost_wait:-1.2}
screenshot $out/hints/level$level-$size.png
quit
"
  done
done

# A Perfect tap, the second in a row: the bot aims at the middle of each window.
run "$(save 3)" 720x1280 "waitfor 5 view Main
click picLoadingMask
wait 0.6
click Level3/picBG
waitfor 3 state Gameing
bot play
waitfor 40 text lblCombo COMBO 2
wait 0.1
screenshot $out/perfect-combo.png
quit
" --bot --bot-error 1

# The level list: ten levels cleared with their best runs' stars, the eleventh failed
# at 64 %, scrolled to the top.
stars=""
for l in 1 2 3 4 5 6 7 8 9 10; do stars+="INSERT INTO settings VALUES('LevelStars_$l',1,$(( (l * 7) % 3 + 1 )));"; done
dir=$(save 11 "$stars INSERT INTO settings VALUES('LevelBest_11',1,64);")
sqlite3 "$dir/settings.db" "UPDATE settings SET value=1 WHERE key IN ('CurrLevel','SelectLevelId');"
run "$dir" 720x1280 "waitfor 5 view Main
click picLoadingMask
wait 1.5
screenshot $out/level-stars.png
quit
"
