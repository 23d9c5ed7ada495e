#!/usr/bin/env bash
# Compiles the tools, the fuzz targets and the benchmarks with clang, syntax only, each with its
# own flags from the fuzz preset's compile commands (with the precompiled headers their targets
# use, which are built first), and every header of src/ once: one source per library that
# includes all of its headers, with the flags of that library's sources. A construct that gcc
# takes and clang refuses or warns about (a hidden overload, a missing `override`) shows up
# here, long before the next fuzz build: any warning fails the check. The client's own sources
# are left out to keep the cost to a configure and some 250 front-end passes spread over every
# core, so a warning that only a .cpp file of src/ gives shows in the fuzz build alone. The
# benchmarks are built by scripts/bench.sh only (the sanitizer build leaves them out), so they
# are checked here:
#   bash scripts/clang-syntax.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset fuzz -D VOREL_BENCH=ON > /dev/null
python3 - build/fuzz/compile_commands.json <<'EOF'
import concurrent.futures, json, os, shlex, subprocess, sys

def arguments(entry):
    return shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])

def syntax_only(entry, source=None):
    args = arguments(entry)
    if source is not None:
        args = [source if arg == entry["file"] else arg for arg in args]
    kept = []
    skip = 0
    for arg in args:
        if skip:
            skip -= 1
            continue
        if arg in ("-o", "-MT", "-MF"):
            skip = 1
        elif arg not in ("-c", "-MD"):
            kept.append(arg)
    run = subprocess.run(kept + ["-fsyntax-only", "-Werror"], cwd=entry["directory"], capture_output=True, text=True)
    return source or entry["file"], run.returncode, run.stderr

source_dir = os.getcwd()
commands = [e for e in json.load(open(sys.argv[1])) if os.path.exists(e["file"])]

# Every header of a library, included by one source compiled with the flags of the library's
# first source: the platform layer's, and the client's for the rest of src/.
def headers_unit(name, folder, outside=None):
    inside = lambda path: path.startswith(folder) and not (outside and path.startswith(outside))
    model = next(e for e in commands if inside(e["file"]) and e["file"].endswith(".cpp"))
    headers = sorted(os.path.join(root, f) for root, _, files in os.walk(folder) for f in files
                     if f.endswith(".h") and inside(os.path.join(root, f)))
    unit = os.path.join(source_dir, "build", "fuzz", "clang-syntax", f"{name}-headers.cpp")
    os.makedirs(os.path.dirname(unit), exist_ok=True)
    with open(unit, "w") as out:
        out.writelines(f'#include "{header}"\n' for header in headers)
    return model, unit

platform_dir = os.path.join(source_dir, "src", "platform") + os.sep
units = [headers_unit("platform", platform_dir), headers_unit("client", os.path.join(source_dir, "src") + os.sep, platform_dir)]
checked = tuple(os.path.join(source_dir, folder) + os.sep for folder in ("tools", "fuzz", "bench"))
# The header units first: the client's is the longest single pass.
entries = units + [(e, None) for e in commands if e["file"].startswith(checked)]
# The precompiled headers those sources name (-Xclang -include-pch -Xclang <file>.pch), built
# first by the fuzz build itself: a few seconds, against twice that for each source that parses
# the standard headers again.
headers = sorted({args[i + 2] for args in map(arguments, (e for e, _ in entries))
                  for i in range(len(args) - 2) if args[i] == "-include-pch"})
build_dir = os.path.dirname(sys.argv[1])
subprocess.run(["ninja", "-C", build_dir] + [os.path.relpath(h, build_dir) for h in headers],
               check=True, stdout=subprocess.DEVNULL)
failed = 0
with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
    for source, code, errors in pool.map(lambda job: syntax_only(*job), entries):
        if code != 0:
            failed += 1
            sys.stderr.write(f"clang refuses {source}:\n{errors}\n")
print(f"clang syntax check: {len(entries)} sources, {failed} refused")
sys.exit(1 if failed else 0)
EOF
