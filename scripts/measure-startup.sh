#!/usr/bin/env bash
# Measures the client on the sample installation with the optimised build: the time from the
# main window to the first presented frame and the frame time of the idle root window at
# 800 x 600 and 1024 x 768 (bench/Startup.cpp, headless), and the resident memory of a real run
# in Xvfb after a few seconds (GNU time's maximum resident set size); then a real run logs in
# and enters the sample world (below).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release > /dev/null
cmake --build build/release --target vorel datakit testserver bench_Startup

./build/release/bench/bench_Startup

# The client's shared memory under a name of this run's own: another client running on the
# machine (a test, a second measure) then counts as no other instance of the game, whose warning
# would stand over the log-in screen.
export VOREL_SHM_NAMESPACE="measure-startup-$$"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
./build/release/tools/datakit/datakit "$root" > /dev/null
for mode in 800 1024; do
  sed -i "s/^ScreenMode=.*/ScreenMode=$mode/" "$root/data/config.ini"
  # timeout sends the desktop's close request after 5 s; GNU time reports the largest child.
  rss=$(cd "$root/bin" &&
        { xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -v timeout -s TERM 5 ./vorel > /dev/null || true; } 2>&1 |
        awk -F': ' '/Maximum resident set size/ {print $2}')
  echo "resident memory after start-up at ScreenMode=$mode: ${rss} KiB"
done

# Two times of a real run in Xvfb against the scripted test server playing the sample account,
# read from the client's window through the X server (window dumps) and driven with xdotool as
# the journey test drives it: each click waits until the 800 x 600 screen shows in the kit's
# colours what it clicks. The first time runs from the start of the client to the first frame
# that shows the log-in screen's account window (its account field, #112244). The second runs
# from the click on the character screen's start button to the first frame of the world (the
# kit's tree, #22AA33, right of the start). Between the two the game server's greeting opens the
# health notice, which holds the player until its OK button is pressed: the time the notice
# waits for that press is left out, so the second time is the start button to the drawn notice
# plus its OK to the first world frame.
sed -i "s/^ScreenMode=.*/ScreenMode=800/" "$root/data/config.ini"
port=$((20000 + $$ % 20000))
sed -i "s/^ServerPort=.*/ServerPort=$port\r/" "$root/data/game.ini"
./build/release/tools/testserver/testserver --port "$port" --script "$root/testserver/journey.script" --world tools/testserver/world \
  --timeout 60000 > "$root/testserver.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$root"' EXIT
cat > "$root/measure-journey.sh" <<'INNER'
set -u
now() { echo $(( $(date +%s%N) / 1000000 )); }
dump="$(mktemp)"
# The colour (rrggbb) of one pixel of the window, from a dump of it: the header (big-endian
# words) gives its own size, the bytes a row and the colour map's entries (12 bytes each); the
# pixels follow, 4 bytes each, blue first (Xvfb's 24-bit screen on this machine).
pixel() {
  xwd -id "$window" -silent > "$dump" 2> /dev/null || return 1
  local header bytes
  header=($(od -An -tu4 --endian=big -N80 "$dump")) || return 1
  bytes=($(od -An -tx1 -j $(( header[0] + header[19] * 12 + $2 * header[12] + $1 * 4 )) -N3 "$dump")) || return 1
  echo "${bytes[2]}${bytes[1]}${bytes[0]}"
}
# Waits until the pixel shows the colour (rrggbb), 30 s at most; `missing` names what was awaited.
wait_colour() {
  missing="$4"
  local deadline=$(( $(now) + 30000 ))
  while [ "$(now)" -lt "$deadline" ]; do
    [ "$(pixel "$1" "$2")" = "$3" ] && return 0
    sleep 0.02
  done
  return 1
}
# The click comes at the end of the command, after the pointer has rested on the point.
click() { xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 click 1; }
start=$(now)
./vorel > /dev/null 2>&1 &
client=$!
window=""
for _ in $(seq 1 600); do
  window=$(xdotool search --onlyvisible --pid "$client" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.05
done
login="not seen within 30 s"
world="not measured"
if [ -n "$window" ] && wait_colour 440 262 112244 "the account window"; then
  login=$(( $(now) - start ))
  click 440 262
  xdotool type --window "$window" --delay 20 player
  xdotool key --window "$window" Return
  xdotool type --window "$window" --delay 20 sample
  xdotool key --window "$window" Return
  # The first server group's button; the character screen with the character played last
  # selected (its figure in the upper frame); the sample character's frame, whose figure then
  # stands in the upper frame; the start button; the health notice's title bar and its OK button.
  if wait_colour 300 182 4466aa "the server list" && click 300 182 &&
     wait_colour 460 190 88dd22 "the character screen" && click 295 265 &&
     wait_colour 460 200 3366cc "the sample character chosen" &&
     wait_colour 445 262 44aa66 "the start button" && click 485 272 && pressed=$(now) &&
     wait_colour 250 95 446688 "the health notice" && notice=$(( $(now) - pressed )) &&
     wait_colour 395 469 44aa66 "the notice's OK button" && click 395 469 && confirmed=$(now) &&
     wait_colour 672 165 22aa33 "the world"; then
    entry=$(( $(now) - confirmed ))
    world="$(( notice + entry )) ms (the notice drawn after $notice ms, the world $entry ms after its OK)"
  else
    world="not seen within 30 s: $missing"
  fi
fi
kill -TERM "$client" 2>/dev/null
wait "$client" 2>/dev/null
rm -f "$dump"
echo "time from start to the drawn account window: $login ms"
echo "time from the start button to the first world frame: $world"
INNER
(cd "$root/bin" && xvfb-run -a -s "-screen 0 1280x1024x24" bash "$root/measure-journey.sh")

# The tour of every subsystem through the X server, on the optimised client.
cmake --build build/release --target test_app
rm -f build/release/tour/resident-memory.txt
./build/release/tests/test_app --gtest_filter='Tour.TheWorldsWindows' > "$root/tour.log" 2>&1 || { tail -n 40 "$root/tour.log"; exit 1; }
echo "resident memory after the tour (KiB):"
sed 's/^/  /' build/release/tour/resident-memory.txt
