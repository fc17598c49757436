#!/usr/bin/env bash
# Builds the benchmark program with the `bench` preset and runs every case in a process of its
# own, so that no case runs on a heap that the cases before it shaped; then prints the table.
#   bench/run.sh              the full run the table in bench/README.md comes from
#   bench/run.sh --quick      one short pass of every case (CI), so the program cannot rot
#   bench/run.sh --reverse    the cases in the opposite order (the figures must not change)
# Further arguments go to the program (Google Benchmark flags, --memory_rebuilds=N), e.g.
# --benchmark_filter=Rebuild to run only those cases.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
program=build/bench/bin/zorlat_bench
settings=(--benchmark_repetitions=5 --benchmark_min_time=0.5 --memory_rebuilds=1000)
reverse=false
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) settings=(--benchmark_min_time=0.01 --memory_rebuilds=20) ;;
        --reverse) reverse=true ;;
        *) break ;;
    esac
    shift
done
filter=()
for argument in "$@"; do
    case "$argument" in --benchmark_filter=*) filter=("$argument") ;; esac
done
# The case names only: the program prints its (empty) table after the list.
mapfile -t cases < <("$program" --benchmark_list_tests "${filter[@]}" | grep -E '^[A-Za-z]+/')
if $reverse; then
    for ((i = ${#cases[@]} - 1; i >= 0; i--)); do ordered+=("${cases[i]}"); done
    cases=("${ordered[@]}")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
number=0
for name in "${cases[@]}"; do
    number=$((number + 1))
    out="$work/$(printf '%03d' "$number").json"
    # The program's own checks fail the run; each case still gets its turn.
    "$program" "${settings[@]}" "$@" --benchmark_filter="^${name}\$" \
        --benchmark_out="$out" --benchmark_out_format=json || status=1
done
python3 bench/compare.py "$work"/*.json
exit $status
