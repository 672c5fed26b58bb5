#!/usr/bin/env bash
# ReadCSV against Python's csv module on the same generated 50 MB table.
# Both read the file from the page cache and split it into rows of strings;
# each side is timed five times and its best run counts.
# Usage: bench/csv_vs_python.sh [BUILD_DIR] (a Release or RelWithDebInfo build with TUMO_BENCH)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
table="$build/bench/table50.csv"
mkdir -p "$build/bench"
cmake --build "$build" --target tumo_bench >/dev/null

if [ ! -f "$table" ]; then
  # Event rows with quoted command cells, and note rows with doubled quotes
  # and line feeds inside quotes, as the authored tables hold them.
  python3 - "$table" <<'PY'
import sys
rows = []
size = 0
i = 0
while size < 50 * 1000 * 1000:
    eid = f"event_{i}"
    row = (f'{eid},ms|as|es,Home,"dialogueN[{eid}]&changeResource[energy][-5]",'
           f'"Check[IsWeekday|IsWeekend]&GameDayMoreThan[1]",0,IsWeekend,50.5,{i % 7},1,0,0\n'
           f'note_{i},"say ""hi"", then\nleave",,3.25,-17\n')
    rows.append(row)
    size += len(row)
    i += 1
with open(sys.argv[1], "w", encoding="utf-8", newline="") as f:
    f.write("".join(rows))
PY
fi
bytes=$(stat -c %s "$table")

python_seconds=$(python3 - "$table" <<'PY'
import csv, sys, time
best = None
for _ in range(5):
    start = time.perf_counter()
    with open(sys.argv[1], newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print(best)
PY
)

cpp_seconds=$(TUMO_BENCH_CSV="$table" "$build/tumo_bench" --benchmark_filter='^BM_ReadCSVfile/' \
  --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
run = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("aggregate_name") == "min"][0]
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
print(run["real_time"] * scale)')

python3 - "$bytes" "$python_seconds" "$cpp_seconds" <<'PY'
import sys
size, py, cpp = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
mb = size / 1e6
print(f"table: {mb:.1f} MB")
print(f"python csv.reader: {py * 1000:.0f} ms, {mb / py:.0f} MB/s (best of 5)")
print(f"CSVReader:         {cpp * 1000:.0f} ms, {mb / cpp:.0f} MB/s (best of 5)")
print(f"ratio: {py / cpp:.1f}x")
sys.exit(0 if py / cpp >= 3 else 1)
PY
