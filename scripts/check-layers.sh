#!/usr/bin/env bash
# Checks that every folder of src/ includes only folders on its own floor or below:
#
#   app                                      the entry point, window procedures, frame loop
#   hud                                      the in-game panel, bars, minimap, chat windows
#   login world items social trade events    the game's subsystems (and the message
#   quests housing garden restaurant         handlers of protocol/), one floor
#   protocol
#   mainwnd                                  the root window, routing, input and box queues
#   ui                                       the toolkit and rich text
#   render net gamedata                      drawing, connection, game data
#   core                                     services every folder uses (the class registry among them)
#   platform                                 our layer in place of the operating system
#
# An include of a higher floor fails the check with its file and line, unless the pair
# stands in the allow-list (scripts/layers.allow: "<file> <included header> # why").
# Usage: check-layers.sh [project root]   (exit 0 clean, 1 with the offending lines)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
allow="$root/scripts/layers.allow"

cd "$root"
mapfile -d '' sources < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
[ ${#sources[@]} -gt 0 ] || exit 0
awk -v allowFile="$allow" '
  BEGIN {
    n = split("platform:0 core:1 render:2 net:2 gamedata:2 ui:3 mainwnd:4 login:5 world:5 items:5 social:5 trade:5 events:5 quests:5 housing:5 garden:5 restaurant:5 protocol:5 hud:6 app:7", pairs, " ")
    for (i = 1; i <= n; ++i) { split(pairs[i], kv, ":"); floor[kv[1]] = kv[2] + 0 }
    while ((getline line < allowFile) > 0) {
      sub(/#.*/, "", line)
      if (split(line, f, " ") >= 2) allowed[f[1] " " f[2]] = 1
    }
    bad = 0
  }
  FNR == 1 {
    split(FILENAME, parts, "/")
    folder = parts[2]
    if (!(folder in floor)) {
      printf "%s: folder src/%s is on no floor (add it to scripts/check-layers.sh)\n", FILENAME, folder
      bad = 1
    }
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    header = $0
    sub(/^[^"]*"/, "", header)
    sub(/".*$/, "", header)
    split(header, hp, "/")
    target = hp[1]
    if (!(folder in floor) || !(target in floor) || floor[target] <= floor[folder]) next
    if ((FILENAME " " header) in allowed) next
    printf "%s:%d: %s (floor %d) includes %s from %s (floor %d)\n", FILENAME, FNR, folder, floor[folder], header, target, floor[target]
    bad = 1
  }
  END { exit bad }
' "${sources[@]}"
