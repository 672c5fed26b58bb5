#!/usr/bin/env bash
# Prints the CPU share (percent of one core) a process used over a span.
# Usage: bench/cpu_sample.sh PID SECONDS
set -euo pipefail
pid=$1 seconds=$2
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
a=$(ticks); sleep "$seconds"; b=$(ticks)
awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f\n", (b - a) * 100 / hz / s }'
