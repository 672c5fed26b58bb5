#!/usr/bin/env bash
# The game in a 450 x 800 window under Xvfb and openbox (a window manager,
# so that minimising really minimises) with SDL's software renderer, started
# on a fresh save: CPU share of one core while it waits after the start has
# settled (the tutorial's opening chat) and while minimised, and its resident
# memory. bench/window_figures.py measures more, and several builds at once.
# Usage: bench/window_idle.sh TUMO_BINARY [SETTLE_SECONDS] [SAMPLE_SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tumo=$(realpath "$1") settle=${2:-8} span=${3:-10}
work=$(mktemp -d)
display=:$((200 + RANDOM % 500))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  kill "$wm" "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
(cd "$work" && DISPLAY=$display SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work \
  XDG_CACHE_HOME=$work/cache exec timeout 120 "$tumo" >"$work/log" 2>&1) &
game=$!
sleep 1
pid=$(pgrep -P "$game" -n tumo || pgrep -P "$game" -n || echo "$game")
sleep "$settle"
if [ ! -e "/proc/$pid/stat" ]; then echo "the game ended early:"; tail -5 "$work/log"; exit 1; fi
idle=$("$here/cpu_sample.sh" "$pid" "$span")
rss=$(awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status")
echo "waiting after the start: ${idle}% of a core over ${span} s, RSS ${rss} MB"
if DISPLAY=$display xdotool search --pid "$pid" >/dev/null 2>&1; then
  DISPLAY=$display xdotool search --pid "$pid" | while read -r w; do DISPLAY=$display xdotool windowminimize "$w" 2>/dev/null || true; done
  sleep 1
  echo "minimised: $("$here/cpu_sample.sh" "$pid" 5)% of a core over 5 s"
fi
