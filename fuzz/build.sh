#!/usr/bin/env bash
# Builds the parser fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer. Usage: fuzz/build.sh [OUT_DIR] (default build-fuzz/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-fuzz}
mkdir -p "$out/obj"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$root/src")
headers=("$root"/src/content/*.h "$root"/src/core/*.h "$root"/src/engine/core/log.h)
# Rebuilds what is older than its source or any header it may include.
stale() { [ ! -e "$1" ] || [ -n "$(find "${@:2}" "${headers[@]}" -newer "$1" -print -quit)" ]; }
objects=()
for source in src/content/csv_reader.cpp src/content/command.cpp src/content/parse_faults.cpp \
              src/engine/core/log.cpp; do
  object="$out/obj/$(basename "$source" .cpp).o"
  stale "$object" "$root/$source" && clang++ "${flags[@]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}" \
    -c "$root/$source" -o "$object"
  objects+=("$object")
done
for target in csv_fuzz command_fuzz bracket_split_fuzz; do
  if stale "$out/$target" "$root/fuzz/$target.cpp" "${objects[@]}"; then
    echo "building $target"
    clang++ "${flags[@]}" "$root/fuzz/$target.cpp" "${objects[@]}" -o "$out/$target"
  fi
done
