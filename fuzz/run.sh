#!/usr/bin/env bash
# Fuzzes every input the game reads from outside, each target for a bounded time, and
# prints a row per target: executions, seconds, result.
#
#   fuzz/run.sh [SECONDS] [TARGET...]    SECONDS per target (default 20); all targets
#   FUZZ_RUNS=N fuzz/run.sh 0 [TARGET...]   N executions per target instead of a time
#   FUZZ_RUNS_<target>=N                 N executions for that target alone (speeds differ
#                                        by a hundred: a long run gives each its share)
#   FUZZ_JOBS=N                          targets fuzzed at once (default 1)
#   FUZZ_TIMEOUT=S                       seconds an input may take (default 10; a run niced
#                                        on a busy machine needs more)
#   FUZZ_PRESET=clang                    fuzz from the clang preset's build, which CI has
#                                        built already (default: the fuzz preset)
#   FUZZ_BUILD=DIR                       fuzz from that build folder, configured already
#                                        (the fuzz preset optimised, for a long run)
#
# Seeds are the shipped files of each kind, inputs at each bound the game sets (a
# template nested one level too deep, a script with a byte-order mark, a save with an
# oversized setting...) and the cases kept in fuzz/corpus/<target>/ (inputs that once
# found a fault). The growing corpus stays in build/<preset>/corpus/. Each row ends with
# the edges of code the target's inputs reached (libFuzzer's cov) and its features (ft).
# Exits non-zero on any crash, hang, memory blow-up or sanitizer report; the input is
# left in build/<preset>/findings/<target>/ and its path printed (docs/reliability.md).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
all=(tables templates maps shapes scripts save images sounds fonts time_answer command_line)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
cd "$root"

if [ -n "${FUZZ_BUILD:-}" ]; then
  build=$(cd "$FUZZ_BUILD" && pwd)
  cmake --build "$build" --target cc_fuzz_all -j "${FUZZ_BUILD_JOBS:-$(nproc)}" >/dev/null
else
  preset=${FUZZ_PRESET:-fuzz}
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target cc_fuzz_all -j "${FUZZ_BUILD_JOBS:-$(nproc)}" >/dev/null
  build=$root/build/$preset
fi
assets=$build/assets

# Copies files into the seed folder under names made from their paths, so two files
# of one name in different folders are both kept.
put() {
  local dir=$1 file
  shift
  for file in "$@"; do cp "$file" "$dir/$(echo "${file#"$root"/}" | tr / _)"; done
}

# The shipped files of the kind each target reads.
seed() {
  local target=$1 dir=$2
  case $target in
    tables) put "$dir" "$assets"/Pack/ExcelData/*.bytes && printf '\x7f\xff\xff\xff' >"$dir/huge-count.bytes" ;;
    templates) mapfile -t files < <(find "$assets/Prefab" "$assets/Scenes" -name '*.json') && put "$dir" "${files[@]}" &&
      bounds "$dir" ;;
    maps) put "$dir" "$assets"/Rush_map/*.json && bounds "$dir" ;;
    shapes) mapfile -t files < <(find "$assets" -name '*.shape.json') && put "$dir" "${files[@]}" ;;
    scripts) put "$dir" "$root"/docs/screens/*.script &&
      printf '\xef\xbb\xbfwaitfor 5 view Main\nquit\n' >"$dir/byte-order-mark" &&
      head -c $((256 * 1024 + 1)) /dev/zero | tr '\0' '#' >"$dir/one-byte-too-long" ;;
    save)
      local home
      home=$(mktemp -d)
      printf 'waitfor 5 view Main\nquit\n' >"$home/s"
      "$build/game/cannon-climb" --headless --frames 600 --data-dir "$home" --script "$home/s" >/dev/null 2>&1
      cp "$home/settings.db" "$dir/"
      # A setting one byte over the 64 KiB a setting may hold, and a trigger of someone else's.
      cp "$home/settings.db" "$dir/oversized-setting.db"
      python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1]); db.execute("INSERT INTO settings VALUES (?, 3, ?)", ("big", "x" * 65537)); db.commit()' \
        "$dir/oversized-setting.db"
      cp "$home/settings.db" "$dir/trigger.db"
      python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1]); db.execute("CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings; END")' \
        "$dir/trigger.db"
      rm -rf "$home" ;;
    images) mapfile -t files < <(find "$assets" -name '*.png') && put "$dir" "${files[@]}" ;;
    sounds) put "$dir" "$assets"/Sound/*.wav "$root"/tests/fixtures/audio/tone.ogg ;;  # the game ships no Ogg
    fonts) put "$dir" "$assets"/Font/*.ttf ;;
    time_answer)
      printf 'xx1798000000000' >"$dir/answer" && printf 'xx-1700000000000' >"$dir/old" &&
        printf 'xx1e400' >"$dir/huge" && printf 'xx\n[error] forged\x1b[2J' >"$dir/forged" ;;
    command_line)
      printf '%s\0' --headless --frames 600 --seed 7 --dt 0.05 >"$dir/run" &&
        printf '%s\0' --level 3 --bot --headless >"$dir/level" &&
        printf '%s\0' --data-dir=--x --script s.txt --ads never --size 720x1280 >"$dir/inline" ;;
  esac
  if [ -d "fuzz/corpus/$target" ]; then cp fuzz/corpus/"$target"/* "$dir"/ 2>/dev/null || true; fi
}

# Templates and maps at their bounds: objects one level deeper than 64, JSON one level
# deeper than 256, a file one byte over 1 MiB.
bounds() {
  python3 - "$1" <<'PY'
import sys
d = sys.argv[1]
open(d + "/objects-65-deep.json", "w").write('{"name":"d","children":[' * 64 + '{"name":"leaf"}' + "]}" * 64)
open(d + "/json-257-deep.json", "w").write('{"name":"d","x":' + "[" * 256 + "]" * 256 + "}")
open(d + "/one-byte-too-long.json", "w").write('{"name":"d"}' + " " * (1024 * 1024 - 11))
PY
}

# Each target's longest input: the largest seed, or a bound the game sets plus a byte,
# so every bound can be reached.
max_len() {
  case $1 in
    templates | maps) echo $((1024 * 1024 + 1)) ;;  # kMaxTemplateBytes
    scripts) echo $((256 * 1024 + 1)) ;;            # kMaxScriptBytes
    save) echo $((256 * 1024)) ;;                   # room for a setting over kMaxSettingBytes
    *) echo 0 ;;
  esac
}

fuzz_one() {
  local target=$1
  local seeds=$build/corpus/$target-seeds corpus=$build/corpus/$target findings=$build/findings/$target
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus" "$findings"
  seed "$target" "$seeds"
  local limit=(-max_total_time="$seconds")
  local runs_for=FUZZ_RUNS_$target
  local runs=${!runs_for:-${FUZZ_RUNS:-}}
  [ -z "$runs" ] || limit=(-runs="$runs")
  [ "$(max_len "$target")" = 0 ] || limit+=(-max_len="$(max_len "$target")")
  local begin log=$build/findings/$target.log status=0
  begin=$(date +%s)
  (cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "./fuzz/cc_fuzz_$target" "$corpus" "$seeds" \
    "${limit[@]}" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
    >"$log" 2>&1) || status=$?
  local cov ft
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -a -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -a -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  if [ "$status" -eq 0 ]; then
    printf '%-13s %10s runs %6s s %7s cov %7s ft  clean\n' "$target" "${runs:-?}" "$(($(date +%s) - begin))" \
      "${cov:-?}" "${ft:-?}"
  else
    printf '%-13s %10s runs %6s s %7s cov %7s ft  FOUND: %s (log %s)\n' "$target" "${runs:-?}" \
      "$(($(date +%s) - begin))" "${cov:-?}" "${ft:-?}" "$(ls -t "$findings" | head -1)" "$log"
  fi
  return "$status"
}

failed=0
running=0
for target in "${targets[@]}"; do
  fuzz_one "$target" &
  running=$((running + 1))
  if [ "$running" -ge "${FUZZ_JOBS:-1}" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
