#!/usr/bin/env bash
# The main job: build the plug-in and the stand-in host, then let the host run an example
# script with the plug-in loaded (default: drawing frames, sizing one through the dialog,
# turning art into a frame). It prints the panel's list and the state of the document, and
# writes a picture of the document. Files the script saves land in build/example/ too.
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
picture="$root/build/example/$(basename "${script%.*}").svg"
"$root/build/release/bin/zorlat-host" run "$script" --svg "$picture" \
    --prefs "$root/build/example/preferences.json"
echo "picture of the document: $picture"
