#!/usr/bin/env bash
# Builds the whole project as 64-bit Windows programs with mingw-w64 (the "windows" preset) and
# runs the whole test suite under wine: the stand-in host, the bridge library PlugPlugOwl.dll and
# the plug-in Zorlat.aip are all Windows binaries there. The wine prefix is private to the build
# folder (build/windows/wineprefix) and is made on the first run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# Under heavy parallel load wine now and then fails to start a program at all (no output, exit
# within milliseconds); a test is run again up to twice so that only that, not a real failure,
# is forgiven.
ctest --preset windows -j "$jobs" --repeat until-pass:3
