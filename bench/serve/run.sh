#!/usr/bin/env bash
# From a pointer move in the served page to the updated artboard on screen, at 10^2 to 10^5 arts
# (or the sizes given), over the real WebSocket in Debian's chromium; the release build of zorlat-host.
#   bench/serve/run.sh [--quick] [--sizes 1000,100000] [--json FILE]
set -euo pipefail
cd "$(dirname "$0")/../.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zorlat-host
ZORLAT_BUILD_DIR=build/release exec node bench/serve/latency.mjs "$@"
