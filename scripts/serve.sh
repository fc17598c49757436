#!/usr/bin/env bash
# The stand-in application in the browser: build, then serve an example document (frames over
# ordinary art) on 127.0.0.1. Open the address it prints; Ctrl-C quits. Documents are saved in
# build/serve/; the example is made there only when it is missing, so saved work is kept.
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
    document=$("$root/scripts/serve-example.sh" "$root/build/release/bin/zorlat-host" "$root/build/serve")
else
    shift
    case "$document" in /*) ;; *) document="$root/$document" ;; esac
fi
exec "$root/build/release/bin/zorlat-host" serve "$document" --folder "$root/build/serve" \
    --prefs "$root/build/serve/preferences.json" "$@"
