#!/usr/bin/env bash
# Builds the fuzz targets listed in fuzz/targets with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer. Usage: fuzz/build.sh [OUT_DIR] (default build-fuzz/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-fuzz}
mkdir -p "$out/obj"
# The vptr check is left out: it would pull in the type information of engine
# classes that the readers never touch.
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize=vptr
       -fno-sanitize-recover=undefined -I"$root/src")
# A reader's source may hold other operations of its record that reach the
# running game; they are dropped with the sections nothing calls.
link_flags=(-Wl,--gc-sections)
headers=("$root"/src/content/*.h "$root"/src/core/*.h "$root"/src/engine/core/*.h "$root"/src/engine/ui/*.h
         "$root"/src/events/*.h "$root"/src/world/*.h "$root"/src/characters/*.h "$root"/src/localization/*.h "$root"/src/widgets/*.h)
# Rebuilds what is older than its source or any header it may include.
stale() { [ ! -e "$1" ] || [ -n "$(find "${@:2}" "${headers[@]}" "$root/fuzz/build.sh" -newer "$1" -print -quit)" ]; }
# The object of a source, compiled when stale.
object_of() {
  local object="$out/obj/$(basename "$1" .cpp).o"
  stale "$object" "$root/$1" && clang++ "${flags[@]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}" \
    -ffunction-sections -fdata-sections -c "$root/$1" -o "$object"
  echo "$object"
}
common=()
for source in src/content/csv_reader.cpp src/content/command.cpp src/content/parse_faults.cpp \
              src/engine/core/log.cpp; do
  common+=("$(object_of "$source")")
done
grep -v '^#' "$root/fuzz/targets" | while read -r target sources; do
  [ -n "$target" ] || continue
  objects=("${common[@]}")
  for source in $sources; do objects+=("$(object_of "$source")"); done
  if stale "$out/$target" "$root/fuzz/$target.cpp" "${objects[@]}"; then
    echo "building $target"
    clang++ "${flags[@]}" "${link_flags[@]}" "$root/fuzz/$target.cpp" "${objects[@]}" -o "$out/$target"
  fi
done
