#!/usr/bin/env bash
# Runs the benchmarks behind the engine's performance goals and writes one JSON file:
#
#   bench/run.sh OUT.json
#
# a list of {"name", "value", "unit", "baseline", "ratio", "goal", "holds"}, one for each
# goal in docs/benchmarks.md. Build the release preset first (BUILD=build/release). The
# baseline is the reference the goal is stated against, measured in the same run: an
# older build (BASE=its release tree) for the level frame and the window's CPU share,
# building fresh for the pool, memcpy and the file's size for the tables, SDL's
# software renderer for drawing, a bare SDL program (bench_window_floor) for start-up
# and memory. Without BASE those baselines are null and so is "holds".
#
# The window figures need an X display: DISPLAY, else an Xvfb of our own on :$XVFB_DISPLAY.
# Timed figures are the median of RUNS (5) runs, interleaved with the baseline's.
set -euo pipefail
out=${1:?usage: bench/run.sh OUT.json}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/release}
base=${BASE:-}
runs=${RUNS:-5}
game=$build/game/cannon-climb
floor=$build/bench/window/bench_window_floor
for exe in "$game" "$floor" "$build/bench/pool/bench_pool" "$build/bench/render/bench_render" \
           "$build/bench/tables/cc_bench_tables"; do
  [ -x "$exe" ] || { echo "bench/run.sh: $exe is missing: build the release preset first" >&2; exit 2; }
done
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:${XVFB_DISPLAY:-97}
  Xvfb "$DISPLAY" -screen 0 1280x2400x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
fi

median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
# Wall seconds, CPU seconds and peak memory (kB) of a command: "wall cpu kB".
measure() {
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>&1 || { echo "bench/run.sh: failed: $*" >&2; exit 1; }
  awk '{print $1, $2 + $3, $4}' "$work/time"
}
entries=()
# name value unit baseline ratio goal holds (JSON values; "null" where unknown)
entry() { entries+=("$(jq -n --arg name "$1" --argjson value "$2" --arg unit "$3" --argjson baseline "$4" \
  --argjson ratio "$5" --arg goal "$6" --argjson holds "$7" '{name: $name, value: $value, unit: $unit,
  baseline: $baseline, ratio: $ratio, goal: $goal, holds: $holds}')"); }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b == "null" || b == 0) print "null"; else printf "%.4g\n", a / b}'; }
test_() { awk -v r="$1" "BEGIN {if (r == \"null\") print \"null\"; else print (r $2) ? \"true\" : \"false\"}"; }

# A running level's frame, headless, the whole game: (61,000 - 1,000 frames) / 60,000.
level_frame() {  # exe -> microseconds a frame
  local short long
  short=$(measure "$1" --headless --level 5 --frames 1000 | cut -d' ' -f1)
  long=$(measure "$1" --headless --level 5 --frames 61000 | cut -d' ' -f1)
  awk -v s="$short" -v l="$long" 'BEGIN {printf "%.3f\n", (l - s) / 60000 * 1e6}'
}
: >"$work/frame.new"; : >"$work/frame.base"
for _ in $(seq "$runs"); do
  level_frame "$game" >>"$work/frame.new"
  [ -n "$base" ] && level_frame "$base/game/cannon-climb" >>"$work/frame.base"
done
v=$(median <"$work/frame.new"); b=null
[ -n "$base" ] && b=$(median <"$work/frame.base")
r=$(ratio "$v" "$b")
entry level_frame "$v" "µs" "$b" "$r" "≤ 1/4 of the baseline build's" "$(test_ "$r" "<= 0.25")"

# Pooled spawns against building fresh, 20 and 10,000 alive.
"$build/bench/pool/bench_pool" --benchmark_out="$work/pool.json" --benchmark_out_format=json >/dev/null 2>&1
for alive in 20 10000; do
  pooled=$(jq ".benchmarks[] | select(.name == \"BM_PoolSpawnDespawn/$alive\") | .real_time * 1e6 / 10000" "$work/pool.json")
  fresh=$(jq ".benchmarks[] | select(.name == \"BM_InstantiateDestroy/$alive\") | .real_time * 1e6 / 10000" "$work/pool.json")
  r=$(ratio "$pooled" "$fresh")
  entry "pool_spawn_$alive" "$pooled" "ns a copy" "$fresh" "$r" "≥ 20× cheaper than building fresh" "$(test_ "$r" "<= 0.05")"
done

# A million-row table: load throughput against memcpy's, peak heap against the file.
"$build/bench/tables/cc_bench_tables" >"$work/tables.txt" 2>&1
load=$(awk '/^model load:/ {print $(NF - 1)}' "$work/tables.txt")
copy=$(awk '/^memcpy:/ {print $(NF - 1)}' "$work/tables.txt")
file=$(awk '/records,/ {print $(NF - 1)}' "$work/tables.txt")
peak=$(awk '/^peak heap/ {for (i = 1; i <= NF; ++i) if ($i == "MB,") print $(i - 1)}' "$work/tables.txt")
r=$(ratio "$load" "$copy")
entry table_parse "$load" "MB/s" "$copy" "$r" "≥ 10 % of memcpy" "$(test_ "$r" ">= 0.10")"
r=$(ratio "$peak" "$file")
entry table_memory "$peak" "MB" "$file" "$r" "≤ 1.5× the file" "$(test_ "$r" "<= 1.5")"

# 500 rotated sprites at 720x1280 in software: ours against SDL's.
"$build/bench/render/bench_render" --benchmark_filter='Software500Sprites' --benchmark_out="$work/render.json" \
  --benchmark_out_format=json >/dev/null 2>&1
fps() { jq ".benchmarks[] | select(.name == \"$1\") | .fps" "$work/render.json"; }
ours=$(fps BM_Software500Sprites); sdl=$(fps BM_SdlSoftware500Sprites)
entry render_500_rotated "$ours" "fps" "$sdl" "$(ratio "$ours" "$sdl")" "≥ 120 fps" "$(test_ "$ours" ">= 120")"

# A level in a window without a GPU: CPU share and rate over frames 300 to 900.
window() {  # exe -> "fps cpu%"
  local a b
  a=$(SDL_RENDER_DRIVER=software measure "$1" --level 5 --frames 300)
  b=$(SDL_RENDER_DRIVER=software measure "$1" --level 5 --frames 900)
  echo "$a $b" | awk '{w = $4 - $1; printf "%.1f %.1f\n", 600 / w, ($5 - $2) / w * 100}'
}
: >"$work/window.new"; : >"$work/window.base"
for _ in $(seq "$runs"); do
  window "$game" >>"$work/window.new"
  [ -n "$base" ] && window "$base/game/cannon-climb" >>"$work/window.base"
done
rate=$(cut -d' ' -f1 "$work/window.new" | median); v=$(cut -d' ' -f2 "$work/window.new" | median); b=null
[ -n "$base" ] && b=$(cut -d' ' -f2 "$work/window.base" | median)
held=$(awk -v c="$v" -v f="$rate" 'BEGIN {print (c <= 30 && f >= 57) ? "true" : "false"}')
entry window_cpu "$v" "% of a core" "$b" "$(ratio "$v" "$b")" "≤ 30 % of a core at 60 fps (measured $rate fps)" "$held"

# Start-up to the first frame in a window, against the bare SDL program (and the older
# build's, for comparison); the game's own memory in a window: its peak minus the
# floor's, both drawing in software.
: >"$work/start.new"; : >"$work/start.floor"; : >"$work/start.base"
for _ in $(seq "$runs"); do
  measure "$game" --frames 1 | cut -d' ' -f1 >>"$work/start.new"
  measure "$floor" 1 | cut -d' ' -f1 >>"$work/start.floor"
  [ -n "$base" ] && measure "$base/game/cannon-climb" --frames 1 | cut -d' ' -f1 >>"$work/start.base"
done
ms() { awk -v s="$1" 'BEGIN {print s * 1000}'; }
v=$(median <"$work/start.new"); b=$(median <"$work/start.floor"); r=$(ratio "$v" "$b")
older=""
[ -n "$base" ] && older=" (the baseline build: $(ms "$(median <"$work/start.base")") ms)"
entry start_first_frame "$(ms "$v")" "ms" "$(ms "$b")" "$r" "≤ 1.5× the bare SDL program$older" "$(test_ "$r" "<= 1.5")"
own=$(SDL_RENDER_DRIVER=software measure "$game" --level 5 --frames 300 | cut -d' ' -f3)
bare=$(SDL_RENDER_DRIVER=software measure "$floor" 300 | cut -d' ' -f3)
v=$(awk -v o="$own" -v f="$bare" 'BEGIN {printf "%.1f\n", (o - f) / 1024}')
entry memory_own "$v" "MB" "$(awk -v f="$bare" 'BEGIN {printf "%.1f\n", f / 1024}')" \
  "$(awk -v o="$own" -v f="$bare" 'BEGIN {printf "%.3g\n", o / f}')" "≤ 40 MB over the bare SDL program's" \
  "$(test_ "$v" "<= 40")"

printf '%s\n' "${entries[@]}" | jq -s . >"$out"
jq -r '.[] | "\(.name): \(.value) \(.unit) (baseline \(.baseline), ratio \(.ratio)) goal \(.goal): \(.holds)"' "$out"
