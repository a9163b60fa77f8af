# shellcheck shell=bash
# What the soak and the kill trials share. Sourced from the repository's root.
: "${root:?set root to the repository folder first}"

# Sanitizer reports end the program with a non-zero exit; leaks are reports too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Builds the game with a preset and sets $game to it; GAME=PATH plays that build instead.
build_game() {
  local preset=$1
  if [ -n "${GAME:-}" ]; then
    game=$(realpath "$GAME")
    return
  fi
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target cannon-climb -j "${BUILD_JOBS:-$(nproc)}" >/dev/null
  game=$root/build/$preset/game/cannon-climb
}

# The number of levels in the level table: the first level a developer start refuses.
count_levels() {
  local n=1
  while "$game" --headless --level "$n" --frames 1 >/dev/null 2>&1; do n=$((n + 1)); done
  [ "$n" -gt 1 ] || { echo "cannot start level 1 with $game" >&2; return 1; }
  echo $((n - 1))
}

# Why a finished session failed, from its exit status and output; nothing when it did
# not. Lines matching ALLOWED (an extended regular expression) are expected ones.
session_fault() {
  local status=$1 output=$2 allowed=${3:-^$} line
  line=$(grep -E 'Sanitizer|runtime error:|^\[(warning|error|critical)\]' "$output" | grep -m1 -v -E "$allowed" || true)
  if [ -n "$line" ]; then
    echo "${line:0:200}"
  elif [ "$status" -ne 0 ]; then
    line=$(grep -m1 '^cannon-climb:' "$output" || grep -v '^\[info\]' "$output" | tail -1 || true)
    echo "exit code $status: ${line:0:200}"
  fi
}

# The save's rows, one `key|kind|value` a line by key; fails when they cannot be read.
save_rows() {
  sqlite3 -batch -readonly -cmd ".timeout 2000" "$1" "SELECT key, kind, value FROM settings ORDER BY key;"
}

# Why the save is not sound or lacks one of the KEY=VALUE pairs; nothing when it holds them.
save_holds() {
  local db=$1 pair check rows
  shift
  check=$(sqlite3 -batch -readonly "$db" "PRAGMA quick_check;" 2>&1 || true)
  [ "$check" = ok ] || { echo "the save fails its check: ${check:0:200}"; return; }
  rows=$(save_rows "$db" 2>&1) || { echo "the save cannot be read: ${rows:0:200}"; return; }
  for pair in "$@"; do
    grep -q "^${pair%%=*}|[0-9]|${pair#*=}\$" <<<"$rows" || { echo "the save lacks $pair"; return; }
  done
}

# Runs FUNCTION with each ITEM's words as its arguments, JOBS at a time; sets
# pool_failed to the number of calls that returned non-zero.
run_pool() {
  local jobs=$1 fn=$2 item running=0
  shift 2
  pool_failed=0
  for item in "$@"; do
    # shellcheck disable=SC2086 # an item is its words
    "$fn" $item &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n || pool_failed=$((pool_failed + 1))
      running=$((running - 1))
    fi
  done
  while [ "$running" -gt 0 ]; do
    wait -n || pool_failed=$((pool_failed + 1))
    running=$((running - 1))
  done
}
