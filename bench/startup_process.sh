#!/usr/bin/env bash
# Wall time from process start to Home set up and interactive, headless, with
# the shipped content and a fresh save: the Driver runs the start's frames
# (as fast as they go) and asks "ui"; the run is timed up to that answer.
# Usage: bench/startup_process.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq "$runs"); do
  start=$(date +%s%N)
  printf '%s\n' '{"cmd":"frames","n":180}' '{"cmd":"ui"}' |
    "$build/tumo" --headless --save "$work/save$i.db" --script - 2>/dev/null |
    while read -r line; do
      case $line in *lockSceneControl*) echo "$(( ($(date +%s%N) - start) / 1000000 )) ms  $line" | cut -c1-80 ;; esac
    done
done
