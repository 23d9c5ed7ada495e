#!/usr/bin/env bash
# Runs the tests of the sanitizer build (build/asan, made by scripts/test.sh) as CTest lists
# them and prints the processor time they take: per test program and for the longest tests,
# user and system seconds, counting the processes a test starts (the X server, the client, the
# tools that drive it). The processor time hardly depends on what else the machine runs, unlike
# the wall time. Each run is kept in build/asan/test-times.tsv; the run before it is read first,
# and a program whose time grew by half or more is marked, so a change that makes the suite
# much slower is seen at once.
#   bash scripts/test-times.sh [-j JOBS] [-R REGEX]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
filter=
while getopts "j:R:" option; do
  case $option in
    j) jobs=$OPTARG ;;
    R) filter=$OPTARG ;;
    *) echo "usage: $0 [-j JOBS] [-R REGEX]" >&2; exit 2 ;;
  esac
done
build=build/asan
[ -f "$build/CTestTestfile.cmake" ] || { echo "no build in $build: run scripts/test.sh first" >&2; exit 2; }
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --show-only=json-v1 > "$build/test-times-list.json"
python3 - "$build" "$jobs" "$filter" <<'EOF'
import collections, json, os, re, subprocess, sys, time

build, jobs, pattern = sys.argv[1], int(sys.argv[2]), sys.argv[3]
listing = json.load(open(os.path.join(build, "test-times-list.json")))
tests = []
for test in listing["tests"]:
    if pattern and not re.search(pattern, test["name"]):
        continue
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    env = dict(os.environ)
    env.update(item.split("=", 1) for item in properties.get("ENVIRONMENT", []))
    tests.append((float(properties.get("COST", 0)), test["name"], test["command"],
                  properties.get("WORKING_DIRECTORY", build), env))
tests.sort(key=lambda test: -test[0])  # the longest first, as CTest orders them

logs = os.path.join(build, "test-times-logs")
os.makedirs(logs, exist_ok=True)
running, results, failed = {}, [], []
start = time.time()
pending = list(tests)
while pending or running:
    while pending and len(running) < jobs:
        _, name, command, directory, env = pending.pop(0)
        log = open(os.path.join(logs, re.sub(r"[^\w.-]", "_", name)[:120] + ".log"), "w")
        child = subprocess.Popen(command, cwd=directory, env=env, stdout=log, stderr=subprocess.STDOUT)
        # The child object stays referenced until it ends: one dropped earlier would be reaped by
        # the next Popen's clean-up, which takes its status away from the wait below.
        running[child.pid] = (name, os.path.basename(command[0]), log, child)
    pid, status, usage = os.wait4(-1, 0)
    if pid not in running:
        continue
    name, program, log, child = running.pop(pid)
    child.returncode = os.waitstatus_to_exitcode(status)
    log.close()
    if child.returncode != 0:
        failed.append(name)
    results.append((program, name, usage.ru_utime, usage.ru_stime))
wall = time.time() - start

record = os.path.join(build, "test-times.tsv")
before = {}
if os.path.exists(record):
    for line in open(record):
        program, seconds = line.split("\t")
        before[program] = float(seconds)
per_program = collections.defaultdict(lambda: [0, 0.0, 0.0])
for program, _, user, system in results:
    per_program[program][0] += 1
    per_program[program][1] += user
    per_program[program][2] += system

print(f"{'program':24} {'tests':>5} {'user s':>8} {'sys s':>8} {'total s':>8} {'before':>8}")
for program, (count, user, system) in sorted(per_program.items(), key=lambda item: -(item[1][1] + item[1][2])):
    total = user + system
    old = before.get(program)
    mark = "  <- grew by half or more" if old and total >= 1.5 * old else ""
    print(f"{program:24} {count:5} {user:8.1f} {system:8.1f} {total:8.1f} {old if old else 0:8.1f}{mark}")
user = sum(r[2] for r in results)
system = sum(r[3] for r in results)
print(f"{'all':24} {len(results):5} {user:8.1f} {system:8.1f} {user + system:8.1f}   wall {wall:.0f} s on {jobs} jobs")
print("\nlongest tests (user + sys s):")
for program, name, u, s in sorted(results, key=lambda r: -(r[2] + r[3]))[:15]:
    print(f"  {u + s:8.1f}  {program} {name}")
if not pattern:
    with open(record, "w") as out:
        for program, (_, u, s) in sorted(per_program.items()):
            out.write(f"{program}\t{u + s:.1f}\n")
if failed:
    print(f"\n{len(failed)} tests failed (logs in {logs}): " + ", ".join(failed))
    sys.exit(1)
EOF
