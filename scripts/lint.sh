#!/usr/bin/env bash
# The project's lint: every C++ file in the project's format (clang-format, check only), and
# clang-tidy quiet on the checks of .clang-tidy for the plug-in, the stand-in host, the bridge
# and the tools. Fails on the first kind of finding it meets; prints every finding of that kind.
#   scripts/lint.sh           both
#   scripts/lint.sh --format  the format check only (quick)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

clang_format=clang-format-14
run_clang_tidy=run-clang-tidy-14
jobs=${LINT_JOBS:-8}

echo "=== clang-format: files that differ from .clang-format ==="
mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.c')
unformatted=()
for file in "${sources[@]}"; do
    if ! "$clang_format" --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done
if [ ${#unformatted[@]} -ne 0 ]; then
    printf '%s\n' "${unformatted[@]}"
    echo "${#unformatted[@]} file(s) differ; run: $clang_format -i FILE..." >&2
    exit 1
fi
echo "all ${#sources[@]} files formatted"
if [ "${1:-}" = "--format" ]; then
    exit 0
fi

echo "=== the plug-in's layers: includes by folder, never by a relative path ==="
# A relative include would reach past the include path that keeps each layer to those below it.
if git grep -nE '#include "\.\.?/' -- hostcall prefs model ui tool events plugin; then
    echo "relative includes in the plug-in (include by folder: \"model/LayoutFrame.h\")" >&2
    exit 1
fi
echo "none"

echo "=== clang-tidy ==="
# The compile database is the debug build's; configuring is enough, nothing is built. GCC-only
# flags (the compile lines are GCC's) are taken out of a copy, since clang does not know them.
cmake --preset debug >/dev/null
mkdir -p build/lint
python3 - build/debug/compile_commands.json build/lint/compile_commands.json <<'EOF'
import json, sys
gcc_only = ("-fno-gnu-unique",)
entries = json.load(open(sys.argv[1]))
for entry in entries:
    entry["command"] = " ".join(part for part in entry["command"].split(" ") if part not in gcc_only)
json.dump(entries, open(sys.argv[2], "w"), indent=1)
EOF
root=$PWD
# Every translation unit of these folders; headers are checked through them (.clang-tidy's filter).
units="^$root/(plugin|hostcall|prefs|model|ui|tool|events|host|bridge|tools)/"
report=build/lint/clang-tidy.txt
if ! "$run_clang_tidy" -p build/lint -j "$jobs" -quiet "$units" >"$report" 2>&1; then
    grep -E '(warning|error):' "$report" | sed 's/\x1b\[[0-9;]*m//g' | sort -u
    echo "clang-tidy has findings (the full output is in $report)" >&2
    exit 1
fi
echo "clang-tidy: no findings"
