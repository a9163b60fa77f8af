#!/usr/bin/env bash
# The soak: many whole sessions of the game under AddressSanitizer and
# UndefinedBehaviorSanitizer, each with its own random seed and frame step: the bot
# playing a level or an endless run, and the scripted sessions in sessions/ (a first
# start up five levels; deaths, revives, the shop, an endless run and the switches).
# Prints a row per session and a total; exits non-zero when any session failed.
#
#   tools/reliability/soak.sh [SESSIONS] [PRESET]   default 40 sessions, preset clang
#   SOAK_SEED=N     the run's seed (printed; the same seed plays the same sessions)
#   SOAK_JOBS=N     sessions at once (default: the number of cores)
#   SOAK_STEPS="…"  the frame steps drawn from (default 1/120 s to 0.1 s)
#   GAME=PATH       play that build instead of building the preset
#
# A session passes when the game exits 0 with no sanitizer report and no warning or
# error line, the bot cleared its level (an endless run printed its score), and a
# scripted session left a sound save holding what it played. A failed session keeps
# its folder (command, output, data directory) in build/soak/<run seed>/<session>/;
# the output of a level the bot did not clear ends with its last taps.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tools/reliability
sessions=${1:-40}
preset=${2:-clang}
jobs=${SOAK_JOBS:-$(nproc)}
seed=${SOAK_SEED:-$((($(date +%s%N) / 1000) % 1000000))}
read -r -a steps <<<"${SOAK_STEPS:-0.008333 0.016667 0.033333 0.05 0.083333 0.1}"
cd "$root"
source "$here/common.sh"

build_game "$preset"
out=$root/build/soak/$seed
rm -rf "$out"
mkdir -p "$out"

levels=$(count_levels)
echo "soak: $sessions sessions, run seed $seed, $levels levels, $jobs at once ($game)"

# Plays one session in its own folder; prints its row; true when it passed.
play() {
  local n=$1 kind=$2 step=$3 gameSeed=$4 extra=$5
  local dir=$out/$n args why="" begin
  mkdir -p "$dir/data"
  args=(--headless --dt "$step" --seed "$gameSeed")
  case $kind in
    level) args+=(--level "$extra" --bot) ;;
    endless) args+=(--endless --bot --frames "$extra") ;;
    *) args+=(--data-dir "$dir/data" --script "$here/sessions/$kind.script") ;;
  esac
  printf '%q ' "$game" "${args[@]}" >"$dir/command"
  begin=$(date +%s%N)
  local status=0
  "$game" "${args[@]}" >"$dir/output" 2>&1 || status=$?
  local took=$((($(date +%s%N) - begin) / 1000000))
  why=$(session_fault "$status" "$dir/output")
  if [ -z "$why" ]; then
    case $kind in
      level) grep -q "^level $extra: complete" "$dir/output" ||
        why="the bot did not clear level $extra: $(grep -a -m1 "^level $extra:" "$dir/output" | cut -d' ' -f3-)" ;;
      endless) grep -q "^endless: score [0-9]" "$dir/output" || why="no endless result" ;;
      climb) why=$(save_holds "$dir/data/settings.db" CurrLevel=6 LevelState_5=2) ;;
      deaths) why=$(save_holds "$dir/data/settings.db" LevelState_1=2 SoundKey=0 MusicKey=0) ;;
    esac
  fi
  local row
  row=$(printf '%5d %-7s %-5s --dt %-8s --seed %-10s %6d ms' "$n" "$kind" "$extra" "$step" "$gameSeed" "$took")
  if [ -z "$why" ]; then
    echo "$row  ok"
    rm -rf "$dir"
  else
    echo "$row  FAILED: $why (kept in $dir)"
    return 1
  fi
}

# The plan is drawn up front from the run's seed, so a run is replayed by its seed.
RANDOM=$seed
kinds=(level level level level endless climb deaths)
plan=()
for ((n = 1; n <= sessions; n++)); do
  kind=${kinds[RANDOM % ${#kinds[@]}]}
  step=${steps[RANDOM % ${#steps[@]}]}
  case $kind in
    level) extra=$((RANDOM % levels + 1)) ;;
    endless) extra=$((600 + RANDOM % 1800)) ;;
    *) extra=- ;;
  esac
  plan+=("$n $kind $step $((RANDOM * 32768 + RANDOM)) $extra")
done

begin=$(date +%s)
run_pool "$jobs" play "${plan[@]}"
echo "soak: $sessions sessions in $(($(date +%s) - begin)) s, $pool_failed failed (run seed $seed)"
[ "$pool_failed" -eq 0 ]
