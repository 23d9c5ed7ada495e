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
# read from screenshots of the client's window through the X server and driven with xdotool:
# from the start of the client to the first frame that shows the log-in screen's account
# window (its account field, in the kit's field colour #112244), and from the click on the
# character screen's start button to the first frame of the world (the kit's tree, #22AA33,
# right of the start, where the welcome notice leaves the map in view). The clicks stand where the 800 x 600 screens put the
# server group, the sample character and the start button.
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
# Polls the colour of one pixel of the window until it starts with one of the given values
# (ImageMagick may answer 8 or 16 bits a channel, with or without alpha); 30 s at most.
wait_colour() {
  for _ in $(seq 1 600); do
    colour=$(import -window "$window" ppm:- 2>/dev/null | convert ppm:- -format "%[hex:p{$1,$2}]" info: 2>/dev/null)
    case "$colour" in $3* | $4*) return 0 ;; esac
    sleep 0.05
  done
  return 1
}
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
if [ -n "$window" ] && wait_colour 440 262 112244 111122224444; then
  login=$(( $(now) - start ))
  click 440 262
  xdotool type --window "$window" --delay 20 player
  xdotool key --window "$window" Return
  xdotool type --window "$window" --delay 20 sample
  xdotool key --window "$window" Return
  sleep 2 && click 370 182   # the first server group
  sleep 4 && click 295 265   # the sample character's frame
  sleep 1
  pressed=$(now)
  click 485 272              # the start button
  if wait_colour 672 165 22AA33 2222AAAA3333; then world=$(( $(now) - pressed )); else world="not seen within 30 s"; fi
fi
kill -TERM "$client" 2>/dev/null
wait "$client" 2>/dev/null
echo "time from start to the drawn account window: $login ms"
echo "time from the start button to the first world frame: $world ms"
INNER
(cd "$root/bin" && xvfb-run -a -s "-screen 0 1280x1024x24" bash "$root/measure-journey.sh")

# The tour of every subsystem through the X server, on the optimised client.
cmake --build build/release --target test_app
rm -f build/release/tour/resident-memory.txt
./build/release/tests/test_app --gtest_filter='Tour.TheWorldsWindows' > "$root/tour.log" 2>&1 || { tail -n 40 "$root/tour.log"; exit 1; }
echo "resident memory after the tour (KiB):"
sed 's/^/  /' build/release/tour/resident-memory.txt
