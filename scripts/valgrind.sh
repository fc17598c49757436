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
runs=("startup-shutdown 40 once" "startup-shutdown 120 from" "selection 2 once" "saving 3 from"
    "drag 5 once" "panel-edit 7 once" "click-dialog 9 from")
for run in "${runs[@]}"; do
    read -r story k mode <<<"$run"
    "${memcheck[@]}" "$bin/reliability_sweep" --story "$story" --k "$k" --mode "$mode" >/dev/null
done
echo "valgrind subset passed"
