#!/usr/bin/env bash
# Builds the fuzz preset and fuzzes the table reader for a bounded time (seconds,
# default 60), seeded with the shipped tables. Exits non-zero on any crash, hang,
# memory blow-up or sanitizer report; the failing input is left in build/fuzz/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target cc_content cc_fuzz_tables

seeds=build/fuzz/corpus/tables-seeds
corpus=build/fuzz/corpus/tables
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
cp build/fuzz/assets/Pack/ExcelData/*.bytes "$seeds"/
printf '\x7f\xff\xff\xff' >"$seeds/huge-count.bytes"

cd build/fuzz
./fuzz/cc_fuzz_tables "../../$corpus" "../../$seeds" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1
