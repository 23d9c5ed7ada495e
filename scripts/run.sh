#!/usr/bin/env bash
# Installs the dependencies, builds the optimised client and its tools, assembles the sample
# installation under build/release/sample, starts the scripted test server on loopback and
# then the client in a window. The client runs in sample/bin and reads sample/data.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build build/release --target vorel datakit testserver

build=build/release
root="$build/sample"
port=7000
./"$build"/tools/datakit/datakit "$root"

# The server plays the sample account's servers, all on one port (the script the data kit
# wrote, sample/testserver/journey.script): the log-in server accepts any password, the chosen
# group is redirected to the same port as the character server, which lists three characters
# and names the same port again as the game server, where the player enters map "101".
# Each step waits for the client for a day.
script="$root/testserver/journey.script"
./"$build"/tools/testserver/testserver --port "$port" --script "$script" --world tools/testserver/world --timeout 86400000 \
  > "$root/testserver.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 0.5
if ! kill -0 "$server" 2>/dev/null; then
  echo "run.sh: the test server did not start (port $port in use?); see $root/testserver.log" >&2
fi

cd "$root/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no desktop display; the client runs in a virtual X server (xvfb-run)" >&2
  exec_prefix=(xvfb-run -a -s "-screen 0 1280x1024x24")
else
  exec_prefix=()
fi
"${exec_prefix[@]}" ./vorel
