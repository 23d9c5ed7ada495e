#!/usr/bin/env bash
# Measures the client on the sample installation with the optimised build: the time from the
# main window to the first presented frame and the frame time of the idle root window at
# 800 x 600 and 1024 x 768 (bench/Startup.cpp, headless), and the resident memory of a real run
# in Xvfb after a few seconds (GNU time's maximum resident set size).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset release > /dev/null
cmake --build build/release --target vorel datakit bench_Startup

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

# The time from the start of the client to the first frame that shows the log-in screen's
# account window (its account field, in the kit's field colour #112244, read from screenshots
# of the client's window through the X server). The time from the start button to the first
# world frame joins here once the character screens are part of the client.
sed -i "s/^ScreenMode=.*/ScreenMode=800/" "$root/data/config.ini"
cat > "$root/measure-login.sh" <<'INNER'
set -u
start=$(date +%s%N)
./vorel > /dev/null 2>&1 &
client=$!
window=""
elapsed=""
for _ in $(seq 1 600); do
  [ -z "$window" ] && window=$(xdotool search --onlyvisible --pid "$client" 2>/dev/null | head -n 1)
  if [ -n "$window" ]; then
    colour=$(import -window "$window" ppm:- 2>/dev/null | convert ppm:- -format '%[hex:p{440,262}]' info: 2>/dev/null)
    # ImageMagick may answer 8 or 16 bits a channel, with or without alpha.
    case "$colour" in
      112244* | 111122224444*)
        elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
        break
        ;;
    esac
  fi
  sleep 0.05
done
kill -TERM "$client" 2>/dev/null
wait "$client" 2>/dev/null
echo "time from start to the drawn account window: ${elapsed:-not seen within 30 s} ms"
INNER
(cd "$root/bin" && xvfb-run -a -s "-screen 0 1280x1024x24" bash "$root/measure-login.sh")
