#!/usr/bin/env bash
# Instructions per iteration of each plug-in case and its floor, counted by callgrind: unlike
# times, they repeat from run to run on a busy machine. Each case runs alone under callgrind; the
# count is the inclusive instructions of the function one iteration calls, over its calls.
#   bench/callgrind.sh [program]     (default: build/bench/bin/zorlat_bench, built by bench/run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bench/bin/zorlat_bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

per_call() {  # file function
    python3 - "$1" "$2" <<'PY'
import re, sys
path, name = sys.argv[1], sys.argv[2]
names, calls, inclusive, callee = {}, 0, 0, None
lines = open(path).read().splitlines()
for i, line in enumerate(lines):
    m = re.match(r'^(c?fn)=\((\d+)\)(?: (.*))?$', line)
    if m:
        if m.group(3): names[m.group(2)] = m.group(3)
        if m.group(1) == 'cfn': callee = names.get(m.group(2))
    m = re.match(r'^calls=(\d+)', line)
    if m and callee == name:
        calls += int(m.group(1))
        inclusive += int(lines[i + 1].split()[1])
print(f"{inclusive / calls:.0f}" if calls else "n/a")
PY
}

# case filter, minimum time under callgrind, then the functions whose per-call counts add up
run() {
    local filter=$1 seconds=$2
    shift 2
    local out="$work/out"
    valgrind --tool=callgrind --callgrind-out-file="$out" "$program" --benchmark_filter="$filter" \
        --benchmark_min_time="$seconds" --memory_rebuilds=1 >/dev/null 2>&1
    local total=0
    for function in "$@"; do total=$((total + $(per_call "$out" "$function"))); done
    printf '%-28s %12d instructions per iteration\n' "$filter" "$total"
}

# The loops call these once per iteration; the same work before a loop is not counted.
for arts in ${CALLGRIND_SIZES:-1000 10000 100000}; do
    run "^Rebuild/plugin/$arts\$" 0.01 'bench::TimedRebuild(bench::BenchSession&)'
    run "^Rebuild/floor/$arts\$" 0.01 'bench::TimedRebuildFloor(bench::HostSuites const&)'
    run "^RebuildScan/plugin/$arts\$" 0.01 'bench::TimedRebuild(bench::BenchSession&)'
done
run '^RebuildSelected/plugin/10000$' 0.01 'bench::TimedRebuild(bench::BenchSession&)'
run '^RebuildSelected/floor/10000$' 0.01 'bench::TimedRebuildFloor(bench::HostSuites const&)'
for arts in 10000 100000; do
    run "^DragStep/plugin/$arts\$" 0.2 'bench::TimedDragStep(host::UserActions&, host::model::Point)'
    run "^DragStep/floor/$arts\$" 0.2 \
        'bench::TimedDragStepFloor(bench::HostSuites const&, AIRealPoint const&, AIRealPoint const&)'
done
for arts in 10000 100000; do
    run "^SnapAfterChange/plugin/$arts\$" 0.01 'bench::TimedPress(host::UserActions&, host::model::Point)'
    run "^SnapAfterChange/floor/$arts\$" 0.01 \
        'bench::TimedSnap(bench::HostSuites const&, AIDocumentViewHandleOpaque*, AIRealPoint const&)'
done
string='std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >'
run '^PanelEdit/plugin/' 0.01 "bench::TimedPanelEdit(host::ExtensionRuntime&, $string const&, $string const&)"
run '^PanelEdit/floor/' 0.01 \
    'bench::TimedPanelEditFloor(bench::HostSuites const&, AIArtHandleOpaque*, AIArtHandleOpaque*, bench::(anonymous namespace)::EditRect const&)'
