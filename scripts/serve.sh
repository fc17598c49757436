#!/usr/bin/env bash
# The stand-in application in the browser: build, then serve an example document (frames over
# ordinary art) on 127.0.0.1. Open the address it prints; Ctrl-C quits.
#   ./scripts/serve.sh [DOCUMENT] [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zorlat-host
mkdir -p build/serve
cd build/serve
document=${1:-}
if [ -z "$document" ] || [[ "$document" == --* ]]; then
    # The example: an ordinary rectangle and two frames, saved by the host itself.
    "$root/build/release/bin/zorlat-host" run "$root/examples/serve-example.script" \
        --prefs "$root/build/serve/preferences.json" >/dev/null
    document="$root/build/serve/example.zdoc"
else
    shift
    case "$document" in /*) ;; *) document="$root/$document" ;; esac
fi
exec "$root/build/release/bin/zorlat-host" serve "$document" --folder "$root/build/serve" \
    --prefs "$root/build/serve/preferences.json" "$@"
