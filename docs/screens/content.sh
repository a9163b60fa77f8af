#!/usr/bin/env bash
# The content screenshots of docs/content.md: the level list scrolled to the last level
# and the difficulty curve (the first level of each idea: docs/screens/feel.sh). Each shot starts from a save whose earlier levels are cleared.
# Run from the repository root after a build (default build/release):
#   bash docs/screens/content.sh [build/debug]
set -euo pipefail
build=${1:-build/release}
game=$build/game/cannon-climb
out=docs/screens
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A save with levels 1 .. $1-1 cleared, level $1 the next to play, and $2 gold (its
# table made in the game's own words, or the game takes the file for someone else's).
save() {
  local dir=$tmp/save$1-$RANDOM sql="PRAGMA user_version=1; CREATE TABLE settings( key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)), value) WITHOUT ROWID;"
  mkdir -p "$dir"
  sql+="INSERT INTO settings VALUES('NewUserGuide',1,0),('CurrLevel',1,$1),('SelectLevelId',1,$1),('Item_Gold',3,'$2');"
  for ((l = 1; l < $1; ++l)); do sql+="INSERT INTO settings VALUES('LevelState_$l',1,2);"; done
  sql+="INSERT INTO settings VALUES('LevelState_$1',1,1);"
  sqlite3 "$dir/settings.db" "$sql"
  echo "$dir"
}

run() {  # save dir, script text
  printf '%s' "$2" > "$tmp/run.script"
  "$game" --headless --size "${size:-720x1280}" --seed 1 --data-dir "$1" --script "$tmp/run.script"
}

# The level list at its end: every level cleared but the last.
run "$(save 100 0)" "waitfor 5 view Main
click picLoadingMask
wait 1.5
screenshot $out/levels-100.png
quit
"
