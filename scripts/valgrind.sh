#!/usr/bin/env bash
# A quick subset of the suite under valgrind's memcheck, on the debug build: the misuse table,
# the regressions and the sweep's judges, the plug-in's lifecycle, and a handful of sweep runs
# replayed in-process. Any memcheck error or definite leak fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)" --target reliability_test reliability_sweep \
    frame_lifecycle_test zorlat_plugin zorlat_bridge

bin="$PWD/build/debug/bin"
export ZORLAT_BIN_DIR="$bin"
memcheck=(valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite
    --show-leak-kinds=definite)

"${memcheck[@]}" "$bin/reliability_test" --gtest_filter='Misuse*:Regression*:SweepJudges*'
"${memcheck[@]}" "$bin/frame_lifecycle_test" \
    --gtest_filter='-Lifecycle.MissingRequiredSuiteAtEachPositionFailsStartupCleanly'
# Runs whose injected failure is not a release: a failed release leaves the host's object on the
# heap by design (the sweep's ledger check names those), which memcheck would count as a leak.
runs=("startup-shutdown 7 once" "selection 23 once" "saving 7 from" "menu 7 from"
    "drag 23 from" "first-frame 61 from" "click-dialog 61 once" "convert-art 23 once"
    "click-frame 23 once" "panel-edit 23 once" "hide-all 7 once" "item-select 7 once")
for run in "${runs[@]}"; do
    read -r story k mode <<<"$run"
    "${memcheck[@]}" "$bin/reliability_sweep" --story "$story" --k "$k" --mode "$mode" >/dev/null
done
echo "valgrind subset passed"
