#!/usr/bin/env bash
# Screenshots of the levels' rooms and a close-up each, taken in the game's real window on a
# virtual display (Xvfb): the picture a player sees, after the window's stretching and scaling.
# Each level follows the route in the table below; a tap names an instance as a play script does
# (a dotted path from the level's game clip), and its stage point is read from the level's
# expanded scene in the build, so the route survives furniture being moved about.
# Rooms that open only later in a level are reached from a saved game: the level's own play
# script (tests/play/levelNN.play) is played headless up to the first showing of that room, and
# the window then continues the saved game from there.
#
#   tools/window_shots.sh OUTDIR [LEVEL...]      (from the top of the tree; BUILD=build by default)
#
# Writes OUTDIR/levelNN_<view>.png. Needs Xvfb, xdotool, ImageMagick (import) and python3.
set -uo pipefail
out=${1:?usage: tools/window_shots.sh OUTDIR [LEVEL...]}
shift
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1 2 3 4 5 6 7 8 9 10)
for level in "${levels[@]}"; do
  [[ $level =~ ^([1-9]|10)$ ]] || { echo "window_shots.sh: no route for level $level (1 to 10)"; exit 2; }
done
build=${BUILD:-build}
game=$build/keyhole
for tool in Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || { echo "window_shots.sh: $tool is not installed"; exit 2; }
done
[ -x "$game" ] || { echo "window_shots.sh: no $game (build the game first)"; exit 2; }
mkdir -p "$out"

# The routes: one session a line, each in a window of its own on a fresh data folder. It starts
# with "new" (a new game, in main1) or "prep:VIEW" (a saved game played headless up to VIEW's first
# showing, for a room that opens later; the window continues it there), then taps instances of the
# current view by name (a name ending in a view's label, main3 or zm2.main4, goes to that view) and
# "shot" saves the window as levelNN_<current view>.png ("shot:open" as levelNN_<view>_open.png).
route() {
  cat <<'EOF'
1  new         shot main2 shot main1 main6 shot main5 shot zoom16 shot lock.mc shot:open
1  prep:main3  shot
1  prep:main4  shot
2  new         shot main2 shot main3 shot main4 shot main5 shot zoom2 shot gate.mc shot:open
3  new         shot main2 shot main3 shot zoom14 shot
3  prep:main4  shot
4  new         shot main2 shot zoom20 shot
4  prep:main3  shot
5  new         shot main2 shot main3 shot main4 shot main5 shot main6 shot main7 shot main8 shot
5  new         main10 shot main9 shot
5  new         zoom17 shot
6  new         shot zoom12 shot
6  prep:main2  shot
6  prep:main3  shot main4 shot main5 shot
7  new         shot zoom5 shot
7  prep:main2  shot
7  prep:main3  shot main4 shot
8  new         shot main2 shot main3 shot zoom16 shot
8  prep:main4  shot
9  new         shot main2 shot zoom19 shot
9  prep:main3  shot
9  prep:main4  shot
10 new         shot main2 shot main3 shot zoom12 shot lock.mc shot:open
10 prep:main4  shot
EOF
}

# The stage point (centre of its box) of a dotted name in a view of a level's expanded scene (JSON
# text, as keyhole-scene --expanded writes it).
stage_point() { # SCENE VIEW NAME
  python3 - "$@" <<'EOF'
import json, sys
scene, view, path = sys.argv[1], sys.argv[2], sys.argv[3].split(".")

document = json.load(open(scene))
symbols = document["symbols"]
game = next(p["symbol"] for p in symbols["LevelRoot"]["placements"] if p["name"] == "gameMc")
labels = symbols[game]["labels"]
def frame(f): return labels[f] if isinstance(f, str) else f
def shows(p, at):
    span = p.get("span")
    if span is None: return True
    first, last = (span, span) if isinstance(span, str) else span
    return frame(first) <= at <= frame(last)
x, y, scale, symbol = 0.0, 0.0, 1.0, game
for depth, name in enumerate(path):
    found = [p for p in symbols[symbol].get("placements", []) if p["name"] == name
             and (depth > 0 or shows(p, labels[view]))]
    if not found: sys.exit(f"window_shots.sh: no {'.'.join(path[:depth + 1])} in {view}")
    p = found[-1]
    x, y, scale, symbol = x + p.get("x", 0) * scale, y + p.get("y", 0) * scale, scale * p.get("scale", 1), p["symbol"]
look = symbols[symbol].get("look")
if not look: sys.exit(f"window_shots.sh: {'.'.join(path)} has no box to tap")
print(round(x + (look.get("x", 0) + look["w"] / 2) * scale), round(y + (look.get("y", 0) + look["h"] / 2) * scale))
EOF
}

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
gamepid=
data=
# shellcheck disable=SC2317  # run by the trap
cleanup() {
  stop_window
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
scenes=$(mktemp -d)  # each level's scene, expanded once
trap 'cleanup; rm -rf "$scenes"' EXIT
sleep 1
export DISPLAY=$display
failed=0

# A click on a named instance of a view, at its stage point stretched to the window's size as the
# game stretches its stage; then a second for the game (it runs in real time) to show the result.
tap() { # SCENE VIEW NAME
  local point x y w h
  point=$(stage_point "$@") || return 1
  read -r x y <<<"$point"
  read -r w h < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, g, "x"); print g[1], g[2]}')
  xdotool mousemove --window "$window" $((x * w / 800)) $((y * h / 480)) click 1
  sleep 1
}

start_window() { # LEVEL DATADIR
  "$game" --level "$1" --data-dir "$2" >/dev/null 2>&1 &
  gamepid=$!
  window=$(timeout 10 xdotool search --sync --pid "$gamepid" 2>/dev/null | head -1)
  [ -n "$window" ] || { echo "window_shots.sh: level $1: the game's window did not appear"; return 1; }
  sleep 2
}

# Plays the level's own play script headless up to the first line that expects VIEW.
prepare() { # LEVEL VIEW DATADIR
  local script cut line
  script=tests/play/$(printf 'level%02d' "$1").play
  cut=$(mktemp -d)
  cp -r tests/play/common "$cut/"
  line=$(grep -n -m1 -x "expect label $2" "$script" | cut -d: -f1)
  [ -n "$line" ] || { echo "window_shots.sh: $script never shows $2"; rm -rf "$cut"; return 1; }
  head -n "$line" "$script" >"$cut/prep.play"
  "$game" --headless --play "$cut/prep.play" --data-dir "$3" --screenshot-dir "$cut" >"$cut/log" 2>&1 ||
    { echo "window_shots.sh: level $1: the headless run to $2 failed:"; tail -3 "$cut/log"; rm -rf "$cut"; return 1; }
  rm -rf "$cut"
}

stop_window() {
  [ -n "$gamepid" ] && kill "$gamepid" 2>/dev/null && wait "$gamepid" 2>/dev/null
  gamepid=
  [ -n "$data" ] && rm -rf "$data"
  data=
}

# One session: its start, then its taps and shots.
session() { # LEVEL SCENE START STEP...
  local level=$1 scene=$2 start=$3 view step file
  shift 3
  data=$(mktemp -d)
  if [ "$start" = new ]; then
    start_window "$level" "$data" || return 1
    tap "$scene" start play_btn || return 1
    view=main1
  else
    view=${start#prep:}
    prepare "$level" "$view" "$data" && start_window "$level" "$data" || return 1
    tap "$scene" start continue_btn || return 1
  fi
  for step in "$@"; do
    if [[ $step =~ ^shot(:(.+))?$ ]]; then
      file=$out/level$(printf %02d "$level")_$view${BASH_REMATCH[2]:+_${BASH_REMATCH[2]}}.png
      import -window "$window" "$file" || return 1
      echo "$file"
    else
      tap "$scene" "$view" "$step" || return 1
      [[ ${step##*.} =~ ^(main|zoom|iner)[0-9]+$ ]] && view=${step##*.}
    fi
  done
}

while read -r level start steps; do
  [[ " ${levels[*]} " == *" $level "* ]] || continue
  nn=$(printf '%02d' "$level")
  # shellcheck disable=SC2086  # the steps are words
  scene=$scenes/level$nn.json
  [ -f "$scene" ] || "$build/tools/keyhole-scene" --expanded "levels/level$nn/scene.json" "$scene" ||
    { failed=1; continue; }
  session "$level" "$scene" "$start" $steps ||
    { failed=1; echo "window_shots.sh: level $level: the session \"$start\" stopped early"; }
  stop_window
done < <(route)
exit "$failed"
