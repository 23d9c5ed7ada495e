#!/usr/bin/env bash
# Builds the release preset (and an SSE2-only build of the rasterizer benchmark), runs every
# benchmark on one core and prints, for each comparison, our time over its reference's time
# in the same run (pixman for the rasterizer, memcpy for the network armour, the state clear
# for the map-wide route, a back-buffer clear for the warm font cache, a busy world frame for
# the idle log-in frame): below 1 is faster than the reference. Not part of CI; other work on
# the machine moves absolute times, so read the ratios.
#   scripts/bench.sh [core]      (default core 3)
set -euo pipefail
cd "$(dirname "$0")/.."
core="${1:-3}"
export VOREL_HEADLESS=1

cmake --preset release >/dev/null
cmake --build build/release -j3 >/dev/null
cmake -S . -B build/release-sse2 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOREL_ROW_AVX2=OFF -DVOREL_UNITY_BUILD=ON \
  -DVOREL_TESTS=OFF >/dev/null
cmake --build build/release-sse2 -j3 --target bench_Rasterizer >/dev/null

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

run() {  # run <name> <program> [benchmark flags...]
  local name="$1" program="$2"
  shift 2
  taskset -c "$core" "$program" --benchmark_format=json --benchmark_out="$out/$name.json" \
    --benchmark_out_format=json "$@" >/dev/null 2>&1
}

# Ratios of "Ours_<case>" to "Pixman_<case>", and of the network armour to its memcpy ceiling.
ratios() {  # ratios <title> <json>
  python3 - "$1" "$2" <<'PY'
import json, sys
title, path = sys.argv[1], sys.argv[2]
rows = {}
for b in json.load(open(path))["benchmarks"]:
    if b.get("run_type") != "aggregate":  # the fastest repetition of each
        rows[b["name"]] = min(b["cpu_time"], rows.get(b["name"], b["cpu_time"]))
def show(name, ours, ref, label):
    print(f"  {name:<40} {ours / 1000:>10.2f} us  {label} {ref / 1000:>10.2f} us  ratio {ours / ref:5.2f}")
print(title)
for name, ours in rows.items():
    if name.startswith("Ours_"):
        case = name[len("Ours_"):]
        reference = "Pixman_" + case.replace("GeneralPath", "")
        if reference in rows:
            show(case, ours, rows[reference], "pixman")
    elif name.startswith("BM_Armour"):
        size = name.split("/")[-1]
        if f"BM_MemcpyCeiling/{size}" in rows:
            show(name[3:], ours, rows[f"BM_MemcpyCeiling/{size}"], "memcpy")
PY
}

run raster build/release/bench/bench_Rasterizer --benchmark_repetitions=3
ratios "Rasterizer (AVX2 where present) / pixman:" "$out/raster.json"
run raster-sse2 build/release-sse2/bench/bench_Rasterizer --benchmark_repetitions=3
ratios "Rasterizer, SSE2-only build / pixman:" "$out/raster-sse2.json"
run armour build/release/bench/bench_NetArmour
ratios "Network armour / memcpy:" "$out/armour.json"

# Benchmarks measured against a reference of their own program: the time over the reference's.
run PathFinder build/release/bench/bench_PathFinder --benchmark_repetitions=3
run FontCache build/release/bench/bench_FontCache --benchmark_repetitions=3
run Startup build/release/bench/bench_Startup
python3 - "$out" <<'PY'
import json, sys
def rows(name):
    best = {}
    for b in json.load(open(f"{sys.argv[1]}/{name}.json"))["benchmarks"]:
        if b.get("run_type") != "aggregate":  # the fastest repetition of each
            if b["name"] not in best or b["cpu_time"] < best[b["name"]]["cpu_time"]:
                best[b["name"]] = b
    return best
print("Against a reference in the same run:")
def show(title, ours, ref, label):
    print(f"  {title:<40} {ours:>10.1f} us  {label:<22} {ref:>10.1f} us  ratio {ours / ref:6.2f}")
path = rows("PathFinder")
show("map-wide route, 40,960 expansions", path["BM_MapSearchFullLimit"]["cpu_time"],
     path["BM_StateClearReference"]["cpu_time"], "state clear")
font = rows("FontCache")
show("warm font cache, 40 lines", font["BM_FontCacheWarm"]["cpu_time"],
     font["BM_BackBufferClearReference"]["cpu_time"], "back-buffer clear")
for name, b in rows("Startup").items():
    if "ratio_to_busy_world" in b:
        print(f"  {'idle log-in frame at ' + str(int(b['width'])) + ' wide':<40} {b['real_time']:>10.1f} us  "
              f"{'busy world frame':<22} {'':>10}     ratio {b['ratio_to_busy_world']:6.2f}")
PY

# Every time as it is; the rest have no reference in the process.
echo "Times:"
# Mixing the busiest sound case: the time the mixer thread takes for 10 ms of audio (its own
# clock between two mixed buffers) over memcpy of those 10 ms of output bytes.
run sound build/release/bench/bench_SoundMix
python3 - "$out/sound.json" <<'PY'
import json, sys
rows = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
mix = rows["BM_MixMusicAndSixteenSounds/iterations:400/manual_time"]["real_time"]
ref = rows["BM_MixMemcpy"]["cpu_time"]
print("Sound mixing, music and 16 sounds / memcpy:")
print(f"  {'10 ms of audio':<40} {mix:>10.2f} us  memcpy {ref:>10.4f} us  ratio {mix / ref:8.1f}")
PY

# The rest have no reference in the process: their times as they are.
echo "Other benchmarks (no in-process reference):"
for program in FontCache RichText TileDecode TexManageLoad StaticData Startup; do
  [[ -f "$out/$program.json" ]] || run "$program" "build/release/bench/bench_$program"
  python3 - "$out/$program.json" <<'PY'
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    print(f"  {b['name']:<40} {b['cpu_time']:>12.1f} {b['time_unit']}")
PY
done
grep -m1 "model name" /proc/cpuinfo | sed 's/^/CPU: /; s/\t//g'
