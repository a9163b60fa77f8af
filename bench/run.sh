#!/usr/bin/env bash
# Runs the benchmarks behind the engine's performance goals and writes one JSON file:
#
#   bench/run.sh OUT.json
#
# a list of {"name", "value", "unit", "baseline", "ratio", "goal", "holds"}, one for each
# goal in docs/benchmarks.md. Build the release preset first (BUILD=build/release). The
# baseline is the reference the goal is stated against, measured in the same run: an
# older build (BASE=its release tree) for the level frame, the played frame and the
# window's CPU share, building fresh for the pool, the file's size for the table, SDL's software renderer for drawing, a bare SDL program (bench_window_floor)
# for start-up and memory, level 1 for the longest level. Without BASE those baselines
# are null and so is "holds".
#
# The window figures need an X display: DISPLAY, else an Xvfb of our own on :$XVFB_DISPLAY.
# Timed figures are the median of RUNS (5) runs, interleaved with the baseline's. The
# level frame, the played frame and the long level are counted in instructions (valgrind's callgrind),
# which the machine's load does not move; LONG_LEVEL names the long level (default: the
# highest in content/tables/Level_Item.csv).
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
command -v valgrind >/dev/null || { echo "bench/run.sh: valgrind is missing (apt install valgrind)" >&2; exit 2; }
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


# Verifying a replay against the run's own length: the checked-in level 12 (a typical
# level), wall time of the whole process over the seconds of play it re-simulates.
replay=$root/tests/fixtures/replays/level-12.txt
play=$("$game" --replay "$replay" --verify 2>/dev/null | sed -n 's/.*frames, \([0-9.]*\) s of play.*/\1/p')
[ -n "$play" ] || { echo "bench/run.sh: $replay does not verify" >&2; exit 1; }
: >"$work/verify.new"
for _ in $(seq "$runs"); do
  t0=$(date +%s.%N); "$game" --replay "$replay" --verify >/dev/null 2>&1; t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.4f\n", b - a}' >>"$work/verify.new"
done
v=$(median <"$work/verify.new"); r=$(ratio "$v" "$play")
entry replay_verify "$v" "s" "$play" "$r" "≤ 1/10 of the run's own duration" "$(test_ "$r" "<= 0.1")"

# Pooled spawns against building fresh, 20 and 10,000 alive: the bench's own template,
# and the worst of the game's hit effect, coin and a segment (20 alive only), in a
# program that counts no allocations on either side; medians of RUNS (at least 3)
# repetitions, in CPU time (a loaded machine stretches the wall time of both sides
# unevenly).
"$build/bench/pool/bench_pool" --benchmark_repetitions=$((runs > 3 ? runs : 3)) --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/pool.json" --benchmark_out_format=json >/dev/null 2>&1
pool_ns() { jq ".benchmarks[] | select(.name == \"$1_median\") | .cpu_time * 1e6 / 10000" "$work/pool.json"; }
for alive in 20 10000; do
  pooled=$(pool_ns "BM_PoolSpawnDespawn/$alive"); fresh=$(pool_ns "BM_InstantiateDestroy/$alive")
  r=$(ratio "$pooled" "$fresh")
  entry "pool_spawn_$alive" "$pooled" "ns a copy" "$fresh" "$r" "≥ 20× cheaper than building fresh" "$(test_ "$r" "<= 0.05")"
  worst=null; worstName=""; worstPooled=null; worstFresh=null
  for t in HitEffect Coin 1_map1001; do
    pooled=$(pool_ns "BM_PoolSpawnDespawn_$t/$alive"); fresh=$(pool_ns "BM_InstantiateDestroy_$t/$alive")
    [ -n "$pooled" ] && [ -n "$fresh" ] || continue
    r=$(ratio "$pooled" "$fresh")
    if [ "$worst" = null ] || awk -v a="$r" -v b="$worst" 'BEGIN {exit !(a > b)}'; then
      worst=$r; worstName=$t; worstPooled=$pooled; worstFresh=$fresh
    fi
  done
  entry "pool_spawn_real_$alive" "$worstPooled" "ns a copy" "$worstFresh" "$worst" \
    "≥ 20× cheaper than building fresh for the hit effect, a coin and a segment (the worst: $worstName)" \
    "$(test_ "$worst" "<= 0.05")"
done

# A million-row table: its peak heap against the file. (Its load throughput against
# memcpy's is printed by cc_bench_tables; at the shipped sizes parsing takes a few
# percent of a frame's copy of them, so it is no goal of its own any more.)
"$build/bench/tables/cc_bench_tables" >"$work/tables.txt" 2>&1
file=$(awk '/records,/ {print $(NF - 1)}' "$work/tables.txt")
peak=$(awk '/^peak heap/ {for (i = 1; i <= NF; ++i) if ($i == "MB,") print $(i - 1)}' "$work/tables.txt")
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


# A played frame: the whole game headless, the main menu's guide into level 1 with the
# bot playing and the battle HUD up, in instructions a frame over 1.5 s of play (from
# 1.5 s after the level began: the ball's entrance is over, and the older build's
# shorter level 1 is still being played), the bot's own work left out; against the
# baseline build playing its own level 1 the same way.
played_script() {  # seconds -> a script playing that long into level 1
  printf 'waitfor 10 view Main\nwait 1\nclick picLoadingMask\nwait 0.8\nclick btnGuide\n'
  printf 'waitfor 3 state Gameing\nbot play\nwait %s\nexpect state Gameing\nquit\n' "$1"
}
played_script 1.5 >"$work/played_short.script"
played_script 3 >"$work/played_long.script"
# Two runs side by side under callgrind, the bot's work left out: "out args... -- args...";
# prints the difference of their instructions (the second's less the first's).
instructions_between() {
  local out=$1; shift
  local first=() second=()
  while [ "$1" != -- ]; do first+=("$1"); shift; done
  shift
  second=("$@")
  local cg=(valgrind --tool=callgrind --toggle-collect='LevelBot::LateUpdate()' --collect-atstart=yes)
  "${cg[@]}" --callgrind-out-file="$out.a" "${first[@]}" >/dev/null 2>"$out.a.err" &
  local pa=$!
  "${cg[@]}" --callgrind-out-file="$out.b" "${second[@]}" >/dev/null 2>"$out.b.err" &
  local pb=$!
  wait "$pa" || { echo "bench/run.sh: failed under callgrind: ${first[*]}" >&2; exit 1; }
  wait "$pb" || { echo "bench/run.sh: failed under callgrind: ${second[*]}" >&2; exit 1; }
  awk '/^totals:/ {if (FILENAME ~ /\.a$/) a = $2; else b = $2} END {print b - a}' "$out.a" "$out.b"
}
played_frame() {  # exe tag -> instructions a played frame
  local d
  d=$(instructions_between "$work/cg.$2" "$1" --headless --data-dir "$(mktemp -d -p "$work")" --seed 1 \
        --script "$work/played_short.script" -- \
      "$1" --headless --data-dir "$(mktemp -d -p "$work")" --seed 1 --script "$work/played_long.script")
  awk -v d="$d" 'BEGIN {printf "%.0f\n", d / 90}'
}
v=$(played_frame "$game" new); b=null
[ -n "$base" ] && b=$(played_frame "$base/game/cannon-climb" base)
r=$(ratio "$v" "$b")
entry played_frame "$v" "instructions" "$b" "$r" "≤ 1/5 of the baseline build's" "$(test_ "$r" "<= 0.2")"

# A waiting level's frame, headless, the whole game (the developer start: no menus, no
# input, the camera still), in instructions a frame over frames 1,000 to 7,000, against
# the baseline build's.
level_frame() {  # exe tag -> instructions a frame
  local d
  d=$(instructions_between "$work/cg.idle$2" "$1" --headless --level 5 --frames 1000 -- "$1" --headless --level 5 --frames 7000)
  awk -v d="$d" 'BEGIN {printf "%.0f\n", d / 6000}'
}
v=$(level_frame "$game" new); b=null
[ -n "$base" ] && b=$(level_frame "$base/game/cannon-climb" base)
r=$(ratio "$v" "$b")
entry level_frame "$v" "instructions" "$b" "$r" "≤ 1/4 of the baseline build's" "$(test_ "$r" "<= 0.25")"

# The longest level's top against level 1's, with the bot (a developer start, no
# menus): instructions a frame over the last 4 to 1 seconds before the finish.
long=${LONG_LEVEL:-$(awk -F, '$1 ~ /^[0-9]+$/ {if ($1 + 0 > m) m = $1 + 0} END {print m}' "$root/content/tables/Level_Item.csv")}
top_frame() {  # level -> instructions a frame near its top
  local seconds frames d
  seconds=$("$game" --headless --level "$1" --bot 2>/dev/null | sed -n 's/.*, \([0-9.]*\) s$/\1/p')
  [ -n "$seconds" ] || { echo "bench/run.sh: level $1 did not finish with the bot" >&2; exit 1; }
  frames=$(awk -v s="$seconds" 'BEGIN {printf "%d", s * 60}')
  d=$(instructions_between "$work/cg.top$1" "$game" --headless --level "$1" --bot --frames $((frames - 240)) -- \
      "$game" --headless --level "$1" --bot --frames $((frames - 60)))
  awk -v d="$d" 'BEGIN {printf "%.0f\n", d / 180}'
}
v=$(top_frame "$long"); b=$(top_frame 1); r=$(ratio "$v" "$b")
entry long_level "$v" "instructions" "$b" "$r" "level $long's top ≤ 1.5× level 1's" "$(test_ "$r" "<= 1.5")"

# A first session in a window (software drawing, the frame step fixed so the bot plays
# as headless): the main menu, level 1 and level 2 by the bot, both results. From its
# frame log: the worst frame's CPU milliseconds after the loading bar (the main thread's
# own time, the bot's left out), and the moment the main screen takes taps, counted
# from the program's start, against the bare SDL program's start plus the loading
# bar's fill (0.5 s).
cat >"$work/session.script" <<'SCRIPT'
waitfor 10 view Main
wait 0.5
click picLoadingMask
wait 0.8
click btnGuide
waitfor 3 state Gameing
bot play
waitfor 60 view GameResult
wait 2.5
click btnNext
waitfor 3 state Gameing
waitfor 60 view GameResult
wait 2.5
quit
SCRIPT
: >"$work/spikes"; : >"$work/gaps"; : >"$work/ready"
for i in $(seq "$runs"); do
  log="$work/frames.$i"
  launched=$(date +%s%3N)
  SDL_RENDER_DRIVER=software "$game" --data-dir "$(mktemp -d -p "$work")" --seed 1 --dt 0.0166667 \
    --script "$work/session.script" --frame-log "$log" >/dev/null 2>&1 || { echo "bench/run.sh: the session failed" >&2; exit 1; }
  awk -v t0="$launched" '!/^#/ {if ($5 ~ /ready/) {r = 1; print $2 + $3 - t0 >ready} if (r && $4 > c) c = $4; if (r && $3 > w) w = $3}
    END {print c >cpu; print w >wall}' ready="$work/ready.$i" cpu="$work/spike.$i" wall="$work/gap.$i" "$log"
  cat "$work/spike.$i" >>"$work/spikes"; cat "$work/gap.$i" >>"$work/gaps"; cat "$work/ready.$i" >>"$work/ready"
done
v=$(median <"$work/spikes"); gap=$(median <"$work/gaps")
entry frame_spikes "$v" "ms (CPU)" null null "no frame over 16.7 ms after the loading bar (its worst wall time: $gap ms)" \
  "$(test_ "$v" "<= 16.7")"
floor_ms=$(ms "$(median <"$work/start.floor")")
v=$(median <"$work/ready"); b=$(awk -v f="$floor_ms" 'BEGIN {print f + 500}'); r=$(ratio "$v" "$b")
entry start_interactive "$v" "ms" "$b" "$r" "the main screen takes taps ≤ 1.5× the bare SDL program's start plus the loading bar's 0.5 s, the sound device opening included" \
  "$(test_ "$r" "<= 1.5")"

printf '%s\n' "${entries[@]}" | jq -s . >"$out"
jq -r '.[] | "\(.name): \(.value) \(.unit) (baseline \(.baseline), ratio \(.ratio)) goal \(.goal): \(.holds)"' "$out"
