#!/usr/bin/env bash
# The looks pictures of docs/content.md: every colour scheme in play, every skin in
# flight and caught, the shop's skin page and the revive card when the gold is short.
# Run from the repository root after a build (default build/release):
#   bash docs/screens/looks.sh [build/debug]
set -euo pipefail
build=${1:-build/release}
game=$build/game/cannon-climb
out=docs/screens
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A save named $1 past the guide, with the settings rows $2 (", ('key',kind,value)...").
save() {
  local dir=$tmp/$1
  mkdir -p "$dir"
  sqlite3 "$dir/settings.db" "CREATE TABLE settings( key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)), value) WITHOUT ROWID;
PRAGMA user_version=1; INSERT INTO settings VALUES('NewUserGuide',1,0)$2;"
  echo "$dir"
}

run() {  # save dir, window size, script text
  printf '%s' "$3" > "$tmp/run.script"
  "$game" --headless --size "$2" --seed 1 --data-dir "$1" --script "$tmp/run.script" >/dev/null
}

# Every colour scheme in play: levels 1 to 16 take the sixteen in turn; the bot plays
# each for three seconds.
shots=()
for level in $(seq 1 16); do
  "$game" --headless --size 270x480 --seed 1 --level "$level" --bot --frames 180 --screenshot "$tmp/scheme$level.png" >/dev/null
  shots+=("$tmp/scheme$level.png")
done
python3 tools/screenshots/sheet.py "$out/colour-schemes.png" 8 "${shots[@]}"

# Every skin, in the shop's order, in flight up level 1's second shot and just caught at
# its end: the same moments for each, so the same part of the screen holds the ball.
ids=$(python3 -c "import sys; sys.path.insert(0, 'tools/screengen'); import skins; print(' '.join(str(s.id) for s in skins.SKINS))")
shots=()
for id in $ids; do
  worn=",('IsUnlock_key_1',1,1),('IsEquip_key_1',1,0),('IsUnlock_key_$id',1,1),('IsEquip_key_$id',1,1)"
  [ "$id" = 1 ] && worn=""
  dir=$(save "skin$id" ",('CurrLevel',1,2),('SelectLevelId',1,1),('LevelState_1',1,1),('CurrActorID',1,$id)$worn")
  run "$dir" 540x960 "waitfor 5 view Main
click picLoadingMask
wait 0.6
click Level1/picBG
waitfor 3 state Gameing
bot play
waitfor 5 flying
waitfor 3 noflying
waitfor 5 flying
wait 0.35
screenshot $tmp/fly$id.png
waitfor 3 noflying
wait 0.08
screenshot $tmp/catch$id.png
quit
"
  shots+=("$tmp/fly$id.png" "$tmp/catch$id.png")
done
python3 tools/screenshots/sheet.py --crop 180,470,180,290 "$out/skins-in-flight.png" 12 "${shots[@]}"

# The shop's skin page with 170 gold: Mint bought and worn, Ember within reach, Ocean
# not (its price faded), both still locked (dimmed, the lock a badge); Ocean is picked
# and plays its frames.
dir=$(save shop ",('CurrLevel',1,12),('Item_Gold',3,'170'),('IsUnlock_key_1',1,1),('IsEquip_key_1',1,0),('IsUnlock_key_6',1,1),('IsEquip_key_6',1,1),('CurrActorID',1,6)")
run "$dir" 720x1280 "waitfor 5 view Main
click picLoadingMask
wait 0.6
click Button1/picBg
waitfor 1 view Shop
wait 1
click Skin5/btnSelect
wait 0.3
screenshot $out/shop-skins.png
quit
"

# The revive card with 40 gold: the gold revive looks unavailable, badge and all.
dir=$(save revive ",('CurrLevel',1,2),('SelectLevelId',1,2),('LevelState_1',1,2),('LevelState_2',1,1),('Item_Gold',3,'40')")
run "$dir" 720x1280 "waitfor 5 view Main
click picLoadingMask
wait 0.6
click Level2/picBG
waitfor 3 state Gameing
bot miss
waitfor 30 view Restart
wait 0.8
screenshot $out/revive-short-of-gold.png
quit
"
