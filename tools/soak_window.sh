#!/usr/bin/env bash
# Resident memory of the game in a window over a long run: starts it on a virtual display (Xvfb),
# taps all over the window (rooms, close-ups, the inventory, the map and its level slots) for
# SECONDS, and prints the resident memory every INTERVAL seconds, then the first, lowest, highest
# and last figure after the warm-up (the first minute), their spread, and the run's peak (the most
# it ever held, warm-up included). Each sample also shows its private (heap) and library parts.
# Needs Xvfb and xdotool.
#
#   tools/soak_window.sh [SECONDS=600] [INTERVAL=10] [GAME=build/keyhole]
set -uo pipefail
seconds=${1:-600}
interval=${2:-10}
game=${3:-build/keyhole}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "soak_window.sh: $tool is not installed"; exit 2; }
done

data=$(mktemp -d)
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${gamepid:-}" ] && kill "$gamepid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$data"
}
trap cleanup EXIT
sleep 1
export DISPLAY=$display
"$game" --data-dir "$data" --level 1 >/dev/null 2>&1 &
gamepid=$!
sleep 2
window=$(xdotool search --sync --pid "$gamepid" 2>/dev/null | head -1)
[ -n "$window" ] || { echo "soak_window.sh: the game's window did not appear"; exit 1; }

rss() { awk '/VmRSS/ {print $2}' "/proc/$gamepid/status" 2>/dev/null; }
peak() { awk '/VmHWM/ {print $2}' "/proc/$gamepid/status" 2>/dev/null; }
hwm=0
samples=()
start=$(date +%s)
next=$start
while :; do
  now=$(date +%s)
  [ $((now - start)) -ge "$seconds" ] && break
  kill -0 "$gamepid" 2>/dev/null || { echo "soak_window.sh: the game ended after $((now - start)) s"; exit 1; }
  # A burst of taps at random places of the 800 x 480 window.
  for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$window" $((RANDOM % 800)) $((RANDOM % 480)) click 1 2>/dev/null
    sleep 0.1
  done
  if [ "$now" -ge "$next" ]; then
    kb=$(rss)
    hwm=$(peak)
    # Split: the heap and other private memory, and the libraries' pages (the GL driver's most).
    split=$(awk '/RssAnon/ {a = $2} /RssFile/ {f = $2} END {printf "anon %d, files %d", a / 1024, f / 1024}' \
      "/proc/$gamepid/status" 2>/dev/null)
    echo "$((now - start)) s: $((kb / 1024)) MiB ($split)"
    [ $((now - start)) -ge 60 ] && samples+=("$kb")
    next=$((next + interval))
  fi
done
if [ ${#samples[@]} -gt 0 ]; then
  sorted=$(printf '%s\n' "${samples[@]}" | sort -n)
  lo=$(head -1 <<<"$sorted"); hi=$(tail -1 <<<"$sorted")
  echo "after the first minute: first $((samples[0] / 1024)) MiB, lowest $((lo / 1024)) MiB," \
       "highest $((hi / 1024)) MiB, last $((samples[-1] / 1024)) MiB, spread $(((hi - lo) / 1024)) MiB," \
       "peak $((hwm / 1024)) MiB"
fi
