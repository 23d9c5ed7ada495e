#!/usr/bin/env bash
# Installs the dependencies, checks that every source folder includes only the floors below
# it (scripts/check-layers.sh), builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-layers.sh
cmake --preset asan
cmake --build build/asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The sessions under X note each failed step in one line; they are printed again after the
# summary, where the end of a long log shows them.
failed_steps=build/asan/failed-steps.txt
rm -f "$failed_steps"
status=0
# At most eight tests at once: each session under X starts its own X server, window manager and
# sanitised client, and more of them starting together on one machine starve one another's
# start-up (a client then waits for ever for the window manager to map its window).
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
ctest --test-dir build/asan --output-on-failure -j "$jobs" || status=$?
if [ "$status" -ne 0 ]; then
  [ -s "$failed_steps" ] && { echo "Failed steps of the sessions under X:"; cat "$failed_steps"; }
  exit "$status"
fi

# The fuzz build compiles with clang, which nothing above uses: its tools and targets must
# still compile there.
bash scripts/clang-syntax.sh
