#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time (default 20 s) from
# its seed corpus. A crash, a sanitizer report or an input slower than 10 s
# fails the run; the input is kept in OUT_DIR as crash-*, timeout-* or oom-*.
# Usage: fuzz/run.sh [SECONDS_PER_TARGET] [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
out=${2:-$root/build-fuzz}
"$root/fuzz/build.sh" "$out"
for target in $(grep -v "^#" "$root/fuzz/targets" | cut -d" " -f1); do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzzing $target for ${seconds}s"
  "$out/$target" "$corpus" "$root/fuzz/seeds/$target" -max_total_time="$seconds" -timeout=10 \
    -max_len=65536 -rss_limit_mb=2048 -artifact_prefix="$out/" -print_final_stats=0 2>"$out/$target.log" ||
    { tail -40 "$out/$target.log"; echo "fuzz target $target failed" >&2; exit 1; }
  tail -1 "$out/$target.log"
done
