#!/usr/bin/env bash
# Builds the benchmark program with the `bench` preset and runs it.
#   bench/run.sh            the full run the table in bench/README.md comes from
#   bench/run.sh --quick    one short pass of every case (CI), so the program cannot rot
# Further arguments go to the program (Google Benchmark flags, --memory_rebuilds=N).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
program=build/bench/bin/zorlat_bench
if [ "${1:-}" = "--quick" ]; then
    shift
    exec "$program" --benchmark_min_time=0.01 --memory_rebuilds=20 "$@"
fi
exec "$program" --benchmark_repetitions=5 --benchmark_min_time=0.5 --memory_rebuilds=1000 "$@"
