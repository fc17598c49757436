#!/usr/bin/env bash
# The main job: build the plug-in and the stand-in host, then let the host load the plug-in,
# start it, list what it registered and acquired, and shut it down.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/bin/zorlat-host lifecycle "$@"
