#!/usr/bin/env bash
# Line coverage of the plug-in's code from the event-sequence fuzzer's corpus: the fuzz build
# with clang's source-based coverage in build/fuzz-coverage, the corpus replayed once, the
# profiles of the plug-in library merged, and llvm-cov-14's report for the plug-in's folders
# (the summary in build/fuzz-coverage/report.txt, the per-line view with --html).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build="$PWD/build/fuzz-coverage"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DZORLAT_SANITIZE=ON -DZORLAT_FUZZ=ON -DZORLAT_BUILD_TESTS=OFF -DZORLAT_FUZZ_COVERAGE=ON \
    >/dev/null
cmake --build "$build" -j "${JOBS:-8}" --target fuzz_event_sequence zorlat_plugin zorlat_bridge

bin="$build/bin"
profiles="$build/profiles"
rm -rf "$profiles"
mkdir -p "$profiles"
# %m: one file per instrumented module (the program and the plug-in library).
ZORLAT_BIN_DIR="$bin" LLVM_PROFILE_FILE="$profiles/%m.profraw" \
    "$bin/fuzz_event_sequence" -runs=0 fuzz/corpus/event_sequence >/dev/null 2>&1
llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$build/corpus.profdata"

sources=()
for folder in plugin model prefs ui tool events hostcall; do
    [ -d "$folder" ] && sources+=("$PWD/$folder")
done
llvm-cov-14 report "$bin/Zorlat.so" -instr-profile="$build/corpus.profdata" "${sources[@]}" |
    tee "$build/report.txt"
if [ "${1:-}" = "--html" ]; then
    llvm-cov-14 show "$bin/Zorlat.so" -instr-profile="$build/corpus.profdata" -format=html \
        -output-dir="$build/html" "${sources[@]}"
    echo "per-line view: $build/html/index.html"
fi
