#!/usr/bin/env bash
# Kill trials: a session that writes the save is killed with SIGKILL at a random moment,
# then the save must be whole and hold everything that could be read back from it just
# before the kill. The sessions: a first start up five levels (sessions/climb.script),
# a first start flipping the settings' switches as fast as the frames go (every click
# a write), and the same starting from a damaged save, killed while the start-up moves
# it aside. Prints a row per trial and a total; exits non-zero when any trial failed.
#
#   tools/reliability/killtrials.sh [TRIALS] [PRESET]   default 30 trials, preset clang
#   KILL_SEED=N   the run's seed (printed; the same seed draws the same trials)
#   KILL_JOBS=N   trials at once (default: the number of cores)
#   GAME=PATH     play that build instead of building the preset
#
# A trial: the session starts in a fresh data directory; at the drawn moment it is
# stopped (SIGSTOP), the save is read on a read-only connection (every write it has
# committed), then it is killed. A copy of the files it left must pass
# `PRAGMA integrity_check` and read back those rows, give or take the one write the
# stop may have caught in flight (a setting is a transaction of its own). The game is
# then started again on what the kill left: it must open the save without calling it
# damaged and keep every row (the clock keys a start writes again keep their kind). A
# damaged save the kill caught before, while or after it was moved aside must survive
# byte for byte as a `.damaged-*` file. A failed trial keeps its folder in
# build/killtrials/<run seed>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tools/reliability
trials=${1:-30}
preset=${2:-clang}
jobs=${KILL_JOBS:-$(nproc)}
seed=${KILL_SEED:-$((($(date +%s%N) / 1000) % 1000000))}
cd "$root"
source "$here/common.sh"

build_game "$preset"
out=$root/build/killtrials/$seed
rm -rf "$out"
mkdir -p "$out"

# The switches session: the settings' three switches flipped each frame, 600 times.
{
  printf 'waitfor 5 view Main\nclick picLoadingMask\nwait 0.8\nclick Setting\nwait 0.8\n'
  for _ in $(seq 600); do printf 'click BtnSound\nclick BtnMusic\nclick BtnVibrate\nwait 0.001\n'; done
  printf 'click PicClose\nwait 0.5\nquit\n'
} >"$out/switches.script"
cp "$here/sessions/climb.script" "$out/climb.script"
printf 'waitfor 5 view Main\nquit\n' >"$out/restart.script"

# Keys every start writes again (the session's clock).
restamped='^(LastLoginTimeKey|OffLineTimeKey)\|'
damaged_warning='is damaged \('

# Runs a session uncut: how long it takes (ms) is the span its kills are drawn from.
# The climb's save then becomes the damaged save: a header field out of range.
calibrate() {
  local session=$1 dir=$out/calibrate-$1 begin status=0
  mkdir -p "$dir/data"
  begin=$(date +%s%N)
  "$game" --headless --data-dir "$dir/data" --script "$out/$session.script" >"$dir/output" 2>&1 || status=$?
  echo $((($(date +%s%N) - begin) / 1000000)) >"$out/$session.ms"
  local why
  why=$(session_fault "$status" "$dir/output")
  [ -z "$why" ] || { echo "the uncut $session session failed: $why (kept in $dir)"; return 1; }
  if [ "$session" = climb ]; then
    cp "$dir/data/settings.db" "$out/damaged.db"
    printf '\x05' | dd of="$out/damaged.db" bs=1 seek=47 conv=notrunc status=none
  fi
  rm -rf "$dir"
}

# Why the trial's save does not hold up; nothing when it does.
check_trial() {
  local dir=$1 kind=$2 snapshot=$3 data=$1/data
  # The files as the kill left them, opened as the game would (the log replayed).
  cp -a "$data" "$dir/copy"
  local db=$dir/copy/settings.db check rows
  if [ "$kind" = damaged ] && cmp -s "$db" "$out/damaged.db"; then
    : # killed before the start-up moved the damaged save aside
  elif [ -s "$db" ]; then
    check=$(sqlite3 -batch "$db" "PRAGMA integrity_check;" 2>&1 || true)
    [ "$check" = ok ] || { echo "integrity_check: ${check:0:200}"; return; }
  fi
  rows=$(sqlite3 -batch "$db" "SELECT key, kind, value FROM settings ORDER BY key;" 2>/dev/null || true)
  echo "$rows" | sed '/^$/d' >"$dir/killed"
  if [ "$snapshot" != busy ]; then
    local gone added
    gone=$(LC_ALL=C comm -23 "$dir/snapshot" "$dir/killed")
    added=$(LC_ALL=C comm -13 "$dir/snapshot" "$dir/killed")
    # Nothing read is lost; one row may differ: the write in flight, which the log
    # holds whole but had not yet marked committed when the process stopped.
    if [ "$(wc -l <<<"$added")" -gt 1 ] || [ "$(wc -l <<<"$gone")" -gt 1 ] ||
      { [ -n "$gone" ] && [ "${gone%%|*}" != "${added%%|*}" ]; }; then
      diff "$dir/snapshot" "$dir/killed" >"$dir/lost.diff" || true
      echo "the save after the kill lost what was read before it (lost.diff)"
      return
    fi
  fi
  # The next start, on the files the kill left.
  local status=0 allowed='^$' why
  [ "$kind" != damaged ] || allowed=$damaged_warning
  "$game" --headless --data-dir "$data" --script "$out/restart.script" >"$dir/restart" 2>&1 || status=$?
  why=$(session_fault "$status" "$dir/restart" "$allowed")
  [ -z "$why" ] || { echo "the next start: $why"; return; }
  if [ "$kind" = damaged ]; then
    local kept=0 moved=0 file
    for file in "$data"/settings.db.damaged-*; do
      case $file in *-wal | *-shm | *-journal) continue ;; esac
      moved=$((moved + 1))
      ! cmp -s "$file" "$out/damaged.db" || kept=$((kept + 1))
    done
    [ "$kept" -eq 1 ] || { echo "the damaged save was not kept byte for byte"; return; }
    [ "$moved" -eq 1 ] || { echo "the fresh save was called damaged too"; return; }
  elif compgen -G "$data/settings.db.damaged-*" >/dev/null; then
    echo "the next start called the killed save damaged"
    return
  fi
  rows=$(save_rows "$data/settings.db" 2>&1) || { echo "after the next start: ${rows:0:200}"; return; }
  local row
  while IFS= read -r row; do
    [ -n "$row" ] || continue
    if [[ $row =~ $restamped ]]; then
      grep -q "^${row%|*}|" <<<"$rows" || { echo "the next start lost $row"; return; }
    else
      grep -qxF "$row" <<<"$rows" || { echo "the next start lost $row"; return; }
    fi
  done <"$dir/killed"
}

# Waits until the process has stopped: kill only sends the signal, and a write made
# meanwhile would be missing from what is read. False when it ended instead.
stopped() {
  local state
  while state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null); do
    [ "$state" = T ] && return 0
    [ "$state" = Z ] && return 1
    sleep 0.001
  done
  return 1
}

# One trial: start, wait, stop, read, kill, check; prints its row; true when it held.
trial() {
  local n=$1 kind=$2 delay=$3 gameSeed=$4
  local dir=$out/$n session=$2
  [ "$kind" != damaged ] || session=switches
  mkdir -p "$dir/data"
  [ "$kind" != damaged ] || cp "$out/damaged.db" "$dir/data/settings.db"
  "$game" --headless --seed "$gameSeed" --data-dir "$dir/data" --script "$out/$session.script" \
    >"$dir/output" 2>&1 &
  local pid=$! snapshot
  sleep "$delay"
  if kill -STOP "$pid" 2>/dev/null && stopped "$pid"; then
    snapshot="read"
    if [ ! -s "$dir/data/settings.db" ] || cmp -s "$dir/data/settings.db" "$out/damaged.db"; then
      : >"$dir/snapshot"  # nothing written yet
    elif ! save_rows "$dir/data/settings.db" >"$dir/snapshot" 2>"$dir/snapshot.error"; then
      # No table yet is an empty save; a lock the stopped writer holds leaves nothing read.
      if grep -q 'no such table' "$dir/snapshot.error"; then : >"$dir/snapshot"; else snapshot="busy"; fi
    fi
    kill -KILL "$pid"
  else
    snapshot=ended  # the session ended before the moment came
    save_rows "$dir/data/settings.db" >"$dir/snapshot" 2>/dev/null || : >"$dir/snapshot"
  fi
  wait "$pid" 2>/dev/null || true
  local why rows
  why=$(check_trial "$dir" "$kind" "$snapshot")
  rows=$(wc -l <"$dir/snapshot")
  local row
  row=$(printf '%5d %-8s killed at %5s s  %-5s %3d rows' "$n" "$kind" "$delay" "$snapshot" "$rows")
  if [ -z "$why" ]; then
    echo "$row  ok"
    rm -rf "$dir"
  else
    echo "$row  FAILED: $why (kept in $dir)"
    return 1
  fi
}

echo "kill trials: $trials, run seed $seed, $jobs at once ($game)"
run_pool 2 calibrate climb switches
[ "$pool_failed" -eq 0 ] || exit 1
climbMs=$(cat "$out/climb.ms")
switchesMs=$(cat "$out/switches.ms")
echo "uncut sessions: climb $climbMs ms, switches $switchesMs ms"

# The plan is drawn up front from the run's seed, so a run is replayed by its seed.
RANDOM=$seed
kinds=(climb climb switches switches damaged)
plan=()
for ((n = 1; n <= trials; n++)); do
  kind=${kinds[RANDOM % ${#kinds[@]}]}
  case $kind in
    climb) span=$climbMs ;;
    switches) span=$switchesMs ;;
    damaged) span=$((switchesMs / 3)) ;;  # most of its kills land in the start-up
  esac
  ms=$(((RANDOM * 32768 + RANDOM) % span))
  plan+=("$n $kind $((ms / 1000)).$(printf '%03d' $((ms % 1000))) $((RANDOM * 32768 + RANDOM))")
done

begin=$(date +%s)
run_pool "$jobs" trial "${plan[@]}"
echo "kill trials: $trials in $(($(date +%s) - begin)) s, $pool_failed failed (run seed $seed)"
[ "$pool_failed" -eq 0 ]
