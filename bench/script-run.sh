#!/usr/bin/env bash
# A long session of the host program: N frames drawn one by one (default 10^4), its time against
# the sum of the rebuilds it performs measured alone, and its peak memory against the document's.
#   bench/script-run.sh [N]        the release (bench preset) zorlat-host; the table in bench/README.md
#   bench/script-run.sh --quick    a hundred frames, so that the script cannot rot (CI)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
frames=10000
arguments=()
case "${1:-}" in
    --quick) frames=100 arguments=(--points 2 --changes 10) ;;
    "") ;;
    *) frames=$1 ;;
esac
cmake --preset bench >/dev/null
cmake --build --preset bench --target zorlat-host
python3 bench/script_run.py build/bench/bin/zorlat-host "$frames" "${arguments[@]}"
