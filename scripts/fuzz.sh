#!/usr/bin/env bash
# Runs one fuzz target on its seed corpus:  bash scripts/fuzz.sh <target> [seconds] [libFuzzer flags...]
# e.g. bash scripts/fuzz.sh CharInfo 60. Build the targets first (cmake --preset fuzz &&
# cmake --build build/fuzz). The target's options file (fuzz/<target>.options) adds its flags;
# new inputs go to build/fuzz/corpus/<target>, the seeds in fuzz/corpus/<target> stay as
# they are, and crashing inputs land in build/fuzz/artifacts/<target>/. One worker: wrap the
# call in `taskset -c N` to keep it on one core.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  echo "usage: $0 <target> [seconds] [libFuzzer flags...]  (targets: $(cd fuzz && ls *.cpp | sed 's/\.cpp$//' | tr '\n' ' '))" >&2
  exit 2
fi
target=$1
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
binary=build/fuzz/fuzz/fuzz_$target
if [ ! -x "$binary" ]; then
  echo "$0: no $binary; build it with: cmake --preset fuzz && cmake --build build/fuzz" >&2
  exit 1
fi
flags=()
if [ -f "$binary.options" ]; then
  # "name = value" lines of the [libfuzzer] section become -name=value.
  while IFS= read -r flag; do flags+=("$flag"); done < <(awk '
    /^[[:space:]]*\[/ { section = $0; gsub(/[][[:space:]]/, "", section); next }
    section == "libfuzzer" && /^[[:space:]]*[A-Za-z_]+[[:space:]]*=/ {
      split($0, kv, "="); gsub(/[[:space:]]/, "", kv[1]); gsub(/^[[:space:]]+|[[:space:]]+$/, "", kv[2])
      print "-" kv[1] "=" kv[2]
    }' "$binary.options")
fi
# Absolute paths: a target may change its working folder while it sets up.
work=$PWD/build/fuzz/corpus/$target
artifacts=$PWD/build/fuzz/artifacts/$target
mkdir -p "$work" "$artifacts"
exec "$binary" "${flags[@]}" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$@" "$work" "$PWD/fuzz/corpus/$target"
