#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), replays every target's corpus in fuzz/corpus, then fuzzes each
# target for FUZZ_SECONDS (default 45; 0 replays only), as many side by side as there are cores.
# A failing input is left in build/fuzz/findings; once the fault is mended, add it to the
# target's corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
seconds=${FUZZ_SECONDS:-45}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

bin="$PWD/build/fuzz/bin"
export ZORLAT_BIN_DIR="$bin"
findings="$PWD/build/fuzz/findings"
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

targets=(panel_item panel_hide dialog_answer event_sequence document_read preferences_read script_read)
for target in "${targets[@]}"; do
    corpus="fuzz/corpus/$target"
    echo "--- fuzz_$target: replaying $(ls "$corpus" | wc -l) corpus inputs"
    "$bin/fuzz_$target" -runs=0 -artifact_prefix="$findings/$target-" "$corpus"
done
if [ "$seconds" -gt 0 ]; then
    # The targets fuzz side by side, as many at a time as there are cores, so the pass takes
    # about FUZZ_SECONDS per round rather than per target.
    slots=$(nproc)
    running=0
    for target in "${targets[@]}"; do
        mkdir -p "$work/$target"
        cp "fuzz/corpus/$target"/* "$work/$target/" 2>/dev/null || true
        "$bin/fuzz_$target" -dict=fuzz/payload.dict -max_total_time="$seconds" \
            -artifact_prefix="$findings/$target-" -print_final_stats=1 "$work/$target" \
            >"$work/$target.log" 2>&1 &
        running=$((running + 1))
        if [ "$running" -ge "$slots" ]; then
            wait -n || true
            running=$((running - 1))
        fi
    done
    wait || true
    for target in "${targets[@]}"; do
        echo "--- fuzz_$target: fuzzed for $seconds s"
        grep -E "^(stat::number_of_executed_units|stat::peak_rss|==|SUMMARY|.*runtime error|event sequence:)" \
            "$work/$target.log" || true
        if ls "$findings/$target-"* >/dev/null 2>&1; then
            echo "fuzz_$target found a fault; inputs in $findings"
            exit 1
        fi
    done
fi
