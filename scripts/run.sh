#!/usr/bin/env bash
# The main job: build the plug-in and the stand-in host, then let the host run an example
# script with the plug-in loaded (default: drawing frames, sizing one through the dialog,
# turning art into a frame). It prints what happened as a person reads it (the script's
# `report` lines: the frames, the panel's list, what the plug-in asked and told), keeps the
# one-line JSON dumps in a file beside, and writes a picture of the document. Files the script
# saves land in build/example/ too.
#   ./scripts/run.sh [SCRIPT]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
script=${1:-examples/01-draw-and-size.script}
case "$script" in /*) ;; *) script="$root/$script" ;; esac
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
mkdir -p build/example
cd build/example
name=$(basename "${script%.*}")
picture="$root/build/example/$name.svg"
dumps="$root/build/example/$name.dumps.jsonl"
"$root/build/release/bin/zorlat-host" run "$script" --svg "$picture" --dumps "$dumps" \
    --prefs "$root/build/example/preferences.json"
echo "picture of the document: $picture"
echo "the state as JSON, one line per dump: $dumps"
