#!/usr/bin/env bash
# The frame panel's list in Debian's chromium: N rows from the last message to the screen.
#   bench/panel/run.sh            10^3 and 10^4 rows, 7 runs each, the table for bench/README.md
#   bench/panel/run.sh --quick    one run of 10^3 rows, so the benchmark cannot rot
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/scripts/setup.sh" >/dev/null
exec node "$root/bench/panel/render.mjs" "$@"
