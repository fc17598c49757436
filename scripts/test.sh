#!/usr/bin/env bash
# Builds and runs the whole test suite: the native debug build (warnings as errors) and the
# same suite under AddressSanitizer and UndefinedBehaviorSanitizer; then the page of
# `zorlat-host serve` in Debian's chromium (tests/browser), on the debug build.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)
for preset in debug asan; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
echo "=== the page in a browser (screenshots in build/debug/browser-screenshots) ==="
(cd tests/browser && ZORLAT_BUILD_DIR=build/debug npm test --silent)
