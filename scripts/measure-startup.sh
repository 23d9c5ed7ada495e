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
