#!/usr/bin/env bash
# Compiles the tools and the fuzz targets (and with them every client header they include)
# with clang, syntax only, each with its own flags from the fuzz preset's compile commands
# (without the precompiled header, whose header is included instead). A construct that gcc
# takes and clang refuses shows up here, long before the next fuzz build. The client's own
# sources are left out to keep the cost to a configure and some 200 front-end passes spread
# over every core:  bash scripts/clang-syntax.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset fuzz > /dev/null
python3 - build/fuzz/compile_commands.json <<'EOF'
import concurrent.futures, json, os, shlex, subprocess, sys

def syntax_only(entry):
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    kept = []
    skip = 0
    for i, arg in enumerate(args):
        if skip:
            skip -= 1
            continue
        if arg in ("-o", "-MT", "-MF"):
            skip = 1
        elif arg == "-Xclang" and i + 1 < len(args) and args[i + 1] == "-include-pch":
            skip = 3  # -Xclang -include-pch -Xclang <file>.pch
        elif arg not in ("-c", "-MD", "-Winvalid-pch"):
            kept.append(arg)
    run = subprocess.run(kept + ["-fsyntax-only"], cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], run.returncode, run.stderr

source_dir = os.getcwd()
checked = tuple(os.path.join(source_dir, folder) + os.sep for folder in ("tools", "fuzz"))
entries = [e for e in json.load(open(sys.argv[1])) if e["file"].startswith(checked) and os.path.exists(e["file"])]
failed = 0
with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
    for source, code, errors in pool.map(syntax_only, entries):
        if code != 0:
            failed += 1
            sys.stderr.write(f"clang refuses {source}:\n{errors}\n")
print(f"clang syntax check: {len(entries)} sources, {failed} refused")
sys.exit(1 if failed else 0)
EOF
