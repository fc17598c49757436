#!/usr/bin/env bash
# From a pointer move in the served page to the updated artboard on screen, at 10^2, 10^3 and
# 10^4 arts, over the real WebSocket in Debian's chromium; the release build of zorlat-host.
#   bench/serve/run.sh [--quick]
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zorlat-host
ZORLAT_BUILD_DIR=build/release exec node bench/serve/latency.mjs "$@"
